#include "app/count_label.h"

#include "app/surface_copy.h"

#include <utility>

#include <QEvent>
#include <QPaintEvent>
#include <QPainter>

namespace quorvane {

CountLabel::CountLabel(const QString& text, const QFont& font,
                       std::shared_ptr<ShownTexts> shown_texts, QWidget* parent)
    : QLabel(text, parent), shown_texts_(std::move(shown_texts))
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

ShownTexts::Text& CountLabel::shown_text() const
{
    return shown_texts_->find(text(), font(), this);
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
    if (event->type() == QEvent::FontChange) {
        fit_to_text();
    }
}

void CountLabel::paintEvent(QPaintEvent* event)
{
    ShownTexts::Text& shown = shown_text();
    const QRgb foreground = palette().color(foregroundRole()).rgba();
    const QRgb background = palette().color(backgroundRole()).rgba();
    // Only text on a plain colour looks the same wherever the label stands.
    const bool copyable = palette().brush(backgroundRole()).style() == Qt::SolidPattern;
    QPainter painter(this);
    if (copyable && shown.foreground == foreground && shown.background == background &&
        draw_copy(painter, *this, shown.pixels)) {
        return;
    }
    // Where and how QLabel draws one line of plain text, in the pen that
    // the painter takes from the palette's foreground.
    shown.shaped.draw(painter, contentsRect(), alignment());
    if (copyable && (QRegion(rect()) - event->region()).isEmpty()) {
        QImage pixels = copy_painted(painter, *this);
        if (!pixels.isNull()) {
            shown.pixels = std::move(pixels);
            shown.foreground = foreground;
            shown.background = background;
        }
    }
}

} // namespace quorvane
