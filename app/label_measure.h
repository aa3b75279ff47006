#pragma once

#include <QLabel>

namespace quorvane {

// The size that QLabel gives a label of one line of plain text with no
// margin, indent or frame, measured once where QLabel measures it three
// times.
QSize one_line_label_size(const QLabel& label);

} // namespace quorvane
