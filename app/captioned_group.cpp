#include "app/captioned_group.h"

#include <QEvent>
#include <QPainter>
#include <QStyleOptionGroupBox>

#include <algorithm>

namespace quorvane {

namespace {

// The one-pixel outline that a one-pixel pen draws around `rect`, filled as
// four lines: the same pixels at a fraction of the cost of stroking.
void draw_outline(QPainter& painter, const QRect& rect, const QColor& colour)
{
    const int width = rect.width() + 1;
    const int height = rect.height() + 1;
    painter.fillRect(rect.x(), rect.y(), width, 1, colour);
    painter.fillRect(rect.x(), rect.y() + rect.height(), width, 1, colour);
    painter.fillRect(rect.x(), rect.y(), 1, height, colour);
    painter.fillRect(rect.x() + rect.width(), rect.y(), 1, height, colour);
}

} // namespace

CaptionedGroup::CaptionedGroup(const QString& caption, QWidget* parent) : QGroupBox(caption, parent)
{
    setAlignment(Qt::AlignHCenter);
}

void CaptionedGroup::changeEvent(QEvent* event)
{
    QGroupBox::changeEvent(event);
    if (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange) {
        caption_rects_.clear();
        shaped_caption_ = ShapedLine();
    }
}

QRect CaptionedGroup::caption_rect()
{
    const auto known = std::find_if(caption_rects_.begin(), caption_rects_.end(),
                                    [this](const auto& entry) { return entry.first == size(); });
    if (known != caption_rects_.end()) {
        return known->second;
    }
    QStyleOptionGroupBox option;
    initStyleOption(&option);
    const QRect rect =
        style()->subControlRect(QStyle::CC_GroupBox, &option, QStyle::SC_GroupBoxLabel, this);
    caption_rects_.emplace_back(size(), rect);
    return rect;
}

void CaptionedGroup::paintEvent(QPaintEvent* /*event*/)
{
    if (shaped_caption_.text() != title()) {
        caption_rects_.clear();
        shaped_caption_ = ShapedLine(title(), font(), this);
    }
    QPainter painter(this);
    const QRect caption = caption_rect();

    // A grooved edge, its top line through the middle of the caption.
    const QRect edge = rect().adjusted(0, caption.center().y(), -2, -2);
    draw_outline(painter, edge.translated(1, 1), palette().color(QPalette::Light));
    draw_outline(painter, edge, palette().color(QPalette::Mid));

    const int gap = fontMetrics().horizontalAdvance(QLatin1Char(' ')) / 2;
    painter.fillRect(caption.adjusted(-gap, 0, gap, 0), palette().window());
    painter.setPen(QPen(palette().brush(QPalette::WindowText), 1));
    shaped_caption_.draw(painter, caption, Qt::AlignCenter);
}

} // namespace quorvane
