#pragma once

#include <QGroupBox>

namespace quorvane {

// A titled group box for one row of counts (a CountsRow placed in it), its
// caption centred on its top edge. The style draws and measures it as it
// does any group box.
//
// Screen readers meet the row's texts as the group's own children, as they
// would meet labels placed in the group.
class CountsGroup : public QGroupBox {
    Q_OBJECT

public:
    explicit CountsGroup(const QString& caption, QWidget* parent = nullptr);
};

} // namespace quorvane
