/*
 * Builds benchmark input as plain vectors, which record_of turns into a ResultRecord by appending
 * the entries in order, first one oldest.
 */
#include "bench/sample_records.h"

#include <random>

namespace quorvane::bench {

std::vector<Result> random_results(std::size_t length)
{
    // Seeded afresh in each call, so a shorter sequence is the start of a longer one.
    std::mt19937_64 generator(20240605);
    std::bernoulli_distribution player(0.5);
    std::vector<Result> results(length);
    for (Result& result : results) {
        result = player(generator) ? Result::Player : Result::Banker;
    }
    return results;
}

std::vector<Result> banker_results(std::size_t length)
{
    return std::vector<Result>(length, Result::Banker);
}

ResultRecord record_of(std::span<const Result> results)
{
    ResultRecord record;
    for (const Result result : results) {
        record.append(result);
    }
    return record;
}

} // namespace quorvane::bench
