#pragma once

#include "record/result_record.h"

#include <array>
#include <cstddef>
#include <string>
#include <string_view>

namespace quorvane {

// How many shapes the catalogue holds: every way that three results in a
// row can fall.
inline constexpr std::size_t catalogue_size = 8;

// The eight shapes that three results in a row can form, in the order of the
// counts and of their labels. Positions 5 to 8 mirror positions 1 to 4 with
// banker and player exchanged.
inline constexpr std::array<std::string_view, catalogue_size> shape_catalogue{
    "BBB", "BBP", "BPB", "BPP", "PPP", "PPB", "PBP", "PBB",
};

// One area's miss counts: for each shape of the catalogue, in its order, how
// many complete columns have passed since that shape last formed a column.
using MissCounts = std::array<std::size_t, catalogue_size>;

// One shape of the catalogue with its miss count, as a count label shows it.
struct CatalogueEntry {
    std::string_view shape;
    std::size_t count{};
};

// The catalogue with every count at 0: what the counts show before any
// result has been entered.
constexpr std::array<CatalogueEntry, catalogue_size> zero_counts()
{
    std::array<CatalogueEntry, catalogue_size> counts{};
    for (std::size_t i = 0; i < catalogue_size; ++i) {
        counts[i] = {shape_catalogue[i], 0};
    }
    return counts;
}

// Catalogue position of the shape that three results form, oldest first.
constexpr std::size_t catalogue_position(Result first, Result second, Result third)
{
    const std::size_t bits = (static_cast<std::size_t>(first == Result::Player) << 2U) |
                             (static_cast<std::size_t>(second == Result::Player) << 1U) |
                             static_cast<std::size_t>(third == Result::Player);
    // Read as binary with player as 1, BBB..BPP are 0..3 and in place; the
    // mirrored half PBB..PPP (4..7) stands in reverse order at 7..4.
    return bits < 4 ? bits : 11 - bits;
}

// Miss counts of area `area_index`, in catalogue order. The area's complete
// columns are numbered from 1, oldest first; with G of them, a shape whose
// last column is column j counts G - j and a shape that formed none counts G.
MissCounts shape_counts(const ResultRecord& results, std::size_t area_index);

// The text that shows one count, such as "BBB: 12".
std::string count_text(std::string_view shape, std::size_t count);

} // namespace quorvane
