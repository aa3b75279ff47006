#include "road/bead_canvas.h"

#include "road/road_scroll_bar.h"

#include <algorithm>
#include <limits>

#include <QPaintEvent>
#include <QPainter>
#include <QScrollBar>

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

// The square of one bead of that colour on the background, at the device's
// pixel ratio. Beads stand on whole pixels, so a copy of this square is pixel
// for pixel what drawing the bead there gives, at a fraction of the cost of
// drawing an antialiased circle.
QPixmap bead_stamp(const QColor& colour, const QColor& background, qreal pixel_ratio)
{
    QPixmap stamp(QSize(bead_geometry::result_size, bead_geometry::result_size) * pixel_ratio);
    stamp.setDevicePixelRatio(pixel_ratio);
    stamp.fill(background);
    QPainter painter(&stamp);
    painter.setRenderHint(QPainter::Antialiasing);
    draw_bead(painter, {0, 0}, colour);
    return stamp;
}

} // namespace

BeadCanvas::BeadCanvas(const ResultRecord& results, std::size_t area_index, QWidget* parent)
    : QWidget(parent), results_(results), area_index_(area_index)
{
    setAutoFillBackground(true);
    QPalette white = palette();
    white.setColor(QPalette::Window, Qt::white);
    setPalette(white);
    describe();
}

QSize BeadCanvas::sizeHint() const
{
    // Room for one column of beads; the width that the road gets is up to
    // the window.
    return {bead_geometry::col_width + bead_geometry::spacing, canvas_height};
}

QSize BeadCanvas::minimumSizeHint() const
{
    return sizeHint();
}

QRect BeadCanvas::scroll_region() const
{
    return {0, 0, region_width_, canvas_height};
}

void BeadCanvas::update_canvas()
{
    const BeadLayout layout = bead_layout(results_, area_index_);
    region_width_ = clamp_to_int(layout.canvas_width());
    describe();
    const int newest_view_left = max_view_left();
    const std::size_t shown = layout.size();
    const std::optional<std::size_t> shown_before = beads_shown_;
    if (shown_before && (shown == *shown_before + 1 || shown + 1 == *shown_before)) {
        // A press or a take-back changes one bead: the rest of the road is
        // already on the screen, only perhaps shifted by the view.
        if (newest_view_left != view_left_) {
            scroll(view_left_ - newest_view_left, 0);
            view_left_ = newest_view_left;
        }
        const BeadCorner changed = bead_corner(std::min(shown, *shown_before));
        // With a margin of one pixel: at a fractional pixel ratio the bead's
        // square ends inside a device pixel that the square's own repaint
        // would leave out.
        update(QRect(static_cast<int>(changed.x - view_left_), changed.y,
                     bead_geometry::result_size, bead_geometry::result_size)
                   .adjusted(-1, -1, 1, 1));
    } else if (shown_before != shown || newest_view_left != view_left_) {
        view_left_ = newest_view_left;
        update();
    }
    beads_shown_ = shown;
    report_view();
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

void BeadCanvas::scroll_to(int x)
{
    set_view_left(std::clamp(x, 0, max_view_left()));
}

int BeadCanvas::max_view_left() const
{
    return std::max(0, region_width_ - width());
}

void BeadCanvas::report_view()
{
    emit horizontal_view_changed(max_view_left(), width(), view_left_);
}

void BeadCanvas::set_view_left(int left)
{
    if (left == view_left_) {
        return;
    }
    const int shift = view_left_ - left;
    view_left_ = left;
    // Reuse what is already painted; only the uncovered strip is repainted.
    scroll(shift, 0);
    report_view();
}

void BeadCanvas::resizeEvent(QResizeEvent* /*event*/)
{
    view_left_ = std::clamp(view_left_, 0, max_view_left());
    report_view();
}

void BeadCanvas::paintEvent(QPaintEvent* event)
{
    const BeadLayout layout = bead_layout(results_, area_index_);
    const QRect exposed = event->rect();
    const IndexRange visible =
        layout.beads_between(static_cast<std::int64_t>(view_left_) + exposed.left(),
                             static_cast<std::int64_t>(view_left_) + exposed.right() + 1);
    if (visible.first == visible.last) {
        return;
    }

    const BeadStamps& beads = stamps();
    QPainter painter(this);
    for (std::size_t i = visible.first; i < visible.last; ++i) {
        const Bead bead = layout.bead(i);
        const QPoint corner(static_cast<int>(bead.x - view_left_), bead.y);
        painter.drawPixmap(corner, bead.colour == bead_colour(Result::Banker) ? beads.banker
                                                                              : beads.player);
    }
}

const BeadCanvas::BeadStamps& BeadCanvas::stamps()
{
    const QColor background = palette().color(backgroundRole());
    const qreal pixel_ratio = devicePixelRatioF();
    if (stamps_.background != background || stamps_.pixel_ratio != pixel_ratio) {
        stamps_ = {background, pixel_ratio,
                   bead_stamp(to_qcolor(bead_colour(Result::Banker)), background, pixel_ratio),
                   bead_stamp(to_qcolor(bead_colour(Result::Player)), background, pixel_ratio)};
    }
    return stamps_;
}

void link_scrollbar(BeadCanvas& canvas, RoadScrollBar& hbar)
{
    hbar.setSingleStep(bead_geometry::col_width);
    QObject::connect(&canvas, &BeadCanvas::horizontal_view_changed, &hbar,
                     [&hbar](int maximum, int page, int left) {
                         hbar.show_view(maximum, std::max(1, page), left);
                     });
    QObject::connect(&hbar, &QScrollBar::valueChanged, &canvas, &BeadCanvas::scroll_to);
    hbar.setRange(0, 0);
    hbar.setPageStep(std::max(1, canvas.width()));
}

} // namespace quorvane
