/*
 * Checks the text form of a record in both directions: what record_text writes, and what
 * record_from_text makes of that or of a foreign text. Records are built from strings of B and P
 * and compared as such strings. The first test pins the exact text, which a round trip alone would
 * not: writer and reader could change together and still agree.
 */
#include "record/record_text.h"
#include "record_strings.h"

#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace quorvane {
namespace {

using testing::codes_of;
using testing::mixed_codes;
using testing::nth_record;
using testing::record_of;

TEST(RecordText, IsTheMarkThenOneCodePerEntryOldestFirst)
{
    EXPECT_EQ(record_text(ResultRecord{}), "Quorvane record 1:");
    EXPECT_EQ(record_text(record_of("BBPBP")), "Quorvane record 1:BBPBP");
}

TEST(RecordText, GivesBackTheSameRecord)
{
    // The loop adds all 16 records of four entries: bit i of the sequence gives entry i, so 1
    // gives PBBB.
    std::vector<std::string> records{"", "B", "P", mixed_codes(118), mixed_codes(100000)};
    for (unsigned long sequence = 0; sequence < 16; ++sequence) {
        records.push_back(codes_of(nth_record(4, sequence).all()));
    }
    for (const std::string& codes : records) {
        const std::optional<ResultRecord> read = record_from_text(record_text(record_of(codes)));
        // An empty optional must not be dereferenced below; the remaining records are still tried.
        if (!read.has_value()) {
            ADD_FAILURE() << codes.size() << " entries not read back";
            continue;
        }
        EXPECT_EQ(codes_of(read->all()), codes);
    }
}

// A text that this program did not write gives no record, however close it
// comes to one.
TEST(RecordText, ReadsNothingFromATextItDidNotWrite)
{
    using namespace std::string_literals;
    const std::string mark(record_text_mark);
    // The s suffix keeps the zero bytes: without it those literals would end early, leaving the
    // mark with B or the mark alone, both valid records.
    const std::string others[] = {
        "",
        "BPB",
        "Quorvane record",
        "Quorvane record 1",
        "quorvane record 1:BP",
        "Quorvane record 2:BP",
        "Quorvane record 10:BP",
        " Quorvane record 1:BP",
        mark + " BP",
        mark + "BP ",
        mark + "BP\n",
        mark + "bp",
        mark + "BPX",
        mark + "B-P",
        mark + "BP" + mark,
        mark + "B\0P"s,
        mark + "\0"s,
        mark + "庄闲",
        R"({"results":"BP"})",
    };
    for (const std::string& text : others) {
        EXPECT_FALSE(record_from_text(text).has_value()) << '"' << text << '"';
    }
}

} // namespace
} // namespace quorvane
