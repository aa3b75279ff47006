#pragma once

#include "app/shown_texts.h"

#include <memory>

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
// paint. This label takes its texts from a set of shown texts, which it may
// share with other labels: each text is shaped once and, once painted,
// copied back from the pixels it left on the window.
class CountLabel : public QLabel {
public:
    CountLabel(const QString& text, const QFont& font, std::shared_ptr<ShownTexts> shown_texts,
               QWidget* parent = nullptr);

    // Shows the new text at its own size. Use this rather than setText,
    // which would leave the size fixed to the old text.
    void change_text(const QString& text);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void changeEvent(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    ShownTexts::Text& shown_text() const;
    void fit_to_text();

    std::shared_ptr<ShownTexts> shown_texts_;
};

} // namespace quorvane
