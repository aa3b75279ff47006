#pragma once

#include "app/shaped_line.h"

#include <QLabel>

namespace quorvane {

// A label for one line of plain text that changes often, such as a count.
// Its size is fixed to what its text measures, so that a new text of the
// same width changes nothing around it: the layout is asked again only when
// the width changes. It shapes its text once per change, and measures and
// draws it from that shape, where QLabel shapes it anew for each of its
// three measures and for every paint. It paints its own background, so that
// a change repaints the label alone and not what lies beneath it. It has no
// frame, margin or indent.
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
    const ShapedLine& shaped_text() const;
    void fit_to_text();

    mutable ShapedLine shaped_;
    mutable bool shaped_valid_ = false;
};

} // namespace quorvane
