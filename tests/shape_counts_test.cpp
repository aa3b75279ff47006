#include "record/shape_counts.h"
#include "record_strings.h"

#include <algorithm>

#include <gtest/gtest.h>

namespace quorvane {
namespace {

using testing::case_name;
using testing::codes_of;
using testing::nth_record;
using testing::record_of;

// The counts by their definition: number the area's complete columns from 1,
// oldest first; a shape last seen in column j counts G - j, one never seen G.
MissCounts closed_form(const ResultRecord& record, std::size_t area_index)
{
    const std::string codes = codes_of(record.all());
    std::array<std::size_t, catalogue_size> last_column{};
    std::size_t columns = 0;
    for (std::size_t start = area_index; start + 3 <= codes.size(); start += 3) {
        ++columns;
        const auto shape = codes.substr(start, 3);
        const auto position = std::ranges::find(shape_catalogue, shape) - shape_catalogue.begin();
        last_column[static_cast<std::size_t>(position)] = columns;
    }
    MissCounts counts{};
    for (std::size_t s = 0; s < catalogue_size; ++s) {
        counts[s] = columns - last_column[s];
    }
    return counts;
}

TEST(ShapeCatalogue, PositionMatchesTheShapeItsResultsSpell)
{
    for (const std::string_view shape : shape_catalogue) {
        const ResultRecord r = record_of(shape);
        const auto all = r.all();
        EXPECT_EQ(shape_catalogue[catalogue_position(all[0], all[1], all[2])], shape);
    }
}

struct CountsCase {
    std::string_view record;
    std::size_t area_index{};
    MissCounts counts; // BBB BBP BPB BPP PPP PPB PBP PBB
};

void PrintTo(const CountsCase& c, std::ostream* os)
{
    *os << '"' << c.record << "\" area " << c.area_index;
}

class ShapeCountsTable : public ::testing::TestWithParam<CountsCase> {};

TEST_P(ShapeCountsTable, GivesTheMissCounts)
{
    const CountsCase c = GetParam();
    EXPECT_EQ(shape_counts(record_of(c.record), c.area_index), c.counts)
        << c.record << " area " << c.area_index;
}

INSTANTIATE_TEST_SUITE_P(Cases, ShapeCountsTable,
                         ::testing::Values(
                             // No complete column anywhere.
                             CountsCase{"", 0, {0, 0, 0, 0, 0, 0, 0, 0}},
                             CountsCase{"", 2, {0, 0, 0, 0, 0, 0, 0, 0}},
                             CountsCase{"BP", 0, {0, 0, 0, 0, 0, 0, 0, 0}},
                             CountsCase{"BP", 1, {0, 0, 0, 0, 0, 0, 0, 0}},
                             CountsCase{"BP", 2, {0, 0, 0, 0, 0, 0, 0, 0}},
                             // Columns BBB, PPP; then BBP with "PP" left over; then BPP with "P".
                             CountsCase{"BBBPPP", 0, {1, 2, 2, 2, 0, 2, 2, 2}},
                             CountsCase{"BBBPPP", 1, {1, 0, 1, 1, 1, 1, 1, 1}},
                             CountsCase{"BBBPPP", 2, {1, 1, 1, 0, 1, 1, 1, 1}},
                             // Seven entries: two columns in areas 0 and 1, one in area 2.
                             CountsCase{"PBPPBBB", 0, {2, 2, 2, 2, 2, 2, 1, 0}},
                             CountsCase{"PBPPBBB", 1, {0, 2, 2, 1, 2, 2, 2, 2}},
                             CountsCase{"PBPPBBB", 2, {1, 1, 1, 1, 1, 0, 1, 1}},
                             // The same shape twice running stays at 0; the others keep rising.
                             CountsCase{"PBPPBP", 0, {2, 2, 2, 2, 2, 2, 0, 2}},
                             CountsCase{"PBPPBPPBP", 0, {3, 3, 3, 3, 3, 3, 0, 3}}),
                         [](const ::testing::TestParamInfo<CountsCase>& info) {
                             return case_name(info.param.record, info.param.area_index);
                         });

TEST(MissCounts, MatchesTheDefinitionForEveryShortRecord)
{
    for (std::size_t length = 0; length <= 12; ++length) {
        for (unsigned long seq = 0; seq < (1UL << length); ++seq) {
            const ResultRecord record = nth_record(length, seq);
            for (std::size_t k = 0; k < area_count; ++k) {
                ASSERT_EQ(shape_counts(record, k), closed_form(record, k))
                    << codes_of(record.all()) << " area " << k;
            }
        }
    }
}

// Each entry from the third on completes a column in exactly one area, the
// one whose index is the new length mod 3: there every count rises by one and
// the completed shape drops to 0; elsewhere nothing moves. Taking the entry
// back restores every count.
// The nested loops that walk every short record are the test itself.
// NOLINTNEXTLINE(readability-function-cognitive-complexity)
TEST(MissCounts, EachEntryChangesOnlyTheAreaItCompletes)
{
    for (std::size_t length = 0; length <= 9; ++length) {
        for (unsigned long seq = 0; seq < (1UL << length); ++seq) {
            for (const Result next : {Result::Banker, Result::Player}) {
                ResultRecord record = nth_record(length, seq);
                std::array<MissCounts, area_count> before;
                for (std::size_t k = 0; k < area_count; ++k) {
                    before[k] = shape_counts(record, k);
                }
                record.append(next);
                const std::size_t n = record.size();
                for (std::size_t k = 0; k < area_count; ++k) {
                    MissCounts expected = before[k];
                    if (n >= 3 && n % 3 == k) {
                        for (auto& count : expected) {
                            ++count;
                        }
                        const auto all = record.all();
                        expected[catalogue_position(all[n - 3], all[n - 2], all[n - 1])] = 0;
                    }
                    ASSERT_EQ(shape_counts(record, k), expected)
                        << codes_of(record.all()) << " area " << k;
                }
                record.take_back();
                for (std::size_t k = 0; k < area_count; ++k) {
                    ASSERT_EQ(shape_counts(record, k), before[k])
                        << codes_of(record.all()) << " area " << k;
                }
            }
        }
    }
}

TEST(MissCounts, LongRecordWithAMissingShapeCountsEveryColumn)
{
    ResultRecord record;
    for (int i = 0; i < 300'000; ++i) {
        record.append(Result::Banker);
    }
    MissCounts expected;
    expected.fill(100'000);
    expected[0] = 0;
    EXPECT_EQ(shape_counts(record, 0), expected);
}

TEST(CountText, IsShapeColonBlankAndDecimalCount)
{
    EXPECT_EQ(count_text("BBB", 12), "BBB: 12");
    EXPECT_EQ(count_text("PBB", 0), "PBB: 0");
    EXPECT_EQ(count_text("BPP", 1'000'000), "BPP: 1000000");
}

} // namespace
} // namespace quorvane
