#include "app/widgets/pack_layout.h"

#include <algorithm>

#include <QWidget>

namespace quorvane {

namespace {

bool stacks_vertically(Side side)
{
    return side == Side::Top || side == Side::Bottom;
}

bool fills_x(Fill fill)
{
    return fill == Fill::X || fill == Fill::Both;
}

bool fills_y(Fill fill)
{
    return fill == Fill::Y || fill == Fill::Both;
}

// Puts the item at `placed`. The packer alone decides a widget's size,
// whatever its size policy. A widget left in place is left alone: setting
// even the same geometry makes Qt work out again what it covers.
void place(QLayoutItem& item, const QRect& placed)
{
    if (QWidget* widget = item.widget()) {
        if (widget->geometry() != placed) {
            widget->setGeometry(placed);
        }
    } else {
        item.setGeometry(placed);
    }
}

} // namespace

PackLayout::PackLayout(QWidget* parent) : QLayout(parent)
{
    setContentsMargins(0, 0, 0, 0);
    setSpacing(0);
}

PackLayout::~PackLayout()
{
    for (const Entry& entry : entries_) {
        delete entry.item;
    }
}

void PackLayout::pack(QWidget* widget, const PackOptions& options)
{
    addChildWidget(widget);
    entries_.append({new QWidgetItem(widget), options});
    invalidate();
}

void PackLayout::addItem(QLayoutItem* item)
{
    entries_.append({item, PackOptions{}});
    invalidate();
}

QLayoutItem* PackLayout::itemAt(int index) const
{
    return index >= 0 && index < entries_.size() ? entries_[index].item : nullptr;
}

QLayoutItem* PackLayout::takeAt(int index)
{
    if (index < 0 || index >= entries_.size()) {
        return nullptr;
    }
    QLayoutItem* item = entries_.takeAt(index).item;
    invalidate();
    return item;
}

int PackLayout::count() const
{
    return static_cast<int>(entries_.size());
}

QSize PackLayout::padded_natural_size(const Entry& entry)
{
    if (entry.item->isEmpty()) {
        return {0, 0};
    }
    return entry.item->sizeHint() + QSize(2 * entry.options.padx, 2 * entry.options.pady);
}

QSize PackLayout::sizeHint() const
{
    // Widgets stacked top to bottom add their heights and need the widest
    // of them plus whatever stands beside them; likewise across.
    int used_width = 0;
    int used_height = 0;
    int max_width = 0;
    int max_height = 0;
    for (const Entry& entry : entries_) {
        const QSize natural = padded_natural_size(entry);
        if (stacks_vertically(entry.options.side)) {
            max_width = std::max(max_width, used_width + natural.width());
            used_height += natural.height();
        } else {
            max_height = std::max(max_height, used_height + natural.height());
            used_width += natural.width();
        }
    }
    const QMargins margins = contentsMargins();
    return QSize(std::max(max_width, used_width), std::max(max_height, used_height)) +
           QSize(margins.left() + margins.right(), margins.top() + margins.bottom());
}

QSize PackLayout::minimumSize() const
{
    // Packed widgets give up room rather than force their container larger.
    return {0, 0};
}

Qt::Orientations PackLayout::expandingDirections() const
{
    Qt::Orientations directions;
    for (const Entry& entry : entries_) {
        if (entry.options.expand) {
            directions |= stacks_vertically(entry.options.side) ? Qt::Vertical : Qt::Horizontal;
        }
    }
    return directions;
}

// The part of the spare room along `axis` that the expanding widget at `from`
// gets: the room left once it and every widget after it have their natural
// sizes (`padded`, one per entry), shared among the expanding ones that stack
// along that axis, and no more than a widget packed across them leaves.
int PackLayout::extra_room(qsizetype from, int cavity, Qt::Orientation axis,
                           const QList<QSize>& padded) const
{
    const bool vertical = axis == Qt::Vertical;
    int least = cavity;
    int expanding = 0;
    for (qsizetype i = from; i < entries_.size(); ++i) {
        const Entry& entry = entries_[i];
        const int size = vertical ? padded[i].height() : padded[i].width();
        if (stacks_vertically(entry.options.side) == vertical) {
            cavity -= size;
            if (entry.options.expand) {
                ++expanding;
            }
        } else if (expanding > 0) {
            least = std::min(least, (cavity - size) / expanding);
        }
    }
    if (expanding > 0) {
        least = std::min(least, cavity / expanding);
    }
    return std::max(0, least);
}

void PackLayout::setGeometry(const QRect& rect)
{
    QLayout::setGeometry(rect);
    QRect cavity = contentsRect();

    // Each widget's natural size is asked once; the expansion of every
    // expanding widget reads those of the widgets after it.
    QList<QSize> padded_sizes;
    padded_sizes.reserve(entries_.size());
    for (const Entry& entry : entries_) {
        padded_sizes.append(padded_natural_size(entry));
    }

    for (qsizetype i = 0; i < entries_.size(); ++i) {
        const Entry& entry = entries_[i];
        if (entry.item->isEmpty()) {
            continue;
        }
        const PackOptions& o = entry.options;
        const QSize padded = padded_sizes[i];

        // The slot: a strip across the free space, against its side.
        QRect slot;
        if (stacks_vertically(o.side)) {
            int height =
                padded.height() +
                (o.expand ? extra_room(i, cavity.height(), Qt::Vertical, padded_sizes) : 0);
            height = std::min(height, cavity.height());
            if (o.side == Side::Top) {
                slot = QRect(cavity.left(), cavity.top(), cavity.width(), height);
                cavity.setTop(cavity.top() + height);
            } else {
                slot = QRect(cavity.left(), cavity.bottom() + 1 - height, cavity.width(), height);
                cavity.setBottom(cavity.bottom() - height);
            }
        } else {
            int width =
                padded.width() +
                (o.expand ? extra_room(i, cavity.width(), Qt::Horizontal, padded_sizes) : 0);
            width = std::min(width, cavity.width());
            slot = QRect(cavity.left(), cavity.top(), width, cavity.height());
            cavity.setLeft(cavity.left() + width);
        }

        // The widget within its slot, inside the padding. A slot too small
        // for the widget and its padding takes from the padding first, so
        // that a widget keeps its natural size, and a text all of its lines,
        // for as long as it can.
        const QSize natural = padded - QSize(2 * o.padx, 2 * o.pady);
        const int padx = std::clamp((slot.width() - natural.width()) / 2, 0, o.padx);
        const int pady = std::clamp((slot.height() - natural.height()) / 2, 0, o.pady);
        const int room_width = std::max(0, slot.width() - 2 * padx);
        const int room_height = std::max(0, slot.height() - 2 * pady);
        const int width = fills_x(o.fill) ? room_width : std::min(natural.width(), room_width);
        const int height = fills_y(o.fill) ? room_height : std::min(natural.height(), room_height);
        const QRect placed(slot.left() + padx + (room_width - width) / 2,
                           slot.top() + pady + (room_height - height) / 2, width, height);
        place(*entry.item, placed);
    }
}

} // namespace quorvane
