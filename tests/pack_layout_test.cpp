/*
 * Checks the positions, sizes and size hint that PackLayout computes for widgets packed one after
 * another against the sides of a container. The tests pack boxes of known natural size, lay them
 * out in a container of chosen size and compare the result with hand-worked numbers. Packing order
 * matters throughout, since each box gets its slot from the space that earlier ones left.
 */
#include "app/widgets/pack_layout.h"

#include <QWidget>

#include <gtest/gtest.h>

namespace quorvane {
namespace {

// A widget that asks for a given natural size.
class Box : public QWidget {
    Q_OBJECT

public:
    Box(QSize natural, QWidget* parent) : QWidget(parent), natural_(natural) {}
    QSize sizeHint() const override { return natural_; }

private:
    QSize natural_;
};

class Packing : public ::testing::Test {
protected:
    // The container is the box's parent and deletes it, so a test can use the returned pointer
    // until it ends.
    Box* pack(QSize natural, const PackOptions& options)
    {
        auto* box = new Box(natural, &container);
        layout->pack(box, options);
        return box;
    }

    // Qt holds back the resize event of a widget that is not shown, so resizing alone would not
    // place the boxes; the layout is given its rectangle directly.
    void arrange(QSize size)
    {
        container.resize(size);
        layout->setGeometry(QRect(QPoint(0, 0), size));
    }

    QWidget container;
    PackLayout* layout = new PackLayout(&container);
};

TEST_F(Packing, ExpandingWidgetsAddEqualPartsToTheirNaturalSizes)
{
    Box* narrow = pack({30, 10}, {.side = Side::Left, .fill = Fill::X, .expand = true, .padx = 5});
    Box* wide = pack({50, 10}, {.side = Side::Left, .fill = Fill::X, .expand = true, .padx = 5});
    arrange({200, 40});
    // 200 - (30 + 50) - 4 * 5 = 100 spare, 50 for each.
    EXPECT_EQ(narrow->geometry(), QRect(5, 15, 80, 10));
    // The first slot is 5 + 80 + 5 = 90 wide, so this box starts at 95 and ends 5 short of 200.
    EXPECT_EQ(wide->geometry(), QRect(95, 15, 100, 10));
    EXPECT_EQ(layout->sizeHint(), QSize(100, 10));
}

TEST_F(Packing, EachWidgetTakesAStripOfTheSpaceLeft)
{
    Box* top = pack({40, 10}, {.side = Side::Top, .pady = 5});
    Box* bottom = pack({60, 20}, {.side = Side::Bottom, .fill = Fill::X});
    Box* left = pack({30, 15}, {.side = Side::Left, .fill = Fill::Y});
    Box* rest = pack({10, 10}, {.side = Side::Top, .fill = Fill::Both, .expand = true});
    arrange({200, 100});
    EXPECT_EQ(top->geometry(), QRect(80, 5, 40, 10));     // centred across, not filled
    EXPECT_EQ(bottom->geometry(), QRect(0, 80, 200, 20)); // across the whole width
    EXPECT_EQ(left->geometry(), QRect(0, 20, 30, 60));    // the height left between
    EXPECT_EQ(rest->geometry(), QRect(30, 20, 170, 60));  // everything that remains
    // Stacked: 20 + 20 + max(15, 10); across: the widest row, 30 + 10 beside.
    EXPECT_EQ(layout->sizeHint(), QSize(60, 55));
}

TEST_F(Packing, TheWidgetsPackedLastGiveUpRoomFirst)
{
    Box* first = pack({50, 30}, {.side = Side::Top});
    Box* second = pack({50, 30}, {.side = Side::Top, .expand = true});
    Box* last = pack({50, 30}, {.side = Side::Bottom});
    arrange({50, 70});
    EXPECT_EQ(first->geometry().height(), 30);
    // Its expand option gains nothing here: the three ask for 90 in a height of 70, so there is no
    // spare room.
    EXPECT_EQ(second->geometry().height(), 30);
    EXPECT_EQ(last->geometry().height(), 10);
}

TEST_F(Packing, ASqueezedWidgetGivesUpItsPaddingBeforeItsSize)
{
    struct Case {
        int room; // the container's height
        int top;  // where the last widget stands
        int height;
    };
    // The first widget takes 30; the last asks for 20 with 10 above and
    // below, and stays centred in what is left of its slot.
    for (const Case& c : {Case{70, 40, 20}, Case{66, 38, 20}, Case{50, 30, 20}, Case{45, 30, 15}}) {
        SCOPED_TRACE(c.room);
        QWidget box;
        auto* layout = new PackLayout(&box);
        auto* first = new Box({50, 30}, &box);
        auto* last = new Box({50, 20}, &box);
        layout->pack(first, {.side = Side::Top});
        layout->pack(last, {.side = Side::Bottom, .pady = 10});
        box.resize(50, c.room);
        layout->setGeometry(QRect(0, 0, 50, c.room));
        EXPECT_EQ(first->geometry(), QRect(0, 0, 50, 30));
        // At 66 the slot is 36 high, which leaves (36 - 20) / 2 = 8 above the box and puts it at
        // 38; at 45 only 15 remain, less than the box itself.
        EXPECT_EQ(last->geometry(), QRect(0, c.top, 50, c.height));
    }
}

TEST_F(Packing, HiddenWidgetsTakeNoRoom)
{
    Box* hidden = pack({50, 30}, {.side = Side::Top});
    Box* shown = pack({50, 30}, {.side = Side::Top});
    container.show();
    hidden->hide();
    arrange({50, 70});
    // Were the hidden box counted, this one would start at 30 and the hint would be 60 high.
    EXPECT_EQ(shown->geometry().top(), 0);
    EXPECT_EQ(layout->sizeHint(), QSize(50, 30));
}

} // namespace
} // namespace quorvane

#include "pack_layout_test.moc"
