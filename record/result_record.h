#pragma once

#include "record/result.h"

#include <cstddef>
#include <span>
#include <vector>

namespace quorvane {

// Number of areas that each show the record grouped into columns of three,
// area k starting at the record's entry k.
inline constexpr std::size_t area_count = 3;

// The entered results, oldest first, without limit on their number.
class ResultRecord {
public:
    void append(Result result) { entries_.push_back(result); }

    // Removes the newest entry; does nothing on an empty record.
    void take_back()
    {
        if (!entries_.empty()) {
            entries_.pop_back();
        }
    }

    void clear() { entries_.clear(); }

    std::size_t size() const { return entries_.size(); }
    bool empty() const { return entries_.empty(); }
    std::span<const Result> all() const { return entries_; }

private:
    std::vector<Result> entries_;
};

// The record less its first `area_index` entries: what area `area_index`
// shows and counts. Empty when the record holds `area_index` entries or
// fewer. A view into the record, valid until the record next changes.
std::span<const Result> results_to_display(const ResultRecord& results, std::size_t area_index);
std::span<const Result> results_to_display(const ResultRecord&& results,
                                           std::size_t area_index) = delete;

} // namespace quorvane
