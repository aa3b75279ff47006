#include "record/shape_counts.h"

namespace quorvane {

MissCounts shape_counts(const ResultRecord& results, std::size_t area_index)
{
    const auto view = results_to_display(results, area_index);
    const std::size_t groups = view.size() / 3;

    MissCounts counts;
    counts.fill(groups);

    // Walk back from the newest complete column: the first time a shape is
    // met is its last column. Stop once all eight are placed, so a long
    // record is read to its start only while some shape is still missing.
    unsigned seen = 0;
    constexpr unsigned all_seen = (1U << catalogue_size) - 1;
    for (std::size_t group = groups; group > 0 && seen != all_seen; --group) {
        const std::size_t start = 3 * (group - 1);
        const std::size_t position =
            catalogue_position(view[start], view[start + 1], view[start + 2]);
        const unsigned bit = 1U << position;
        if ((seen & bit) == 0) {
            seen |= bit;
            counts[position] = groups - group;
        }
    }
    return counts;
}

std::string count_text(std::string_view shape, std::size_t count)
{
    std::string text(shape);
    text += ": ";
    text += std::to_string(count);
    return text;
}

} // namespace quorvane
