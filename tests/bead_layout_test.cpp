/*
 * Checks the arithmetic of bead_layout() without drawing anything. A string of codes becomes a
 * ResultRecord, and the layout made from it is asked for bead positions and colours, for the
 * canvas width and for the index range of a horizontal band. A table of short records pins exact
 * coordinates, a growing record pins the width, and a sweep of bands compares beads_between() with
 * an overlap test on each bead.
 */
#include "record_strings.h"
#include "road/bead_layout.h"

#include <gtest/gtest.h>

namespace quorvane {
namespace {

using testing::case_name;
using testing::record_of;

// Unrolls the layout through size() and bead(i), so that a single comparison covers the number,
// order, places and colours of the beads.
std::vector<Bead> beads_of(const BeadLayout& layout)
{
    std::vector<Bead> beads;
    beads.reserve(layout.size());
    for (std::size_t i = 0; i < layout.size(); ++i) {
        beads.push_back(layout.bead(i));
    }
    return beads;
}

struct LayoutCase {
    std::string_view record;
    std::size_t area_index{};
    std::vector<Bead> beads;
    std::int64_t canvas_width{};
};

// googletest finds this by argument-dependent lookup, so it has to stay in the namespace of
// LayoutCase.
void PrintTo(const LayoutCase& c, std::ostream* os)
{
    *os << '"' << c.record << "\" area " << c.area_index;
}

class BeadLayoutTable : public ::testing::TestWithParam<LayoutCase> {};

TEST_P(BeadLayoutTable, PlacesEachEntryInColumnsOfThree)
{
    const LayoutCase& c = GetParam();
    const ResultRecord record = record_of(c.record);
    const BeadLayout layout = bead_layout(record, c.area_index);
    EXPECT_EQ(beads_of(layout), c.beads);
    EXPECT_EQ(layout.canvas_width(), c.canvas_width);
}

constexpr Rgb red = banker_red;
constexpr Rgb blue = player_blue;

INSTANTIATE_TEST_SUITE_P(
    Cases, BeadLayoutTable,
    ::testing::Values(
        LayoutCase{"", 0, {}, 5}, LayoutCase{"B", 0, {{5, 5, red}}, 25},
        LayoutCase{"BPB", 0, {{5, 5, red}, {5, 25, blue}, {5, 45, red}}, 25},
        LayoutCase{"BPBP", 0, {{5, 5, red}, {5, 25, blue}, {5, 45, red}, {25, 5, blue}}, 45},
        // The record's entry r shows in area k at column (r - k) div 3,
        // row (r - k) mod 3, and not at all when r < k.
        LayoutCase{"B", 1, {}, 5}, LayoutCase{"BP", 2, {}, 5},
        LayoutCase{"BP", 1, {{5, 5, blue}}, 25}, LayoutCase{"BPP", 2, {{5, 5, blue}}, 25},
        LayoutCase{"BPPBB", 1, {{5, 5, blue}, {5, 25, blue}, {5, 45, red}, {25, 5, red}}, 45},
        LayoutCase{"BPPBBPB",
                   2,
                   {{5, 5, blue}, {5, 25, red}, {5, 45, red}, {25, 5, blue}, {25, 25, red}},
                   45}),
    [](const ::testing::TestParamInfo<LayoutCase>& info) {
        // Test names must be unique within the suite, and the record alone is not enough: "BP"
        // occurs with areas 1 and 2.
        return case_name(info.param.record, info.param.area_index);
    });

TEST(BeadLayout, WidthGrowsOneColumnAtEveryThirdEntry)
{
    ResultRecord record;
    for (int entries = 1; entries <= 120; ++entries) {
        record.append(Result::Player);
        // The integer division rounds up to whole columns: 3 entries give 5 / 3 = 1 column and a
        // width of 25, 4 entries give 6 / 3 = 2 columns and 45.
        EXPECT_EQ(bead_layout(record, 0).canvas_width(),
                  (entries + 2) / 3 * bead_geometry::col_width + bead_geometry::spacing)
            << entries << " entries";
    }
}

// Every bead that meets a band of the road is in the band's range, and the
// range reaches at most one column beyond either side of the band.
TEST(BeadLayout, BandRangeHoldsEveryBeadThatMeetsIt)
{
    const ResultRecord record = record_of(std::string(100, 'B'));
    const BeadLayout layout = bead_layout(record, 0);
    // The 100 beads fill 34 columns, the last covering x = 665 to 679, so the final bands lie
    // wholly past the road. Narrow bands can also fall between columns: 21 to 22 meets no bead,
    // since the first column ends at 20 and the second starts at 25.
    for (std::int64_t left = 0; left < 700; left += 7) {
        for (const std::int64_t width : {1, 13, 20, 41, 400}) {
            const std::int64_t right = left + width;
            const IndexRange range = layout.beads_between(left, right);
            for (std::size_t i = 0; i < layout.size(); ++i) {
                const Bead b = layout.bead(i);
                const bool meets = b.x < right && b.x + bead_geometry::result_size > left;
                const bool in_range = i >= range.first && i < range.last;
                if (meets) {
                    ASSERT_TRUE(in_range) << "bead " << i << " band " << left << ".." << right;
                }
                if (in_range) {
                    ASSERT_TRUE(b.x + bead_geometry::result_size + bead_geometry::col_width >
                                    left &&
                                b.x - bead_geometry::col_width < right)
                        << "bead " << i << " band " << left << ".." << right;
                }
            }
        }
    }
    // Past the end of the road only emptiness is required, not a particular index.
    EXPECT_EQ(layout.beads_between(2000, 2400).first, layout.beads_between(2000, 2400).last);
}

} // namespace
} // namespace quorvane
