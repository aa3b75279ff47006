// One row of counts: its size from the font, what a new text repaints and
// relayouts, and what a screen reader meets.

#include "app/widgets/counts_group.h"
#include "app/widgets/counts_row.h"
#include "app/widgets/pack_layout.h"

#include <vector>

#include <QAccessible>
#include <QCoreApplication>
#include <QFontMetrics>
#include <QPaintEvent>
#include <QTest>

#include <gtest/gtest.h>

namespace quorvane {
namespace {

// Clear pixels on each side of a text, so two neighbouring texts stand 20 apart.
constexpr int padding = 10;

const QStringList start_texts{QStringLiteral("BBB: 0"), QStringLiteral("BBP: 0"),
                              QStringLiteral("BPB: 0")};
const QStringList descriptions{QStringLiteral("first"), QStringLiteral("second"),
                               QStringLiteral("third")};

// Writes down the region of every paint and every request for a new layout
// that reaches the widget it watches.
class EventLog : public QObject {
    Q_OBJECT

public:
    std::vector<QRegion> paints;
    int layout_requests = 0;

protected:
    // Sees each event before the watched widget does. The base class returns false, so the event
    // still reaches the widget and recording it does not alter painting or layout.
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Paint) {
            paints.push_back(static_cast<QPaintEvent*>(event)->region());
        } else if (event->type() == QEvent::LayoutRequest) {
            ++layout_requests;
        }
        return QObject::eventFilter(watched, event);
    }
};

// The row in a group box in a window, as the main window holds it.
class Row : public ::testing::Test {
protected:
    // Lets the first layout and paints finish before the logs are attached, so that each test
    // starts with empty logs and sees only what its own change causes. The window owns the group
    // and the group owns the row; both layouts belong to the widgets they were created with.
    void SetUp() override
    {
        window.resize(600, 100);
        group = new CountsGroup(QStringLiteral("Counts"), &window);
        (new PackLayout(&window))->pack(group, {.side = Side::Top});
        row = new CountsRow(start_texts, descriptions, QFont(QStringLiteral("Arial"), 10), padding,
                            group);
        (new PackLayout(group))->pack(row, {.side = Side::Left});
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
        settle();
        row->installEventFilter(&log);
        group->installEventFilter(&group_log);
    }

    // Handling one event can post another: a layout request resizes a widget, which then needs
    // painting. Several rounds let such a chain run out before a test looks at sizes or logs.
    static void settle()
    {
        for (int round = 0; round < 3; ++round) {
            QCoreApplication::sendPostedEvents();
            QCoreApplication::processEvents();
        }
    }

    // The slot's text with its padding.
    QRect slot_rect(int slot) const
    {
        // Widened sideways only, because the padding lies left and right of the text. Neighbouring
        // slots touch but do not overlap.
        return row->text_rect(slot).adjusted(-padding, 0, padding, 0);
    }

    QWidget window;
    CountsGroup* group = nullptr;
    CountsRow* row = nullptr;
    EventLog log;
    EventLog group_log;
};

TEST_F(Row, IsAsWideAsItsTextsWithTheirPaddingAndOneLineHigh)
{
    const QFontMetrics metrics(row->font());
    // Left edge of the current slot, padding included. The second text, for example, starts at the
    // first text's width plus 30: 20 for the first slot's padding and 10 for its own. After the
    // loop x is the width of the whole row.
    int x = 0;
    for (int s = 0; s < row->slot_count(); ++s) {
        EXPECT_EQ(
            row->text_rect(s),
            QRect(x + padding, 0, metrics.horizontalAdvance(start_texts[s]), metrics.height()))
            << "slot " << s;
        x += metrics.horizontalAdvance(start_texts[s]) + 2 * padding;
    }
    EXPECT_EQ(row->sizeHint(), QSize(x, metrics.height()));
    EXPECT_EQ(row->size(), row->sizeHint());
}

// Relies on 7 being as wide as 0 in the row's font; the unchanged text_rect confirms it. With the
// width unchanged, the group must get no request for a new layout.
TEST_F(Row, ANewTextOfTheSameWidthRepaintsItsSlotAlone)
{
    const QRect before = row->text_rect(1);
    row->set_text(1, QStringLiteral("BBP: 7"));
    settle();
    EXPECT_EQ(row->text(1), QStringLiteral("BBP: 7"));
    EXPECT_EQ(row->text_rect(1), before);
    EXPECT_EQ(group_log.layout_requests, 0);
    // Without this check the loop below would pass even if nothing had been repainted.
    ASSERT_FALSE(log.paints.empty());
    for (const QRegion& painted : log.paints) {
        EXPECT_TRUE(slot_rect(1).contains(painted.boundingRect())) << "painted more than slot 1";
        EXPECT_FALSE(painted.intersects(slot_rect(0)));
        EXPECT_FALSE(painted.intersects(slot_rect(2)));
    }
}

TEST_F(Row, TheSameTextAgainChangesNothing)
{
    row->set_text(2, start_texts[2]);
    settle();
    // Both logs have to stay empty, since a repaint could reach the group as well as the row.
    EXPECT_TRUE(log.paints.empty());
    EXPECT_TRUE(group_log.paints.empty());
    EXPECT_EQ(group_log.layout_requests, 0);
}

TEST_F(Row, AWiderTextMovesTheSlotsAfterItAndWidensTheRow)
{
    const QSize before = row->sizeHint();
    const int third_left = row->text_rect(2).left();
    const QString wider = QStringLiteral("BBP: 10");
    // The expected shift is measured with the row's own font rather than written as a number, so
    // the test holds whichever font stands in for Arial.
    const int growth = QFontMetrics(row->font()).horizontalAdvance(wider) -
                       QFontMetrics(row->font()).horizontalAdvance(start_texts[1]);
    row->set_text(1, wider);
    settle();
    EXPECT_EQ(row->text_rect(2).left(), third_left + growth);
    EXPECT_EQ(row->sizeHint(), before + QSize(growth, 0));
    EXPECT_EQ(row->size(), row->sizeHint()) << "the group's layout gave it the new width";
    // At least one request is enough; how many arrive before the layout settles is left open.
    EXPECT_GE(group_log.layout_requests, 1);
}

TEST_F(Row, FollowsAChangeOfFont)
{
    row->setFont(QFont(QStringLiteral("Arial"), 20));
    settle();
    // Taken from the row after the change, so the expected sizes are those of the new font. The
    // width and height must follow without any call to set_text().
    const QFontMetrics metrics(row->font());
    EXPECT_EQ(row->text_rect(0).width(), metrics.horizontalAdvance(start_texts[0]));
    EXPECT_EQ(row->height(), metrics.height());
    EXPECT_EQ(row->width(), row->sizeHint().width());
}

TEST_F(Row, AScreenReaderMeetsEachSlotAsAStaticTextOfTheGroup)
{
    QAccessibleInterface* group_face = QAccessible::queryAccessibleInterface(group);
    EXPECT_EQ(group_face->role(), QAccessible::Grouping);
    // The slots are direct children of the group: the row between them in the widget tree does not
    // appear as a level of its own.
    ASSERT_EQ(group_face->childCount(), row->slot_count());
    for (int s = 0; s < row->slot_count(); ++s) {
        QAccessibleInterface* slot = group_face->child(s);
        ASSERT_NE(slot, nullptr);
        EXPECT_EQ(slot->role(), QAccessible::StaticText);
        EXPECT_EQ(slot->text(QAccessible::Name), start_texts[s]);
        EXPECT_EQ(slot->text(QAccessible::Description), descriptions[s]);
        // Parent and child are compared as pointers, so asking for the same slot again must give
        // the same interface object.
        EXPECT_EQ(slot->parent(), group_face);
        EXPECT_EQ(group_face->indexOfChild(slot), s);
        // Both rect() and childAt() use screen coordinates, so the centre needs no mapping.
        const QPoint centre = slot->rect().center();
        EXPECT_EQ(group_face->childAt(centre.x(), centre.y()), slot);
    }
    // The name follows the text; whether screen readers hear of the change
    // is up to the platform's bridge, and tried by the AT-SPI test.
    row->set_text(2, QStringLiteral("BPB: 12"));
    // Read without settle() in between: the name must be current as soon as set_text() returns.
    EXPECT_EQ(group_face->child(2)->text(QAccessible::Name), QStringLiteral("BPB: 12"));
}

} // namespace
} // namespace quorvane

#include "counts_row_test.moc"
