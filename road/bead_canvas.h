#pragma once

#include "road/bead_layout.h"

#include <cstdint>
#include <optional>

#include <QAbstractScrollArea>
#include <QPixmap>

namespace quorvane {

class RoadScrollBar;

// One area's bead road: a white drawing surface that shows the area's view
// of the record inside a scroll region `canvas_height` high and as wide as
// the road, with the horizontal scrollbar under it that moves the view. The
// scrollbar holds the view's position; nothing moves the view up or down.
// The region is empty until the first `update_canvas`, and each
// `update_canvas` lays the road out anew and shows its newest column.
//
// For screen readers the road names itself after its area and the number
// of results it shows, and describes how the beads read; both follow every
// `update_canvas`.
class BeadCanvas : public QAbstractScrollArea {
    Q_OBJECT

public:
    BeadCanvas(const ResultRecord& results, std::size_t area_index, QWidget* parent = nullptr);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

    std::size_t area_index() const { return area_index_; }

    // The scroll region in road coordinates, and the x of the road at the
    // surface's left edge.
    QRect scroll_region() const;
    int view_left() const;

    // Takes the road from the record and shows its right end, or its start
    // when the whole road fits; renames the road for screen readers. Where
    // the record has had one entry added or taken back since the last
    // update, the pixels already painted move with the view and only that
    // bead's square is repainted; after any other change the whole surface
    // is.
    void update_canvas();

    // Shows the road's right end, or its start when the whole road fits,
    // as update_canvas does, without taking the road from the record anew.
    void show_newest_column();

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;

private:
    void describe();
    int max_view_left() const;
    // Gives the scrollbar the region's and the surface's widths, and the
    // view's left edge.
    void show_view(int left);

    // The squares of both beads on white, made once for the pixel ratio they
    // were drawn for.
    struct BeadStamps {
        qreal pixel_ratio = 0;
        QPixmap banker;
        QPixmap player;
    };
    const BeadStamps& stamps();

    // What the last update showed.
    struct Shown {
        std::uint64_t revision;
        std::size_t record_size;
        std::size_t beads;
    };

    const ResultRecord& results_;
    std::size_t area_index_;
    RoadScrollBar* bar_;
    int region_width_ = 0;
    // Nothing before the first update.
    std::optional<Shown> shown_;
    BeadStamps stamps_;
};

} // namespace quorvane
