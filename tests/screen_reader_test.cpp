#include "app/baccarat_app.h"
#include "app/widgets/link_label.h"
#include "road/bead_canvas.h"
#include "window_test_support.h"

#include <QAbstractButton>
#include <QAbstractSlider>
#include <QAccessible>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

namespace quorvane {
namespace {

// What a screen reader gets from the widget through Qt's accessibility layer.
QString spoken(QObject* object, QAccessible::Text what)
{
    QAccessibleInterface* face = QAccessible::queryAccessibleInterface(object);
    return face != nullptr ? face->text(what) : QStringLiteral("<no accessible interface>");
}

QString name_of(QObject* object)
{
    return spoken(object, QAccessible::Name);
}

QString description_of(QObject* object)
{
    return spoken(object, QAccessible::Description);
}

class ScreenReaderText : public ::testing::Test {
protected:
    void enter(std::string_view codes) { test::enter(window, codes); }

    QWidget* road(std::size_t area) const { return window.canvas_areas()[area].canvas; }

    BaccaratApp window;
};

TEST_F(ScreenReaderText, ButtonsKeepTheirCaptionAsNameAndSayWhatTheyDo)
{
    // A button is read by its caption, and its description says more than
    // the caption: each its own, and the two that enter a result name the
    // side they enter.
    const QList<QPushButton*> buttons = window.findChildren<QPushButton*>();
    ASSERT_EQ(buttons.size(), 4);
    QStringList descriptions;
    for (QPushButton* button : buttons) {
        SCOPED_TRACE(button->text().toStdString());
        EXPECT_FALSE(button->text().isEmpty());
        EXPECT_EQ(name_of(button), button->text());
        EXPECT_EQ(QAccessible::queryAccessibleInterface(button)->role(), QAccessible::Button);
        const QString description = description_of(button);
        EXPECT_GT(description.size(), button->text().size());
        EXPECT_FALSE(descriptions.contains(description));
        descriptions << description;
    }
    for (const char* name : {"banker_button", "player_button"}) {
        auto* button = window.findChild<QPushButton*>(QLatin1String(name));
        ASSERT_NE(button, nullptr);
        EXPECT_TRUE(description_of(button).contains(button->text())) << name;
    }
}

TEST_F(ScreenReaderText, EachRoadNamesItsAreaAndHowManyResultsItShows)
{
    const QString reading = QStringLiteral("红珠为庄，蓝珠为闲，每列三颗，自上而下、从左到右排列");
    for (std::size_t area = 0; area < area_count; ++area) {
        SCOPED_TRACE(area);
        EXPECT_EQ(name_of(road(area)),
                  QStringLiteral("区域 %1 珠盘路，显示 0 个结果").arg(area + 1));
        EXPECT_EQ(description_of(road(area)), reading);
    }

    enter("BPBBP");
    EXPECT_EQ(name_of(road(0)), QStringLiteral("区域 1 珠盘路，显示 5 个结果"));
    EXPECT_EQ(name_of(road(1)), QStringLiteral("区域 2 珠盘路，显示 4 个结果"));
    EXPECT_EQ(name_of(road(2)), QStringLiteral("区域 3 珠盘路，显示 3 个结果"));
    for (std::size_t area = 0; area < area_count; ++area) {
        EXPECT_EQ(description_of(road(area)), reading + QStringLiteral("；最新一局为闲"));
    }

    window.undo_result();
    EXPECT_EQ(name_of(road(0)), QStringLiteral("区域 1 珠盘路，显示 4 个结果"));
    EXPECT_EQ(name_of(road(2)), QStringLiteral("区域 3 珠盘路，显示 2 个结果"));
    EXPECT_EQ(description_of(road(2)), reading + QStringLiteral("；最新一局为庄"));
}

TEST_F(ScreenReaderText, ARoadShorterThanItsOffsetShowsNoResults)
{
    // Area 3 starts at the third entry: with two entries it shows none, and
    // its newest bead is not the record's newest entry.
    enter("BP");
    EXPECT_EQ(name_of(road(0)), QStringLiteral("区域 1 珠盘路，显示 2 个结果"));
    EXPECT_EQ(name_of(road(1)), QStringLiteral("区域 2 珠盘路，显示 1 个结果"));
    EXPECT_EQ(name_of(road(2)), QStringLiteral("区域 3 珠盘路，显示 0 个结果"));
    EXPECT_FALSE(description_of(road(2)).contains(QStringLiteral("最新")));
}

TEST_F(ScreenReaderText, ClearingResetsEveryRoadName)
{
    enter("BBBBPPPP");
    ASSERT_EQ(name_of(road(0)), QStringLiteral("区域 1 珠盘路，显示 8 个结果"));
    window.clear_results();
    for (std::size_t area = 0; area < area_count; ++area) {
        EXPECT_EQ(name_of(road(area)),
                  QStringLiteral("区域 %1 珠盘路，显示 0 个结果").arg(area + 1));
        EXPECT_FALSE(description_of(road(area)).contains(QStringLiteral("最新")));
    }
}

// Three scrollbars, three groups: each is told apart from the others of its
// kind by the number of its area, in its name and in its description.
TEST_F(ScreenReaderText, ScrollbarsAndStatisticsGroupsNameTheirArea)
{
    QStringList names;
    for (std::size_t area = 0; area < area_count; ++area) {
        SCOPED_TRACE(area);
        const QString number = QStringLiteral("区域 %1").arg(area + 1);
        QScrollBar* hbar = window.canvas_areas()[area].hbar;
        QGroupBox* group = window.stats_frames()[area];
        EXPECT_EQ(name_of(group), group->title());
        for (QWidget* widget : {static_cast<QWidget*>(hbar), static_cast<QWidget*>(group)}) {
            EXPECT_TRUE(name_of(widget).contains(number)) << name_of(widget).toStdString();
            EXPECT_TRUE(description_of(widget).contains(number));
            EXPECT_NE(description_of(widget), name_of(widget));
            EXPECT_FALSE(names.contains(name_of(widget)));
            names << name_of(widget);
        }
    }
}

// A screen reader meets each group's counts as eight static texts of the
// group, in catalogue order.
QAccessibleInterface* count_label(QGroupBox* group, int s)
{
    QAccessibleInterface* face = QAccessible::queryAccessibleInterface(group);
    return face != nullptr ? face->child(s) : nullptr;
}

TEST_F(ScreenReaderText, CountLabelsReadTheirCurrentCountAndSpellTheShape)
{
    // Shown, so that each label has its place on the screen.
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    for (std::size_t area = 0; area < area_count; ++area) {
        SCOPED_TRACE(area);
        QAccessibleInterface* group =
            QAccessible::queryAccessibleInterface(window.stats_frames()[area]);
        ASSERT_EQ(group->childCount(), static_cast<int>(catalogue_size));
        for (int s = 0; s < group->childCount(); ++s) {
            QAccessibleInterface* label = group->child(s);
            ASSERT_NE(label, nullptr);
            EXPECT_EQ(label->role(), QAccessible::StaticText);
            EXPECT_EQ(label->text(QAccessible::Name),
                      QString::fromLatin1(shape_catalogue.at(s)) + QStringLiteral(": 0"));
            EXPECT_EQ(label->parent(), group);
            EXPECT_EQ(group->indexOfChild(label), s);
            // The label itself, where it stands on the screen.
            const QLabel* shown = window.stat_labels()[area][s];
            EXPECT_EQ(label->object(), shown);
            EXPECT_EQ(label->rect(), QRect(shown->mapToGlobal(QPoint(0, 0)), shown->size()));
        }
    }
    // A label's description names its area and spells its shape, both in
    // its letters and as a listener hears it (庄 for B, 闲 for P).
    for (std::size_t area = 0; area < area_count; ++area) {
        for (std::size_t s = 0; s < catalogue_size; ++s) {
            const QString shape = QString::fromLatin1(shape_catalogue.at(s));
            QString heard = shape;
            heard.replace(QLatin1Char('B'), QStringLiteral("庄"))
                .replace(QLatin1Char('P'), QStringLiteral("闲"));
            const QString description =
                count_label(window.stats_frames()[area], static_cast<int>(s))
                    ->text(QAccessible::Description);
            SCOPED_TRACE(description.toStdString());
            EXPECT_TRUE(description.contains(QStringLiteral("区域 %1").arg(area + 1)));
            EXPECT_TRUE(description.contains(shape));
            EXPECT_TRUE(description.contains(heard));
        }
    }
    QAccessibleInterface* bbb = count_label(window.stats_frames()[0], 0);

    // Two complete columns of area 1, neither of them BBB.
    enter("PPPBPB");
    EXPECT_EQ(bbb->text(QAccessible::Name), QStringLiteral("BBB: 2"));
}

TEST_F(ScreenReaderText, FooterSaysItOpensTheMakersWebsite)
{
    // Named after the maker, as its text is, and described with the
    // address that it opens.
    EXPECT_TRUE(name_of(window.link_label()).contains(QStringLiteral("VANTOLIX")));
    EXPECT_TRUE(window.link_label()->text().startsWith(QStringLiteral("VANTOLIX")));
    EXPECT_TRUE(description_of(window.link_label()).endsWith(QLatin1String(maker_address)));
}

TEST_F(ScreenReaderText, WindowIsNamedByItsTitleAndDescribed)
{
    // A screen reader meets the window once it is on the screen, which is
    // when Qt gives a window its title as its name (before, some versions
    // leave the name empty).
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    EXPECT_FALSE(window.windowTitle().isEmpty());
    EXPECT_EQ(name_of(&window), window.windowTitle());
    EXPECT_FALSE(description_of(&window).isEmpty());
}

TEST_F(ScreenReaderText, FooterIsALinkWhosePressActionPressesIt)
{
    QAccessibleInterface* face = QAccessible::queryAccessibleInterface(window.link_label());
    ASSERT_NE(face, nullptr);
    EXPECT_EQ(face->role(), QAccessible::Link);
    EXPECT_TRUE(face->state().focusable);
    QAccessibleActionInterface* actions = face->actionInterface();
    ASSERT_NE(actions, nullptr);
    ASSERT_TRUE(actions->actionNames().contains(QAccessibleActionInterface::pressAction()));
    // The press opens the site: the desktop's launcher is not to be called.
    const test::BrowserLaunches launches;
    QSignalSpy pressed(window.link_label(), &LinkLabel::pressed);
    actions->doAction(QAccessibleActionInterface::pressAction());
    EXPECT_EQ(pressed.count(), 1);
    EXPECT_EQ(launches.opened().size(), 1);
}

// A screen reader announces a window for the roles Window and Border alike:
// only the window itself may carry one.
TEST_F(ScreenReaderText, OnlyTheWindowIsAWindow)
{
    EXPECT_EQ(QAccessible::queryAccessibleInterface(&window)->role(), QAccessible::Window);
    for (QWidget* widget : window.findChildren<QWidget*>()) {
        const QAccessibleInterface* face = QAccessible::queryAccessibleInterface(widget);
        ASSERT_NE(face, nullptr);
        SCOPED_TRACE(widget->metaObject()->className());
        EXPECT_NE(face->role(), QAccessible::Window);
        EXPECT_NE(face->role(), QAccessible::Border);
    }
}

// Whatever control or display region the window gains, it must not reach a
// screen reader nameless or unexplained. What the window never shows, such
// as the roads' vertical scrollbars, which are always off, reaches none.
TEST_F(ScreenReaderText, NoControlOrRegionIsLeftWithoutNameOrDescription)
{
    enter("BPB");
    window.show();
    int checked = 0;
    for (QWidget* widget : window.findChildren<QWidget*>()) {
        if (!widget->isVisible()) {
            continue;
        }
        const bool control = qobject_cast<QAbstractButton*>(widget) != nullptr ||
                             qobject_cast<QAbstractSlider*>(widget) != nullptr;
        const bool region = qobject_cast<BeadCanvas*>(widget) != nullptr ||
                            qobject_cast<QGroupBox*>(widget) != nullptr ||
                            qobject_cast<QLabel*>(widget) != nullptr;
        if (!control && !region) {
            continue;
        }
        SCOPED_TRACE(widget->metaObject()->className());
        EXPECT_FALSE(name_of(widget).isEmpty());
        EXPECT_FALSE(description_of(widget).isEmpty());
        ++checked;
        if (auto* group = qobject_cast<QGroupBox*>(widget)) {
            QAccessibleInterface* face = QAccessible::queryAccessibleInterface(group);
            for (int i = 0; i < face->childCount(); ++i) {
                EXPECT_FALSE(face->child(i)->text(QAccessible::Name).isEmpty());
                EXPECT_FALSE(face->child(i)->text(QAccessible::Description).isEmpty());
                ++checked;
            }
        }
    }
    // 4 buttons, 3 roads with their scrollbars, 3 groups of 8 labels, the footer.
    EXPECT_GE(checked, 4 + 3 * 2 + 3 * (1 + 8) + 1);
}

} // namespace
} // namespace quorvane
