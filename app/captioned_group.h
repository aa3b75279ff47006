#pragma once

#include "app/shaped_line.h"

#include <optional>
#include <utility>
#include <vector>

#include <QGroupBox>

namespace quorvane {

// A group box whose caption stands centred on its top edge, the edge broken
// around the caption, whatever the style draws for a plain group box.
class CaptionedGroup : public QGroupBox {
public:
    explicit CaptionedGroup(const QString& caption, QWidget* parent = nullptr);

    QSize minimumSizeHint() const override;

protected:
    void changeEvent(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    // What the caption measures and how it is shaped. QGroupBox and the
    // style measure the caption anew each time they are asked for the
    // group's least size or where the caption goes, which is whenever the
    // group's contents change width and on every paint. These stay until the
    // title, the font or the style changes.
    struct Caption {
        QString title;
        ShapedLine shaped;
        std::optional<QSize> minimum_size;
        // The caption's place for each size the group has had: a group
        // takes only a few widths, no more than the window's.
        std::vector<std::pair<QSize, QRect>> rects;
    };

    Caption& caption() const;
    QRect caption_rect() const;

    mutable Caption caption_;
};

} // namespace quorvane
