#include "app/captioned_group.h"

#include <QStyleOptionGroupBox>
#include <QStylePainter>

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

void CaptionedGroup::paintEvent(QPaintEvent* /*event*/)
{
    QStylePainter painter(this);
    QStyleOptionGroupBox option;
    initStyleOption(&option);
    const QRect caption =
        style()->subControlRect(QStyle::CC_GroupBox, &option, QStyle::SC_GroupBoxLabel, this);

    // A grooved edge, its top line through the middle of the caption.
    const QRect edge = rect().adjusted(0, caption.center().y(), -2, -2);
    draw_outline(painter, edge.translated(1, 1), palette().color(QPalette::Light));
    draw_outline(painter, edge, palette().color(QPalette::Mid));

    const int gap = fontMetrics().horizontalAdvance(QLatin1Char(' ')) / 2;
    painter.fillRect(caption.adjusted(-gap, 0, gap, 0), palette().window());
    painter.drawItemText(caption, Qt::AlignCenter, palette(), isEnabled(), title(),
                         QPalette::WindowText);
}

} // namespace quorvane
