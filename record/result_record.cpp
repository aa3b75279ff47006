/*
 * Cuts off a record's leading entries without copying.
 */
#include "record/result_record.h"

namespace quorvane {

std::span<const Result> results_to_display(const ResultRecord& results, std::size_t area_index)
{
    const auto all = results.all();
    // An offset beyond the size would be undefined behaviour in subspan.
    return area_index < all.size() ? all.subspan(area_index) : std::span<const Result>{};
}

} // namespace quorvane
