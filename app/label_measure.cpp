#include "app/label_measure.h"

namespace quorvane {

QSize one_line_label_size(const QLabel& label)
{
    // QLabel's measure: the text's bounding box, laid out left-aligned in a
    // 2000-pixel square.
    constexpr int room = 2000;
    return label.fontMetrics()
        .boundingRect(0, 0, room, room,
                      Qt::AlignLeft | Qt::AlignAbsolute | Qt::TextExpandTabs |
                          Qt::TextForceLeftToRight,
                      label.text())
        .size();
}

} // namespace quorvane
