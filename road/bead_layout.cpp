/*
 * Maps a horizontal band of road pixels to the entries a paint must draw there, by integer
 * division on the column pitch.
 */
#include "road/bead_layout.h"

#include <algorithm>

namespace quorvane {

IndexRange BeadLayout::beads_between(std::int64_t left, std::int64_t right) const
{
    // Column c covers c * col_width + spacing <= x < c * col_width + spacing + result_size.
    const std::int64_t first_column = std::max<std::int64_t>(
        0, (left - bead_geometry::spacing - bead_geometry::result_size) / bead_geometry::col_width);
    // May keep a column just beside the band: right 5 still admits column 0, which starts at x 5.
    const std::int64_t end_column = std::clamp<std::int64_t>(
        (right - bead_geometry::spacing) / bead_geometry::col_width + 1, 0, num_columns());
    if (first_column >= end_column) {
        return {0, 0};
    }
    const auto first = static_cast<std::size_t>(first_column) * rows_per_column;
    // A partly filled last column is cut short: 7 entries in 3 columns end at 7, not 9.
    const auto last =
        std::min(view_.size(), static_cast<std::size_t>(end_column) * rows_per_column);
    return {first, last};
}

BeadLayout bead_layout(const ResultRecord& results, std::size_t area_index)
{
    return BeadLayout(results_to_display(results, area_index));
}

} // namespace quorvane
