#pragma once

#include "record/result_record.h"

#include <optional>
#include <string>
#include <string_view>

namespace quorvane {

// The record as one line of text, for a place that keeps text only: a mark
// that says the text is this program's record and in which form, then one
// code per entry, oldest first, such as "Quorvane record 1:BBP". A later
// form takes another mark, so that a text in a form that this program does
// not know is told from its own.
inline constexpr std::string_view record_text_mark = "Quorvane record 1:";

std::string record_text(const ResultRecord& results);

// The record that TEXT holds, where TEXT is exactly what record_text gives
// for some record; nothing for any other text, which this program did not
// write: another mark or none, or after the mark anything but the codes
// "B" and "P" (no blank, no line end, no other character).
std::optional<ResultRecord> record_from_text(std::string_view text);

} // namespace quorvane
