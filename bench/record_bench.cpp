// The toolkit-free parts of a refresh, for one area: the miss counts and the
// bead layout with every bead that a paint of the visible road needs.

#include "bench/sample_records.h"
#include "record/shape_counts.h"
#include "road/bead_layout.h"

#include <algorithm>

#include <benchmark/benchmark.h>

namespace quorvane::bench {
namespace {

// The width of the surface that a paint covers: about the window's width.
constexpr std::int64_t surface_width = 800;

// The loop over the state runs the benchmark: the state cannot be const.
// cppcheck-suppress [constParameter, constParameterReference]
void shape_counts_of(benchmark::State& state, const std::vector<Result>& results)
{
    const ResultRecord record = record_of(results);
    for ([[maybe_unused]] auto _ : state) {
        benchmark::DoNotOptimize(shape_counts(record, 0));
    }
}

void shape_counts_random(benchmark::State& state)
{
    shape_counts_of(state, random_results(static_cast<std::size_t>(state.range(0))));
}

void shape_counts_all_banker(benchmark::State& state)
{
    shape_counts_of(state, banker_results(static_cast<std::size_t>(state.range(0))));
}

// What a paint of the road's right end, where a refresh leaves the view,
// reads: the layout, the band of beads under the surface and each of them.
void bead_layout_painted(benchmark::State& state)
{
    const ResultRecord record = record_of(random_results(static_cast<std::size_t>(state.range(0))));
    for ([[maybe_unused]] auto _ : state) {
        const BeadLayout layout = bead_layout(record, 0);
        const std::int64_t left = std::max<std::int64_t>(0, layout.canvas_width() - surface_width);
        const IndexRange visible = layout.beads_between(left, left + surface_width);
        for (std::size_t i = visible.first; i < visible.last; ++i) {
            benchmark::DoNotOptimize(layout.bead(i));
        }
    }
}

void at_each_length(benchmark::internal::Benchmark* benchmark)
{
    benchmark->ArgName("length")->Arg(short_record)->Arg(long_record)->Arg(huge_record);
    benchmark->Unit(benchmark::kMicrosecond);
}

BENCHMARK(shape_counts_random)->Apply(at_each_length);
BENCHMARK(shape_counts_all_banker)->Apply(at_each_length);
BENCHMARK(bead_layout_painted)->Apply(at_each_length);

} // namespace
} // namespace quorvane::bench
