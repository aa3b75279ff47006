#include "app/widgets/caption_button.h"

#include <QStyle>
#include <QStyleOptionButton>

namespace quorvane {

CaptionButton::CaptionButton(const QString& caption, QWidget* parent) : QPushButton(caption, parent)
{
    // Clicking does not take the keyboard focus; Tab still reaches the button.
    setFocusPolicy(Qt::TabFocus);
}

QSize CaptionButton::sizeHint() const
{
    QStyleOptionButton option;
    initStyleOption(&option);
    const int margins = 2 * (style()->pixelMetric(QStyle::PM_ButtonMargin, &option, this) +
                             style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, this));
    const int caption_width = fontMetrics().horizontalAdvance(text());
    return {caption_width + margins, QPushButton::sizeHint().height()};
}

QSize CaptionButton::minimumSizeHint() const
{
    return sizeHint();
}

} // namespace quorvane
