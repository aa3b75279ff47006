#pragma once

#include <memory>

#include <QSize>
#include <QString>
#include <QTextLayout>

class QFont;
class QPaintDevice;
class QPainter;
class QRect;

namespace quorvane {

// One line of plain text, laid out and shaped once, then measured and drawn
// as often as needed at no further cost to shape it. It measures and draws
// exactly as QPainter::drawText and QFontMetrics::boundingRect do for the
// same text left to right, which shape it again on every call. The text has
// no line breaks or tabs.
class ShapedLine {
public:
    ShapedLine() = default;
    // Lays out `text` in `font` as it is drawn on `device`.
    ShapedLine(const QString& text, const QFont& font, const QPaintDevice* device);

    QString text() const;

    // The text's bounding box in whole pixels.
    QSize size() const;

    // How far text after this line would begin, as QFontMetrics gives it.
    int advance() const;

    // Draws the line in `rect`, in the painter's pen. Horizontally it stands
    // at the left or in the centre (Qt::AlignHCenter); vertically at the
    // top, the bottom or in the centre. It is clipped to `rect` if it does
    // not fit.
    void draw(QPainter& painter, const QRect& rect, Qt::Alignment alignment) const;

private:
    // QTextLayout can be neither copied nor moved.
    std::unique_ptr<QTextLayout> layout_;
    qreal width_ = 0;
    qreal advance_ = 0;
    qreal height_ = 0;
};

} // namespace quorvane
