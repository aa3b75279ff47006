#include "road/bead_canvas.h"

#include "road/road_scroll_bar.h"

#include <algorithm>
#include <limits>
#include <utility>

#include <QPaintEvent>
#include <QPainter>
#include <QScroller>
#include <QScrollerProperties>

namespace quorvane {

namespace {

QColor to_qcolor(Rgb rgb)
{
    return {rgb.red, rgb.green, rgb.blue};
}

int clamp_to_int(std::int64_t value)
{
    return static_cast<int>(std::min<std::int64_t>(value, std::numeric_limits<int>::max()));
}

// Draws one bead: a circle filled and outlined in its colour, inscribed in the
// square whose top-left corner is `corner`. A one-pixel outline centred half a
// pixel inside the square keeps the whole circle within its result_size pixels.
void draw_bead(QPainter& painter, QPointF corner, const QColor& colour)
{
    constexpr qreal inset = 0.5;
    painter.setPen(QPen(colour, 1.0));
    painter.setBrush(colour);
    painter.drawEllipse(QRectF(corner.x() + inset, corner.y() + inset,
                               bead_geometry::result_size - 2 * inset,
                               bead_geometry::result_size - 2 * inset));
}

// The road's ground, whatever the palette or the style.
const QColor surface_white(Qt::white);

// The square of one bead of that colour on the ground, at the device's
// pixel ratio. Beads stand on whole pixels, so a copy of this square is pixel
// for pixel what drawing the bead there gives, at a fraction of the cost of
// drawing an antialiased circle.
QPixmap bead_stamp(const QColor& colour, qreal pixel_ratio)
{
    QPixmap stamp(QSize(bead_geometry::result_size, bead_geometry::result_size) * pixel_ratio);
    stamp.setDevicePixelRatio(pixel_ratio);
    stamp.fill(surface_white);
    QPainter painter(&stamp);
    painter.setRenderHint(QPainter::Antialiasing);
    draw_bead(painter, {0, 0}, colour);
    return stamp;
}

} // namespace

BeadCanvas::BeadCanvas(const ResultRecord& results, std::size_t area_index, QWidget* parent)
    : QAbstractScrollArea(parent), results_(results), area_index_(area_index),
      bar_(new RoadScrollBar)
{
    setFrameShape(QFrame::NoFrame);
    setHorizontalScrollBar(bar_);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    bar_->setSingleStep(bead_geometry::col_width);
    // The surface paints its own white ground: some styles (windows11) make
    // a scroll area's viewport see-through and draw the area's panel there.
    viewport()->setAutoFillBackground(false);
    viewport()->setAttribute(Qt::WA_OpaquePaintEvent);
    // A swipe moves the road where the screen takes touch; a road that fits
    // is never pulled away from its left edge, nor the end of one that does
    // not.
    QScroller::grabGesture(viewport(), QScroller::TouchGesture);
    QScrollerProperties swipe = QScroller::scroller(viewport())->scrollerProperties();
    swipe.setScrollMetric(QScrollerProperties::HorizontalOvershootPolicy,
                          QScrollerProperties::OvershootAlwaysOff);
    swipe.setScrollMetric(QScrollerProperties::VerticalOvershootPolicy,
                          QScrollerProperties::OvershootAlwaysOff);
    QScroller::scroller(viewport())->setScrollerProperties(swipe);
    show_view(0);
    describe();
}

QSize BeadCanvas::sizeHint() const
{
    // Room for one column of beads above the scrollbar; the width that the
    // road gets is up to the window.
    return {bead_geometry::col_width + bead_geometry::spacing,
            canvas_height + bar_->sizeHint().height()};
}

QSize BeadCanvas::minimumSizeHint() const
{
    return sizeHint();
}

QRect BeadCanvas::scroll_region() const
{
    return {0, 0, region_width_, canvas_height};
}

int BeadCanvas::view_left() const
{
    return bar_->value();
}

void BeadCanvas::update_canvas()
{
    const BeadLayout layout = bead_layout(results_, area_index_);
    region_width_ = clamp_to_int(layout.canvas_width());
    describe();
    const Shown now{results_.revision(), results_.size(), layout.size()};
    const std::optional<Shown> before = std::exchange(shown_, now);
    // The pixels already painted move with the view.
    show_view(max_view_left());
    if (before && before->revision == now.revision) {
        return;
    }
    const bool one_entry_at_the_end =
        before && now.revision == before->revision + 1 &&
        (now.record_size == before->record_size + 1 || now.record_size + 1 == before->record_size);
    if (!one_entry_at_the_end) {
        viewport()->update();
        return;
    }
    // One entry added or taken back changes at most one bead of the road:
    // the rest of it is already on the screen.
    if (now.beads == before->beads) {
        return;
    }
    const BeadCorner changed = bead_corner(std::min(now.beads, before->beads));
    // With a margin of one pixel: at a fractional pixel ratio the bead's
    // square ends inside a device pixel that the square's own repaint would
    // leave out.
    viewport()->update(QRect(static_cast<int>(changed.x - view_left()), changed.y,
                             bead_geometry::result_size, bead_geometry::result_size)
                           .adjusted(-1, -1, 1, 1));
}

void BeadCanvas::show_newest_column()
{
    show_view(max_view_left());
}

void BeadCanvas::describe()
{
    const std::span<const Result> shown = results_to_display(results_, area_index_);
    setAccessibleName(
        QStringLiteral("区域 %1 珠盘路，显示 %2 个结果").arg(area_index_ + 1).arg(shown.size()));
    QString reading = QStringLiteral("红珠为庄，蓝珠为闲，每列三颗，自上而下、从左到右排列");
    if (!shown.empty()) {
        reading += shown.back() == Result::Banker ? QStringLiteral("；最新一局为庄")
                                                  : QStringLiteral("；最新一局为闲");
    }
    setAccessibleDescription(reading);
}

int BeadCanvas::max_view_left() const
{
    return std::max(0, region_width_ - viewport()->width());
}

void BeadCanvas::show_view(int left)
{
    bar_->show_view(max_view_left(), std::max(1, viewport()->width()), left);
}

void BeadCanvas::resizeEvent(QResizeEvent* /*event*/)
{
    // A road that showed its newest column goes on showing it at its new
    // width, as the next refresh would; one scrolled back by hand keeps its
    // place as far as the new width allows.
    const bool at_newest = view_left() == bar_->maximum();
    show_view(at_newest ? max_view_left() : std::min(view_left(), max_view_left()));
}

void BeadCanvas::scrollContentsBy(int dx, int /*dy*/)
{
    // Reuse what is already painted; only the uncovered strip is repainted.
    viewport()->scroll(dx, 0);
}

void BeadCanvas::paintEvent(QPaintEvent* event)
{
    const BeadLayout layout = bead_layout(results_, area_index_);
    const QRect exposed = event->rect();
    const std::int64_t left = view_left();
    const IndexRange visible =
        layout.beads_between(left + exposed.left(), left + exposed.right() + 1);
    QPainter painter(viewport());
    painter.fillRect(exposed, surface_white);
    if (visible.first == visible.last) {
        return;
    }
    const BeadStamps& beads = stamps();
    for (std::size_t i = visible.first; i < visible.last; ++i) {
        const Bead bead = layout.bead(i);
        const QPoint corner(static_cast<int>(bead.x - left), bead.y);
        painter.drawPixmap(corner, bead.colour == bead_colour(Result::Banker) ? beads.banker
                                                                              : beads.player);
    }
}

const BeadCanvas::BeadStamps& BeadCanvas::stamps()
{
    const qreal pixel_ratio = viewport()->devicePixelRatioF();
    if (stamps_.pixel_ratio != pixel_ratio) {
        stamps_ = {pixel_ratio, bead_stamp(to_qcolor(bead_colour(Result::Banker)), pixel_ratio),
                   bead_stamp(to_qcolor(bead_colour(Result::Player)), pixel_ratio)};
    }
    return stamps_;
}

} // namespace quorvane
