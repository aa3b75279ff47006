#pragma once

#include "record/result_record.h"

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace quorvane::bench {

// The record lengths that every length-dependent benchmark runs at.
inline constexpr std::int64_t short_record = 100;
inline constexpr std::int64_t long_record = 10'000;
inline constexpr std::int64_t huge_record = 1'000'000;

// `length` results drawn at random with equal odds, the same ones on every
// run.
std::vector<Result> random_results(std::size_t length);

// `length` banker results: only BBB ever forms a column, so the search for
// the other seven shapes reads the whole view.
std::vector<Result> banker_results(std::size_t length);

ResultRecord record_of(std::span<const Result> results);

} // namespace quorvane::bench
