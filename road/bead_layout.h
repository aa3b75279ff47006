#pragma once

#include "record/result_record.h"

#include <cstddef>
#include <cstdint>
#include <span>

namespace quorvane {

// Where the beads of a road stand, in pixels.
namespace bead_geometry {
inline constexpr int col_width = 20;   // horizontal pitch of the columns
inline constexpr int result_size = 15; // diameter of a bead
inline constexpr int spacing = 5;      // outer margins and the gap between rows
} // namespace bead_geometry

inline constexpr int canvas_height = 65; // height a road asks for
inline constexpr int rows_per_column = 3;

struct Rgb {
    std::uint8_t red;
    std::uint8_t green;
    std::uint8_t blue;
    friend bool operator==(const Rgb&, const Rgb&) = default;
};

inline constexpr Rgb banker_red{255, 0, 0};
inline constexpr Rgb player_blue{0, 0, 255};

constexpr Rgb bead_colour(Result result)
{
    return result == Result::Banker ? banker_red : player_blue;
}

// The top-left corner of a bead's `result_size` square, in the road's own
// coordinates.
struct BeadCorner {
    std::int64_t x;
    int y;
};

// Where entry i of an area's view has its bead, whether or not the view
// holds that entry (yet, or still).
constexpr BeadCorner bead_corner(std::size_t i)
{
    const auto column = static_cast<std::int64_t>(i / rows_per_column);
    const auto row = static_cast<int>(i % rows_per_column);
    return {column * bead_geometry::col_width + bead_geometry::spacing,
            row * (bead_geometry::result_size + bead_geometry::spacing) + bead_geometry::spacing};
}

// One circle: the top-left corner of its `result_size` square, in the road's
// own coordinates, and its colour.
struct Bead {
    std::int64_t x;
    int y;
    Rgb colour;
    friend bool operator==(const Bead&, const Bead&) = default;
};

// Half-open range of entry indices.
struct IndexRange {
    std::size_t first;
    std::size_t last;
};

// The beads of one area's view, computed on demand from the view, so that a
// road costs no memory per entry and a paint touches only the beads it needs.
class BeadLayout {
public:
    explicit BeadLayout(std::span<const Result> view) : view_(view) {}

    std::size_t size() const { return view_.size(); }

    Bead bead(std::size_t i) const
    {
        const BeadCorner corner = bead_corner(i);
        return {corner.x, corner.y, bead_colour(view_[i])};
    }

    // Columns drawn, a partly filled last one included.
    std::int64_t num_columns() const
    {
        return static_cast<std::int64_t>((view_.size() + rows_per_column - 1) / rows_per_column);
    }

    // Width of the scroll region: every column plus the right margin.
    std::int64_t canvas_width() const
    {
        return num_columns() * bead_geometry::col_width + bead_geometry::spacing;
    }

    // The entries whose beads may meet the band left <= x < right of the road.
    IndexRange beads_between(std::int64_t left, std::int64_t right) const;

private:
    std::span<const Result> view_;
};

// The layout reads the record, so it must not outlive it.
BeadLayout bead_layout(const ResultRecord& results, std::size_t area_index);
BeadLayout bead_layout(const ResultRecord&& results, std::size_t area_index) = delete;

} // namespace quorvane
