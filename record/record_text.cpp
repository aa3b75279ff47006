/*
 * Writes a record as text and reads it back, both ways using the same mark and `code`, so the two
 * stay in step.
 */
#include "record/record_text.h"

namespace quorvane {

std::string record_text(const ResultRecord& results)
{
    std::string text;
    text.reserve(record_text_mark.size() + results.size());
    text += record_text_mark;
    for (const Result result : results.all()) {
        text += code(result);
    }
    return text;
}

std::optional<ResultRecord> record_from_text(std::string_view text)
{
    // Also keeps the `substr` below in range; the mark alone passes and gives an empty record.
    if (!text.starts_with(record_text_mark)) {
        return std::nullopt;
    }
    ResultRecord results;
    for (const char c : text.substr(record_text_mark.size())) {
        if (c == code(Result::Banker)) {
            results.append(Result::Banker);
        } else if (c == code(Result::Player)) {
            results.append(Result::Player);
        } else {
            // Drops the entries read so far: "BBX" yields nothing, not two bankers.
            return std::nullopt;
        }
    }
    return results;
}

} // namespace quorvane
