#include "app/shaped_line.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QRect>
#include <QTextOption>

namespace quorvane {

ShapedLine::ShapedLine(const QString& text, const QFont& font, const QPaintDevice* device)
    : layout_(std::make_unique<QTextLayout>(text, font, device))
{
    Q_ASSERT(!text.contains(u'\n') && !text.contains(u'\t'));
    if (text.isEmpty()) {
        height_ = QFontMetricsF(layout_->font()).height();
        return;
    }
    // The options and the line width that QPainter::drawText lays out a
    // single line with; the glyphs stay cached for drawing.
    QTextOption option;
    option.setTextDirection(Qt::LeftToRight);
    option.setAlignment(Qt::AlignLeft);
    layout_->setTextOption(option);
    layout_->setCacheEnabled(true);
    layout_->beginLayout();
    QTextLine line = layout_->createLine();
    constexpr qreal unbounded = 0x01000000;
    line.setLineWidth(unbounded);
    line.setPosition(QPointF(0, 0));
    layout_->endLayout();
    width_ = line.naturalTextWidth();
    advance_ = line.horizontalAdvance();
    height_ = line.ascent() + line.descent();
}

QString ShapedLine::text() const
{
    return layout_ ? layout_->text() : QString();
}

QSize ShapedLine::size() const
{
    return QRectF(0, 0, width_, height_).toAlignedRect().size();
}

int ShapedLine::advance() const
{
    return qRound(advance_);
}

void ShapedLine::draw(QPainter& painter, const QRect& rect, Qt::Alignment alignment) const
{
    Q_ASSERT(!alignment.testFlag(Qt::AlignRight) && !alignment.testFlag(Qt::AlignJustify));
    if (!layout_ || layout_->lineCount() == 0) {
        return;
    }
    qreal x = 0;
    qreal y = 0;
    if (alignment.testFlag(Qt::AlignBottom)) {
        y = rect.height() - height_;
    } else if (alignment.testFlag(Qt::AlignVCenter)) {
        y = (rect.height() - height_) / 2;
    }
    if (alignment.testFlag(Qt::AlignHCenter)) {
        x = (rect.width() - advance_) / 2;
    }
    const qreal bounds_x = alignment.testFlag(Qt::AlignHCenter) ? (rect.width() - width_) / 2 : 0;
    const QRectF bounds(rect.x() + bounds_x, rect.y() + y, width_, height_);
    const bool clip = !QRectF(rect).contains(bounds);
    if (clip) {
        painter.save();
        painter.setClipRect(rect, Qt::IntersectClip);
    }
    layout_->lineAt(0).draw(&painter, QPointF(rect.x() + x, rect.y() + y));
    if (clip) {
        painter.restore();
    }
}

} // namespace quorvane
