/*
 * Pins how a record changes and what each area sees of it. Entries are added and taken back at the
 * newest end, and a revision number tells whether the content was altered. An area's view is the
 * record without its first area_index entries; it points into the record's own storage and is
 * empty where the record is too short.
 */
#include "record/result_record.h"
#include "record_strings.h"

#include <gtest/gtest.h>

namespace quorvane {
namespace {

using testing::case_name;
using testing::codes_of;
using testing::record_of;

TEST(ResultRecord, StartsEmpty)
{
    const ResultRecord record;
    EXPECT_TRUE(record.empty());
    EXPECT_EQ(record.size(), 0U);
}

TEST(ResultRecord, TakeBackRemovesOnlyTheNewestEntry)
{
    ResultRecord record = record_of("BPPBP");
    record.take_back();
    EXPECT_EQ(codes_of(record.all()), "BPPB");
    record.take_back();
    EXPECT_EQ(codes_of(record.all()), "BPP");
    record.take_back();
    record.take_back();
    record.take_back();
    EXPECT_TRUE(record.empty());
    // Taking back from an empty record is allowed and changes nothing.
    record.take_back();
    EXPECT_TRUE(record.empty());
}

TEST(ResultRecord, ClearEmptiesAndLeavesAFreshRecord)
{
    ResultRecord empty;
    empty.clear();
    EXPECT_TRUE(empty.empty());

    ResultRecord record = record_of("BPBBP");
    record.clear();
    EXPECT_TRUE(record.empty());
    record.append(Result::Player);
    EXPECT_EQ(codes_of(record.all()), "P");
}

// Every change that alters the record moves its revision on by one; what
// leaves it as it was moves nothing. So a reader can tell one entry added or
// taken back from a record that changed more, even where its length is the
// same again.
TEST(ResultRecord, RevisionCountsTheChangesThatAlterTheRecord)
{
    ResultRecord record;
    EXPECT_EQ(record.revision(), 0U);
    record.take_back();
    record.clear();
    EXPECT_EQ(record.revision(), 0U) << "an empty record did not change";
    record.append(Result::Banker);
    record.append(Result::Player);
    EXPECT_EQ(record.revision(), 2U);
    record.take_back();
    record.append(Result::Banker);
    EXPECT_EQ(record.size(), 2U);
    EXPECT_EQ(record.revision(), 4U) << "same length, two changes";
    // Clearing is one change however many entries go: two are dropped here, and the revision moves
    // from 4 to 5.
    record.clear();
    EXPECT_EQ(record.revision(), 5U);
    record.clear();
    EXPECT_EQ(record.revision(), 5U);
}

TEST(ResultRecord, CodesNameTheTwoResults)
{
    EXPECT_EQ(code(Result::Banker), 'B');
    EXPECT_EQ(code(Result::Player), 'P');
}

// The string views refer to literals, which outlive every test that is given a case.
struct ViewCase {
    std::string_view record;
    std::size_t area_index{};
    std::string_view view;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// ViewCase; without it a failure would show the parameter as raw bytes.
void PrintTo(const ViewCase& c, std::ostream* os)
{
    *os << '"' << c.record << "\" area " << c.area_index;
}

class AreaView : public ::testing::TestWithParam<ViewCase> {};

TEST_P(AreaView, DropsTheFirstAreaIndexEntries)
{
    const ViewCase c = GetParam();
    const ResultRecord record = record_of(c.record);
    // For BPPBB and area 2 the first B and P are dropped and PBB is left; for B and area 2 there
    // is less to drop than the index asks, and the view is empty.
    EXPECT_EQ(codes_of(results_to_display(record, c.area_index)), c.view);
}

INSTANTIATE_TEST_SUITE_P(Cases, AreaView,
                         ::testing::Values(ViewCase{"", 0, ""}, ViewCase{"", 1, ""},
                                           ViewCase{"", 2, ""}, ViewCase{"B", 0, "B"},
                                           ViewCase{"B", 1, ""}, ViewCase{"B", 2, ""},
                                           ViewCase{"BP", 1, "P"}, ViewCase{"BP", 2, ""},
                                           ViewCase{"BPP", 2, "P"}, ViewCase{"BPPBB", 0, "BPPBB"},
                                           ViewCase{"BPPBB", 1, "PPBB"},
                                           ViewCase{"BPPBB", 2, "PBB"}),
                         [](const ::testing::TestParamInfo<ViewCase>& info) {
                             // GoogleTest needs names that are unique and made of letters, digits
                             // and underscores, so no pair of record and area may be listed twice.
                             return case_name(info.param.record, info.param.area_index);
                         });

TEST(AreaView, SharesTheRecordsStorage)
{
    const ResultRecord record = record_of("BPPBB");
    for (std::size_t k = 0; k < area_count; ++k) {
        // Compares addresses, not codes: a copy with the right entries would fail. A view
        // therefore must not outlive its record. The five entries keep each offset k inside the
        // storage.
        EXPECT_EQ(results_to_display(record, k).data(), record.all().data() + k) << "area " << k;
    }
}

} // namespace
} // namespace quorvane
