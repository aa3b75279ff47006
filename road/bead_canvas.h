#pragma once

#include "road/bead_layout.h"

#include <optional>

#include <QPixmap>
#include <QWidget>

namespace quorvane {

class RoadScrollBar;

// The drawing surface of one area's bead road. It shows the area's view of
// the record on a white background, inside a scroll region that is
// `canvas_height` high and as wide as the road; only the horizontal view
// moves. The region is empty until the first `update_canvas`, and each
// `update_canvas` lays the road out anew and shows its newest column.
//
// For screen readers the surface names itself after its area and the number
// of results it shows, and describes how the beads read; both follow every
// `update_canvas`.
class BeadCanvas : public QWidget {
    Q_OBJECT

public:
    BeadCanvas(const ResultRecord& results, std::size_t area_index, QWidget* parent = nullptr);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

    std::size_t area_index() const { return area_index_; }

    // The scroll region in road coordinates, and the x of the road at the
    // surface's left edge.
    QRect scroll_region() const;
    int view_left() const { return view_left_; }

    // Takes the road from the record and shows its right end, or its start
    // when the whole road fits; renames the surface for screen readers.
    // When the road has gained or lost one bead since the last update, the
    // pixels already painted move with the view and only that bead's square
    // is repainted; any other change repaints the whole surface.
    void update_canvas();

    // Moves the view so that road x stands at the left edge, kept within
    // the scroll region.
    void scroll_to(int x);

signals:
    // The view or the scroll region changed: the view can start anywhere in
    // 0..maximum and shows `page` pixels from `left`.
    void horizontal_view_changed(int maximum, int page, int left);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void describe();
    int max_view_left() const;
    void set_view_left(int left);
    void report_view();

    // The squares of both beads on the background, made once for the
    // palette and pixel ratio they were drawn for.
    struct BeadStamps {
        QColor background;
        qreal pixel_ratio = 0;
        QPixmap banker;
        QPixmap player;
    };
    const BeadStamps& stamps();

    const ResultRecord& results_;
    std::size_t area_index_;
    int region_width_ = 0;
    int view_left_ = 0;
    // How many beads the last update showed; nothing before the first.
    std::optional<std::size_t> beads_shown_;
    BeadStamps stamps_;
};

// Links a horizontal scrollbar to the canvas both ways: it follows every
// change of the canvas's view or region, and moving it moves the view.
void link_scrollbar(BeadCanvas& canvas, RoadScrollBar& hbar);

} // namespace quorvane
