#pragma once

#include "app/shaped_line.h"

#include <cstddef>
#include <cstdint>
#include <unordered_map>
#include <utility>

#include <QFont>
#include <QImage>
#include <QString>

class QPaintDevice;

namespace quorvane {

// The texts that a set of labels showed lately, for labels that show the
// same few texts over and over, such as counts: each text shaped once and,
// once painted on the window, kept as the pixels it left there and the
// colours it was painted in. Labels that share one set share what any of
// them showed.
class ShownTexts {
public:
    struct Text {
        Text(const QFont& shown_font, ShapedLine shaped_line)
            : font(shown_font), shaped(std::move(shaped_line))
        {}

        QFont font;
        ShapedLine shaped;
        QImage pixels; // null until painted on the window
        QRgb foreground = 0;
        QRgb background = 0;
        std::uint64_t last_shown = 0;
    };

    // Keeps up to `capacity` texts, at least one.
    explicit ShownTexts(std::size_t capacity);

    // `text` in `font`, as drawn on `device`: kept, or shaped now in place of
    // the text shown least recently. The reference holds until the next
    // call.
    Text& find(const QString& text, const QFont& font, const QPaintDevice* device);

private:
    struct Hash {
        std::size_t operator()(const QString& text) const { return qHash(text); }
    };

    std::unordered_map<QString, Text, Hash> texts_;
    std::size_t capacity_;
    std::uint64_t shows_ = 0;
};

} // namespace quorvane
