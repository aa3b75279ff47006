// The refresh as the user feels it, through the real window on the offscreen
// platform, and the memory that a long record costs the window.

#include "bench/filled_window.h"
#include "bench/sample_records.h"

#include <cstdio>
#include <malloc.h>
#include <random>
#include <unistd.h>

#include <QApplication>

#include <benchmark/benchmark.h>

namespace quorvane::bench {
namespace {

constexpr char window_not_shown[] = "the offscreen platform never showed the window";

// One press of 庄 or 闲 on a record of state.range(0) entries: `add_result`
// with its `update_all`, the relayout it asks for and a repaint of the whole
// window. Between presses, and outside the timing, the entry is taken back so
// that every press meets the same record length.
void refresh_after_press(benchmark::State& state, const std::vector<Result>& results)
{
    FilledWindow window;
    window.fill(results);
    window.update_all();
    if (!show_and_wait_for_first_frame(window)) {
        state.SkipWithError(window_not_shown);
        return;
    }

    std::mt19937 generator(7);
    std::bernoulli_distribution player(0.5);
    for ([[maybe_unused]] auto _ : state) {
        window.add_result(player(generator) ? Result::Player : Result::Banker);
        paint_whole_window(window);

        state.PauseTiming();
        window.undo_result();
        paint_whole_window(window);
        QApplication::processEvents();
        state.ResumeTiming();
    }
}

void refresh_random(benchmark::State& state)
{
    refresh_after_press(state, random_results(static_cast<std::size_t>(state.range(0))));
}

void refresh_all_banker(benchmark::State& state)
{
    refresh_after_press(state, banker_results(static_cast<std::size_t>(state.range(0))));
}

std::int64_t resident_bytes()
{
    long total_pages = 0;
    long resident_pages = 0;
    std::FILE* statm = std::fopen("/proc/self/statm", "r");
    if (statm == nullptr) {
        return 0;
    }
    const int read = std::fscanf(statm, "%ld %ld", &total_pages, &resident_pages);
    std::fclose(statm);
    return read == 2 ? static_cast<std::int64_t>(resident_pages) * sysconf(_SC_PAGESIZE) : 0;
}

// Resident memory of a shown window after a refresh with a huge record, less
// that after a refresh with an empty one. Memory that earlier benchmarks
// freed is handed back first, so that reusing it counts as growth.
void resident_memory_of_huge_record(benchmark::State& state)
{
    const std::vector<Result> results = random_results(huge_record);
    for ([[maybe_unused]] auto _ : state) {
        FilledWindow window;
        if (!show_and_wait_for_first_frame(window)) {
            state.SkipWithError(window_not_shown);
            break;
        }
        window.clear_results();
        paint_whole_window(window);
        QApplication::processEvents();
        malloc_trim(0);
        const std::int64_t empty = resident_bytes();

        window.fill(results);
        window.update_all();
        paint_whole_window(window);
        QApplication::processEvents();
        const std::int64_t filled = resident_bytes();

        state.counters["resident_growth"] =
            benchmark::Counter(static_cast<double>(filled - empty), benchmark::Counter::kDefaults,
                               benchmark::Counter::kIs1024);
    }
}

void at_each_length(benchmark::internal::Benchmark* benchmark)
{
    benchmark->ArgName("length")->Arg(short_record)->Arg(long_record)->Arg(huge_record);
    benchmark->Unit(benchmark::kMillisecond)->UseRealTime();
}

BENCHMARK(refresh_random)->Apply(at_each_length);
BENCHMARK(refresh_all_banker)->Apply(at_each_length);
BENCHMARK(resident_memory_of_huge_record)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

} // namespace
} // namespace quorvane::bench
