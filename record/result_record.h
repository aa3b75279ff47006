#pragma once

#include "record/result.h"

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace quorvane {

// Number of areas that each show the record grouped into columns of three,
// area k starting at the record's entry k.
inline constexpr std::size_t area_count = 3;

// The entered results, oldest first, without limit on their number.
class ResultRecord {
public:
    void append(Result result)
    {
        entries_.push_back(result);
        ++revision_;
    }

    // Removes the newest entry; does nothing on an empty record.
    void take_back()
    {
        if (!entries_.empty()) {
            entries_.pop_back();
            ++revision_;
        }
    }

    void clear()
    {
        if (!entries_.empty()) {
            entries_.clear();
            ++revision_;
        }
    }

    std::size_t size() const { return entries_.size(); }
    bool empty() const { return entries_.empty(); }
    std::span<const Result> all() const { return entries_; }

    // How many changes the record has seen: each append, and each take-back
    // or clear that removed anything, adds one. A reader that remembers the
    // revision and the size it last saw can tell a single entry added or
    // taken back at the end (one revision on, one entry more or fewer) from
    // anything else, and knows that nothing changed where the revision is
    // the same.
    std::uint64_t revision() const { return revision_; }

private:
    std::vector<Result> entries_;
    std::uint64_t revision_ = 0;
};

// The record less its first `area_index` entries: what area `area_index`
// shows and counts. Empty when the record holds `area_index` entries or
// fewer. A view into the record, valid until the record next changes.
std::span<const Result> results_to_display(const ResultRecord& results, std::size_t area_index);
std::span<const Result> results_to_display(const ResultRecord&& results,
                                           std::size_t area_index) = delete;

} // namespace quorvane
