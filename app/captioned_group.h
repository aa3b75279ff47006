#pragma once

#include "app/shaped_line.h"

#include <QGroupBox>

#include <utility>
#include <vector>

namespace quorvane {

// A group box whose caption stands centred on its top edge, the edge broken
// around the caption, whatever the style draws for a plain group box.
class CaptionedGroup : public QGroupBox {
public:
    explicit CaptionedGroup(const QString& caption, QWidget* parent = nullptr);

protected:
    void changeEvent(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    QRect caption_rect();

    // The style measures the caption anew each time it is asked where the
    // caption goes, and a group is painted again each time its width
    // changes; but it takes only a few widths, no more than the window's, so
    // the style's answer for each size is kept until the title, the font or
    // the style changes.
    std::vector<std::pair<QSize, QRect>> caption_rects_;
    ShapedLine shaped_caption_;
};

} // namespace quorvane
