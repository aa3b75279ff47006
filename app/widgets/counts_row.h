#pragma once

#include <QList>
#include <QString>
#include <QWidget>

namespace quorvane {

// One line of short texts that change often, such as an area's counts,
// drawn side by side by one widget. Each text stands in a slot of its own,
// as wide as the text plus `padding` pixels on its left and right, in the
// row's font; the row is as wide as its slots together and as high as a
// line of its font.
//
// A new text repaints only its own slot, and asks the layout for room again
// only when the row's width changes. The row draws no background: what lies
// beneath it, such as a group box's frame, shows through.
//
// Screen readers meet each slot as a static text, named by its text and
// described by the slot's description, and hear a name change whenever a
// slot's text changes.
class CountsRow : public QWidget {
    Q_OBJECT

public:
    // One slot per text, left to right; `descriptions` holds one description
    // per text, in the same order.
    CountsRow(const QStringList& texts, const QStringList& descriptions, const QFont& font,
              int padding, QWidget* parent = nullptr);

    int slot_count() const { return static_cast<int>(slots_.size()); }
    QString text(int slot) const { return slots_.at(slot).text; }
    QString description(int slot) const { return slots_.at(slot).description; }
    // Where the slot's text stands in the row, its padding left out.
    QRect text_rect(int slot) const;

    void set_text(int slot, const QString& text);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    struct Slot {
        QString text;
        QString description;
        int left = 0;  // where the text starts
        int width = 0; // the text's advance
    };

    // Measures every text in the current font and places the slots.
    void measure_all();
    // Places the slots one after the other from their widths; returns the
    // row's width.
    int place_slots();
    QRect slot_rect(int slot) const;

    QList<Slot> slots_;
    int padding_;
    int width_ = 0;
};

} // namespace quorvane
