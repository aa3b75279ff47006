#include "app/count_label.h"

#include <QEvent>
#include <QPainter>

namespace quorvane {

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
    const QSize size = shaped_text().size();
    if (minimumSize() != size || maximumSize() != size) {
        setFixedSize(size);
    }
}

const ShapedLine& CountLabel::shaped_text() const
{
    if (!shaped_valid_ || shaped_.text() != text()) {
        shaped_ = ShapedLine(text(), font(), this);
        shaped_valid_ = true;
    }
    return shaped_;
}

QSize CountLabel::sizeHint() const
{
    return shaped_text().size();
}

QSize CountLabel::minimumSizeHint() const
{
    return shaped_text().size();
}

void CountLabel::changeEvent(QEvent* event)
{
    QLabel::changeEvent(event);
    if (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange) {
        shaped_valid_ = false;
        fit_to_text();
    }
}

void CountLabel::paintEvent(QPaintEvent* /*event*/)
{
    // Where and how QLabel draws one line of plain text, in the pen that
    // the painter takes from the palette's foreground.
    QPainter painter(this);
    shaped_text().draw(painter, contentsRect(), alignment());
}

} // namespace quorvane
