#include "app/captioned_group.h"

#include <QStyleOptionGroupBox>
#include <QStylePainter>

namespace quorvane {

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
    painter.setPen(palette().color(QPalette::Light));
    painter.drawRect(edge.translated(1, 1));
    painter.setPen(palette().color(QPalette::Mid));
    painter.drawRect(edge);

    const int gap = fontMetrics().horizontalAdvance(QLatin1Char(' ')) / 2;
    painter.fillRect(caption.adjusted(-gap, 0, gap, 0), palette().window());
    painter.drawItemText(caption, Qt::AlignCenter, palette(), isEnabled(), title(),
                         QPalette::WindowText);
}

} // namespace quorvane
