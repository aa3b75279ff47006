/*
 * Asks the current style where the handle would lie and compares that, with whether the value is
 * at either end, to the look recorded at the last paint; Qt's own reaction to a change runs only
 * when the two differ.
 */
#include "road/road_scroll_bar.h"

#include <QStyle>
#include <QStyleOptionSlider>

namespace quorvane {

RoadScrollBar::RoadScrollBar(QWidget* parent) : QScrollBar(Qt::Horizontal, parent) {}

RoadScrollBar::Look RoadScrollBar::look() const
{
    QStyleOptionSlider option;
    initStyleOption(&option);
    return {
        style()->subControlRect(QStyle::CC_ScrollBar, &option, QStyle::SC_ScrollBarSlider, this),
        value() == minimum(), value() == maximum()};
}

void RoadScrollBar::show_view(int maximum, int page, int value)
{
    // The three setters below reach sliderChange, which ignores them while this is set.
    setting_view_ = true;
    setRange(0, maximum);
    setPageStep(page);
    setValue(value);
    setting_view_ = false;
    if (look() != painted_look_) {
        update();
    }
}

void RoadScrollBar::sliderChange(SliderChange change)
{
    if (!setting_view_ && look() != painted_look_) {
        QScrollBar::sliderChange(change);
    }
}

void RoadScrollBar::mousePressEvent(QMouseEvent* event)
{
    QScrollBar::mousePressEvent(event);
    update();
}

void RoadScrollBar::mouseReleaseEvent(QMouseEvent* event)
{
    QScrollBar::mouseReleaseEvent(event);
    update();
}

void RoadScrollBar::paintEvent(QPaintEvent* event)
{
    // Recorded at each paint, so that later comparisons are against what was last drawn.
    painted_look_ = look();
    QScrollBar::paintEvent(event);
}

} // namespace quorvane
