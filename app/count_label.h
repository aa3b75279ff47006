#pragma once

#include "app/shaped_line.h"

#include <cstdint>
#include <vector>

#include <QImage>
#include <QLabel>

namespace quorvane {

// A label for one line of plain text that changes often, such as a count,
// and that often shows a text again.
//
// Its size is fixed to what its text measures, so that a new text of the
// same width changes nothing around it: the layout is asked again only when
// the width changes. It paints its own background, so that a change
// repaints the label alone and not what lies beneath it. It has no frame,
// margin or indent.
//
// QLabel shapes its text anew for each of its three measures and for every
// paint. This label keeps its recent texts each shaped once and, once
// painted, as the pixels they left on the window, which it copies back when
// the text shows again.
class CountLabel : public QLabel {
public:
    CountLabel(const QString& text, const QFont& font, QWidget* parent = nullptr);

    // Shows the new text at its own size. Use this rather than setText,
    // which would leave the size fixed to the old text.
    void change_text(const QString& text);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void changeEvent(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    // A text shown lately: its shape and, once painted on the window, its
    // pixels there and the colours they were painted in.
    struct ShownText {
        ShapedLine shaped;
        QImage pixels;
        QRgb foreground = 0;
        QRgb background = 0;
        std::uint64_t last_shown = 0;
    };

    ShownText& shown_text() const;
    void fit_to_text();

    mutable std::vector<ShownText> recent_texts_;
    mutable std::uint64_t shows_ = 0;
};

} // namespace quorvane
