#include "app/captioned_group.h"

#include <algorithm>

#include <QEvent>
#include <QLayout>
#include <QPainter>
#include <QStyleOptionGroupBox>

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

QSize CaptionedGroup::minimumSizeHint() const
{
    // QGroupBox's least size for a group without a check box, as this one
    // is: room for the caption, or for the contents if they need more.
    Caption& measured = caption();
    if (!measured.minimum_size) {
        QStyleOptionGroupBox option;
        initStyleOption(&option);
        const QFontMetrics metrics = fontMetrics();
        const QSize caption_size(measured.shaped.advance() +
                                     metrics.horizontalAdvance(QLatin1Char(' ')),
                                 metrics.height());
        measured.minimum_size =
            style()->sizeFromContents(QStyle::CT_GroupBox, &option, caption_size, this);
    }
    const QSize contents = layout() != nullptr ? layout()->totalMinimumSize() : QSize(-1, -1);
    return measured.minimum_size->expandedTo(contents);
}

void CaptionedGroup::changeEvent(QEvent* event)
{
    QGroupBox::changeEvent(event);
    if (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange) {
        caption_ = Caption();
    }
}

CaptionedGroup::Caption& CaptionedGroup::caption() const
{
    if (caption_.title != title()) {
        caption_ = Caption();
        caption_.title = title();
        caption_.shaped = ShapedLine(title(), font(), this);
    }
    return caption_;
}

QRect CaptionedGroup::caption_rect() const
{
    std::vector<std::pair<QSize, QRect>>& rects = caption().rects;
    const auto known = std::find_if(rects.begin(), rects.end(),
                                    [this](const auto& entry) { return entry.first == size(); });
    if (known != rects.end()) {
        return known->second;
    }
    QStyleOptionGroupBox option;
    initStyleOption(&option);
    const QRect rect =
        style()->subControlRect(QStyle::CC_GroupBox, &option, QStyle::SC_GroupBoxLabel, this);
    rects.emplace_back(size(), rect);
    return rect;
}

void CaptionedGroup::paintEvent(QPaintEvent* /*event*/)
{
    QPainter painter(this);
    const QRect caption_place = caption_rect();

    // A grooved edge, its top line through the middle of the caption.
    const QRect edge = rect().adjusted(0, caption_place.center().y(), -2, -2);
    draw_outline(painter, edge.translated(1, 1), palette().color(QPalette::Light));
    draw_outline(painter, edge, palette().color(QPalette::Mid));

    const int gap = fontMetrics().horizontalAdvance(QLatin1Char(' ')) / 2;
    painter.fillRect(caption_place.adjusted(-gap, 0, gap, 0), palette().window());
    painter.setPen(QPen(palette().brush(QPalette::WindowText), 1));
    caption().shaped.draw(painter, caption_place, Qt::AlignCenter);
}

} // namespace quorvane
