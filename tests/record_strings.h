#pragma once

#include "record/result_record.h"

#include <span>
#include <string>
#include <string_view>

namespace quorvane::testing {

// A record from codes such as "BBPB".
inline ResultRecord record_of(std::string_view codes)
{
    ResultRecord record;
    for (const char c : codes) {
        record.append(c == 'B' ? Result::Banker : Result::Player);
    }
    return record;
}

inline std::string codes_of(std::span<const Result> results)
{
    std::string codes;
    for (const Result r : results) {
        codes += code(r);
    }
    return codes;
}

// The codes of a record of LENGTH entries that is not one code over and
// over.
inline std::string mixed_codes(std::size_t length)
{
    std::string codes;
    for (std::size_t i = 0; i < length; ++i) {
        codes += (i * 7 + i / 5) % 3 == 0 ? 'B' : 'P';
    }
    return codes;
}

// A name for a case of a record and an area, such as BPP_area_2 or
// empty_area_0: what a parameterised test's case is called.
inline std::string case_name(std::string_view codes, std::size_t area_index)
{
    return (codes.empty() ? std::string("empty") : std::string(codes)) + "_area_" +
           std::to_string(area_index);
}

// Every record of the given length, one for each of its 2^length sequences.
inline ResultRecord nth_record(std::size_t length, unsigned long sequence)
{
    ResultRecord record;
    for (std::size_t i = 0; i < length; ++i) {
        record.append(((sequence >> i) & 1U) != 0 ? Result::Player : Result::Banker);
    }
    return record;
}

} // namespace quorvane::testing
