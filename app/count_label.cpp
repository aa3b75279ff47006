#include "app/count_label.h"

#include "app/surface_copy.h"

#include <algorithm>

#include <QEvent>
#include <QPaintEvent>
#include <QPainter>

namespace quorvane {

namespace {

// How many recent texts a label keeps. A count climbs from zero again each
// time its shape forms, so a label mostly shows texts it showed before.
constexpr std::size_t recent_text_count = 32;

} // namespace

CountLabel::CountLabel(const QString& text, const QFont& font, QWidget* parent)
    : QLabel(text, parent)
{
    // The font first, so that the text is shaped once, in that font.
    setFont(font);
    setAutoFillBackground(true);
    fit_to_text();
}

void CountLabel::change_text(const QString& text)
{
    setText(text);
    fit_to_text();
}

void CountLabel::fit_to_text()
{
    const QSize size = shown_text().shaped.size();
    if (minimumSize() != size || maximumSize() != size) {
        setFixedSize(size);
    }
}

CountLabel::ShownText& CountLabel::shown_text() const
{
    ++shows_;
    const QString current = text();
    auto found =
        std::find_if(recent_texts_.begin(), recent_texts_.end(),
                     [&](const ShownText& shown) { return shown.shaped.text() == current; });
    if (found == recent_texts_.end()) {
        if (recent_texts_.size() < recent_text_count) {
            found = recent_texts_.emplace(recent_texts_.end());
        } else {
            found = std::min_element(
                recent_texts_.begin(), recent_texts_.end(),
                [](const ShownText& a, const ShownText& b) { return a.last_shown < b.last_shown; });
            *found = ShownText();
        }
        found->shaped = ShapedLine(current, font(), this);
    }
    found->last_shown = shows_;
    return *found;
}

QSize CountLabel::sizeHint() const
{
    return shown_text().shaped.size();
}

QSize CountLabel::minimumSizeHint() const
{
    return shown_text().shaped.size();
}

void CountLabel::changeEvent(QEvent* event)
{
    QLabel::changeEvent(event);
    if (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange) {
        recent_texts_.clear();
        fit_to_text();
    }
}

void CountLabel::paintEvent(QPaintEvent* event)
{
    ShownText& shown = shown_text();
    const QRgb foreground = palette().color(foregroundRole()).rgba();
    const QRgb background = palette().color(backgroundRole()).rgba();
    QPainter painter(this);
    if (shown.foreground == foreground && shown.background == background &&
        draw_copy(painter, *this, shown.pixels)) {
        return;
    }
    // Where and how QLabel draws one line of plain text, in the pen that
    // the painter takes from the palette's foreground.
    shown.shaped.draw(painter, contentsRect(), alignment());
    if ((QRegion(rect()) - event->region()).isEmpty()) {
        QImage pixels = copy_painted(painter, *this);
        if (!pixels.isNull()) {
            shown.pixels = std::move(pixels);
            shown.foreground = foreground;
            shown.background = background;
        }
    }
}

} // namespace quorvane
