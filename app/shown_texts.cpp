#include "app/shown_texts.h"

#include <algorithm>

namespace quorvane {

ShownTexts::ShownTexts(std::size_t capacity) : capacity_(std::max<std::size_t>(capacity, 1)) {}

ShownTexts::Text& ShownTexts::find(const QString& text, const QFont& font,
                                   const QPaintDevice* device)
{
    ++shows_;
    auto found = texts_.find(text);
    if (found == texts_.end()) {
        if (texts_.size() >= capacity_) {
            texts_.erase(
                std::min_element(texts_.begin(), texts_.end(), [](const auto& a, const auto& b) {
                    return a.second.last_shown < b.second.last_shown;
                }));
        }
        found = texts_.emplace(text, Text(font, ShapedLine(text, font, device))).first;
    } else if (found->second.font != font) {
        found->second = Text(font, ShapedLine(text, font, device));
    }
    found->second.last_shown = shows_;
    return found->second;
}

} // namespace quorvane
