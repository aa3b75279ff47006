#pragma once

#include <QLabel>

namespace quorvane {

// A label for one line of plain text that changes often, such as a count.
// Its size is fixed to what its text measures, so that a new text of the
// same width changes nothing around it: the layout is asked again only when
// the width changes. It measures its text once per change, where QLabel
// measures it three times, and it paints its own background, so that a
// change repaints the label alone and not what lies beneath it.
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

private:
    QSize text_size() const;
    void fit_to_text();

    mutable QString measured_text_;
    mutable QSize measured_size_;
    mutable bool measured_ = false;
};

} // namespace quorvane
