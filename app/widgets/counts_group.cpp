#include "app/widgets/counts_group.h"

#include "app/widgets/counts_row.h"

#include <QAccessible>
#include <QAccessibleWidget>

namespace quorvane {

namespace {

// The group for assistive technology: named by its accessible name, with
// the slots of its row as its children in place of the row itself. A group
// without a row has the children of any widget.
class AccessibleCountsGroup : public QAccessibleWidget {
public:
    explicit AccessibleCountsGroup(CountsGroup* group)
        : QAccessibleWidget(group, QAccessible::Grouping)
    {}

    int childCount() const override
    {
        QAccessibleInterface* row = row_face();
        return row != nullptr ? row->childCount() : QAccessibleWidget::childCount();
    }

    QAccessibleInterface* child(int index) const override
    {
        QAccessibleInterface* row = row_face();
        return row != nullptr ? row->child(index) : QAccessibleWidget::child(index);
    }

    int indexOfChild(const QAccessibleInterface* child) const override
    {
        QAccessibleInterface* row = row_face();
        return row != nullptr ? row->indexOfChild(child) : QAccessibleWidget::indexOfChild(child);
    }

    QAccessibleInterface* childAt(int x, int y) const override
    {
        QAccessibleInterface* row = row_face();
        return row != nullptr ? row->childAt(x, y) : QAccessibleWidget::childAt(x, y);
    }

private:
    QAccessibleInterface* row_face() const
    {
        auto* row = widget()->findChild<CountsRow*>(QString(), Qt::FindDirectChildrenOnly);
        return row != nullptr ? QAccessible::queryAccessibleInterface(row) : nullptr;
    }
};

QAccessibleInterface* accessible_group(const QString& class_name, QObject* object)
{
    if (class_name == QLatin1String(CountsGroup::staticMetaObject.className())) {
        return new AccessibleCountsGroup(static_cast<CountsGroup*>(object));
    }
    return nullptr;
}

} // namespace

CountsGroup::CountsGroup(const QString& caption, QWidget* parent) : QGroupBox(caption, parent)
{
    // Installing the same factory again does nothing.
    QAccessible::installFactory(&accessible_group);
    setAlignment(Qt::AlignHCenter);
}

} // namespace quorvane
