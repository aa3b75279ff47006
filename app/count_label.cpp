#include "app/count_label.h"

#include "app/label_measure.h"

#include <QEvent>

namespace quorvane {

CountLabel::CountLabel(const QString& text, const QFont& font, QWidget* parent)
    : QLabel(text, parent)
{
    // The font first, so that the text is measured once, in that font.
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
    const QSize size = text_size();
    if (minimumSize() != size || maximumSize() != size) {
        setFixedSize(size);
    }
}

QSize CountLabel::sizeHint() const
{
    return text_size();
}

QSize CountLabel::text_size() const
{
    if (!measured_ || measured_text_ != text()) {
        measured_size_ = one_line_label_size(*this);
        measured_text_ = text();
        measured_ = true;
    }
    return measured_size_;
}

QSize CountLabel::minimumSizeHint() const
{
    return text_size();
}

void CountLabel::changeEvent(QEvent* event)
{
    QLabel::changeEvent(event);
    if (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange) {
        measured_ = false;
        fit_to_text();
    }
}

} // namespace quorvane
