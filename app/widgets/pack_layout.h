#pragma once

#include <cstdint>

#include <QLayout>
#include <QList>

namespace quorvane {

// Where a packed widget goes in the space that the widgets packed before it
// have left.
enum class Side : std::uint8_t { Top, Bottom, Left };

enum class Fill : std::uint8_t { None, X, Y, Both };

struct PackOptions {
    Side side = Side::Top;
    Fill fill = Fill::None;
    // Whether the widget takes an equal part of the room left over once every
    // widget has its natural size and padding.
    bool expand = false;
    int padx = 0; // outer padding left and right
    int pady = 0; // outer padding above and below
};

// A packing layout: each widget, in the order of packing, is placed against
// one side of the space that is still free and takes the whole of that space
// across; within its slot a widget that does not fill keeps its natural size
// and is centred. Expanding widgets share the spare room in equal parts, each
// part added to their natural size. If the contents need more room than
// there is, the widgets packed last give it up first, each its padding
// before its own size.
class PackLayout : public QLayout {
    Q_OBJECT

public:
    explicit PackLayout(QWidget* parent = nullptr);
    ~PackLayout() override;

    void pack(QWidget* widget, const PackOptions& options);

    void addItem(QLayoutItem* item) override;
    QLayoutItem* itemAt(int index) const override;
    QLayoutItem* takeAt(int index) override;
    int count() const override;
    QSize sizeHint() const override;
    QSize minimumSize() const override;
    Qt::Orientations expandingDirections() const override;
    void setGeometry(const QRect& rect) override;

private:
    struct Entry {
        QLayoutItem* item{};
        PackOptions options;
    };

    // A widget's natural size with its padding, or nothing for a hidden one.
    static QSize padded_natural_size(const Entry& entry);
    int extra_room(qsizetype from, int cavity, Qt::Orientation axis,
                   const QList<QSize>& padded) const;

    QList<Entry> entries_;
};

} // namespace quorvane
