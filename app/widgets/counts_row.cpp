/*
 * Draws a line of short texts in one widget and builds the accessibility objects that stand for
 * them. Measured widths drive the rest: measure_all() takes them from the current font,
 * place_slots() turns them into offsets and a total width, and painting, the size hint and the
 * screen-reader rectangles read the result. A text or font change must therefore renew widths and
 * offsets before it asks for a relayout or repaint. The factory hands Qt an AccessibleCountsRow,
 * which makes an AccessibleCount for a slot on demand; that object reads the row's text and
 * position live.
 */
#include "app/widgets/counts_row.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QPointer>

namespace quorvane {

namespace {

// What a screen reader meets of one slot: a static text, named by the
// slot's text. The slots stand in the accessibility tree where the row
// stands, as children of the widget that holds the row.
class AccessibleCount : public QAccessibleInterface {
public:
    AccessibleCount(CountsRow* row, int slot) : row_(row), slot_(slot) {}

    // QPointer turns null when the row is destroyed, so an interface that outlives the row reports
    // itself invalid.
    bool isValid() const override { return row_ != nullptr; }
    QObject* object() const override { return nullptr; }
    QWindow* window() const override { return row_->window()->windowHandle(); }

    QAccessibleInterface* parent() const override
    {
        return QAccessible::queryAccessibleInterface(row_->parentWidget());
    }
    QAccessibleInterface* child(int /*index*/) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface* /*child*/) const override { return -1; }
    QAccessibleInterface* childAt(int /*x*/, int /*y*/) const override { return nullptr; }

    QString text(QAccessible::Text t) const override
    {
        switch (t) {
        case QAccessible::Name:
            return row_->text(slot_);
        case QAccessible::Description:
            return row_->description(slot_);
        default:
            return {};
        }
    }
    void setText(QAccessible::Text /*t*/, const QString& /*text*/) override {}

    QRect rect() const override
    {
        const QRect place = row_->text_rect(slot_);
        return {row_->mapToGlobal(place.topLeft()), place.size()};
    }

    QAccessible::Role role() const override { return QAccessible::StaticText; }

    QAccessible::State state() const override
    {
        QAccessible::State state;
        state.invisible = !row_->isVisible();
        state.readOnly = true;
        return state;
    }

private:
    QPointer<CountsRow> row_;
    int slot_;
};

// The row for assistive technology: a group whose children are its slots.
// The child interfaces are made when first asked for and live as long as
// the row.
class AccessibleCountsRow : public QAccessibleWidget {
public:
    // The slot count is read once; it stays right because only the row's constructor adds slots.
    // An id of 0 marks a child not made yet.
    explicit AccessibleCountsRow(CountsRow* row)
        : QAccessibleWidget(row, QAccessible::Grouping), child_ids_(row->slot_count(), 0)
    {}

    AccessibleCountsRow(const AccessibleCountsRow&) = delete;
    AccessibleCountsRow& operator=(const AccessibleCountsRow&) = delete;
    AccessibleCountsRow(AccessibleCountsRow&&) = delete;
    AccessibleCountsRow& operator=(AccessibleCountsRow&&) = delete;

    ~AccessibleCountsRow() override
    {
        // The children have no QObject whose destruction would make Qt drop them, so the row's
        // interface removes the ones it registered.
        for (const QAccessible::Id id : child_ids_) {
            if (id != 0) {
                QAccessible::deleteAccessibleInterface(id);
            }
        }
    }

    int childCount() const override { return static_cast<int>(child_ids_.size()); }

    QAccessibleInterface* child(int index) const override
    {
        if (index < 0 || index >= childCount()) {
            return nullptr;
        }
        // Keeping the id gives a slot the same interface at each request, which the pointer
        // comparison in indexOfChild() relies on.
        QAccessible::Id& id = child_ids_[index];
        if (id == 0) {
            id = QAccessible::registerAccessibleInterface(
                new AccessibleCount(static_cast<CountsRow*>(widget()), index));
        }
        return QAccessible::accessibleInterface(id);
    }

    int indexOfChild(const QAccessibleInterface* child) const override
    {
        for (int i = 0; i < childCount(); ++i) {
            if (child_ids_[i] != 0 && QAccessible::accessibleInterface(child_ids_[i]) == child) {
                return i;
            }
        }
        return -1;
    }

    QAccessibleInterface* childAt(int x, int y) const override
    {
        // The point and the rectangles are in screen coordinates. With padding 4 and text widths
        // 10 and 20, the texts cover 4 to 13 and 22 to 41 within the row, so a point between them
        // finds no slot.
        for (int i = 0; i < childCount(); ++i) {
            QAccessibleInterface* slot = child(i);
            if (slot->rect().contains(x, y)) {
                return slot;
            }
        }
        return nullptr;
    }

private:
    mutable QList<QAccessible::Id> child_ids_;
};

// Returning nullptr leaves other classes to other factories; the name check is what makes the cast
// valid.
QAccessibleInterface* accessible_counts(const QString& class_name, QObject* object)
{
    if (class_name == QLatin1String(CountsRow::staticMetaObject.className())) {
        return new AccessibleCountsRow(static_cast<CountsRow*>(object));
    }
    return nullptr;
}

} // namespace

CountsRow::CountsRow(const QStringList& texts, const QStringList& descriptions, const QFont& font,
                     int padding, QWidget* parent)
    : QWidget(parent), padding_(padding)
{
    Q_ASSERT(texts.size() == descriptions.size());
    // Installing the same factory again does nothing.
    QAccessible::installFactory(&accessible_counts);
    // The font must be set before measure_all(), which reads the widget's font metrics.
    setFont(font);
    for (qsizetype i = 0; i < texts.size(); ++i) {
        slots_.append({texts.at(i), descriptions.at(i)});
    }
    measure_all();
}

QRect CountsRow::text_rect(int slot) const
{
    const Slot& s = slots_.at(slot);
    return {s.left, 0, s.width, fontMetrics().height()};
}

// Includes the padding, so that a repaint also covers glyph parts that reach a little past the
// text's advance.
QRect CountsRow::slot_rect(int slot) const
{
    return text_rect(slot).adjusted(-padding_, 0, padding_, 0);
}

void CountsRow::set_text(int slot, const QString& text)
{
    Slot& s = slots_[slot];
    if (s.text == text) {
        return;
    }
    s.text = text;
    const int width = fontMetrics().horizontalAdvance(text);
    // An equal width leaves every offset valid. Where digits are equally wide, 12 to 13 repaints
    // one slot, while 9 to 10 widens it and shifts those after it.
    if (width == s.width) {
        update(slot_rect(slot));
    } else {
        // The slots after this one move: the row is laid out and painted anew.
        s.width = width;
        width_ = place_slots();
        updateGeometry();
        update();
    }
    // Sent last, so a screen reader that reacts at once finds the new text and rectangle. The
    // child index is the slot number, as in AccessibleCountsRow::child().
    QAccessibleEvent event(this, QAccessible::NameChanged);
    event.setChild(slot);
    QAccessible::updateAccessibility(&event);
}

QSize CountsRow::sizeHint() const
{
    return {width_, fontMetrics().height()};
}

QSize CountsRow::minimumSizeHint() const
{
    return sizeHint();
}

void CountsRow::paintEvent(QPaintEvent* event)
{
    QPainter painter(this);
    // drawText() takes the baseline, so the ascent puts the top of the line at 0, where
    // text_rect() has it.
    const int baseline = fontMetrics().ascent();
    for (int i = 0; i < slot_count(); ++i) {
        if (event->region().intersects(slot_rect(i))) {
            painter.drawText(QPoint(slots_[i].left, baseline), slots_[i].text);
        }
    }
}

void CountsRow::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::FontChange) {
        // A new font makes all stored widths stale, even though no text has changed.
        measure_all();
        updateGeometry();
        update();
    }
}

void CountsRow::measure_all()
{
    const QFontMetrics metrics = fontMetrics();
    for (Slot& slot : slots_) {
        slot.width = metrics.horizontalAdvance(slot.text);
    }
    width_ = place_slots();
}

// With padding 4 and widths 10 and 20, the texts start at 4 and 22 and the returned width is 46.
int CountsRow::place_slots()
{
    int x = 0;
    for (Slot& slot : slots_) {
        slot.left = x + padding_;
        x += slot.width + 2 * padding_;
    }
    return x;
}

} // namespace quorvane
