// The window on a phone's screen: which arrangement a screen calls for, the
// same widgets arranged for the hand, and the way back to the desktop's
// window, pixel for pixel where every widget stood.

#include "app/arrangement.h"
#include "app/baccarat_app.h"
#include "app/widgets/link_label.h"
#include "road/bead_canvas.h"
#include "window_test_support.h"

#include <algorithm>
#include <map>
#include <string>

#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>

#include <gtest/gtest.h>

namespace quorvane {
namespace {

struct ScreenCase {
    QSize screen;
    Arrangement arrangement = Arrangement::Desktop;
};

void PrintTo(const ScreenCase& c, std::ostream* os)
{
    *os << c.screen.width() << "x" << c.screen.height();
}

TEST(ArrangementFor, TheDesktopWindowWhileTheScreenShowsItAtNineTenthsOrMore)
{
    const ScreenCase cases[] = {
        {{800, 540}, Arrangement::Desktop},    {{1280, 800}, Arrangement::Desktop},
        {{760, 520}, Arrangement::Desktop},    {{720, 486}, Arrangement::Desktop},
        {{719, 540}, Arrangement::Landscape},  {{800, 485}, Arrangement::Landscape},
        {{1024, 400}, Arrangement::Landscape}, {{844, 390}, Arrangement::Landscape},
        {{640, 360}, Arrangement::Landscape},  {{600, 600}, Arrangement::Landscape},
        {{390, 844}, Arrangement::Portrait},   {{360, 640}, Arrangement::Portrait},
        {{700, 701}, Arrangement::Portrait},
    };
    for (const ScreenCase& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(c));
        EXPECT_EQ(arrangement_for(c.screen), c.arrangement);
        EXPECT_EQ(window_size_for(c.screen),
                  c.arrangement == Arrangement::Desktop ? QSize(800, 540) : c.screen);
    }
}

const char* const button_names[] = {"banker_button", "player_button", "undo_button",
                                    "clear_button"};

class OnAPhone : public ::testing::TestWithParam<ScreenCase> {
protected:
    void SetUp() override
    {
        app.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&app));
    }

    QRect in_window(const QWidget* widget) const
    {
        return {widget->mapTo(&app, QPoint(0, 0)), widget->size()};
    }

    QPushButton* button(std::size_t i) const
    {
        return app.findChild<QPushButton*>(QLatin1String(button_names[i]));
    }

    // Every widget in the window where it stands, in the window's pixels.
    std::map<const QWidget*, QRect> places() const
    {
        std::map<const QWidget*, QRect> all;
        for (const QWidget* widget : app.findChildren<QWidget*>()) {
            all[widget] = in_window(widget);
        }
        return all;
    }

    BaccaratApp app;
};

// What a person must be able to see and press at once, none of it cut by
// the window's edges and none over another: the roads with their
// scrollbars, the count groups, the buttons and the footer.
TEST_P(OnAPhone, TheSameWidgetsStandForTheHandAllInViewNoneOverAnother)
{
    const QList<QWidget*> widgets = app.findChildren<QWidget*>();
    test::enter(app, "BBBPPP");
    const QStringList texts = test::label_texts(app);

    app.fit_screen(GetParam().screen);
    test::settle();
    EXPECT_EQ(app.arrangement(), GetParam().arrangement);
    EXPECT_EQ(app.size(), GetParam().screen);
    // The very widgets, in their order, which is the order in which screen
    // readers meet them, and what they show.
    EXPECT_EQ(app.findChildren<QWidget*>(), widgets);
    EXPECT_EQ(test::label_texts(app), texts);

    const QRect window = app.rect();
    QList<QRect> parts;
    for (std::size_t area = 0; area < area_count; ++area) {
        SCOPED_TRACE(area);
        const QRect road = in_window(app.canvas_areas()[area].canvas);
        const QRect bar = in_window(app.canvas_areas()[area].hbar);
        EXPECT_TRUE(app.canvas_areas()[area].hbar->isVisible());
        EXPECT_EQ(bar.top(), in_window(app.canvas_areas()[area].canvas->viewport()).bottom() + 1);
        EXPECT_GE(road.height() - bar.height(), canvas_height);
        const QGroupBox* group = app.stats_frames()[area];
        for (const QLabel* label : app.stat_labels()[area]) {
            EXPECT_TRUE(group->contentsRect().contains(label->geometry()))
                << label->text().toStdString();
            EXPECT_GE(label->width(), label->sizeHint().width()) << label->text().toStdString();
        }
        parts << road << in_window(group);
    }
    QList<QRect> buttons;
    for (std::size_t i = 0; i < std::size(button_names); ++i) {
        const QRect rect = in_window(button(i));
        EXPECT_GE(rect.width(), 48) << button_names[i];
        EXPECT_GE(rect.height(), 48) << button_names[i];
        if (GetParam().arrangement == Arrangement::Portrait) {
            EXPECT_GE(rect.top(), window.height() / 2) << button_names[i];
        }
        for (const QRect& other : buttons) {
            const int apart = std::max({other.left() - rect.right(), rect.left() - other.right(),
                                        other.top() - rect.bottom(), rect.top() - other.bottom()});
            EXPECT_GE(apart - 1, 8) << button_names[i];
        }
        buttons << rect;
    }
    const QRect footer = in_window(app.link_label());
    EXPECT_GE(footer.width(), app.link_label()->sizeHint().width());
    parts << buttons << footer;
    for (qsizetype i = 0; i < parts.size(); ++i) {
        EXPECT_TRUE(window.contains(parts[i])) << "part " << i;
        for (qsizetype j = 0; j < i; ++j) {
            EXPECT_FALSE(parts[i].intersects(parts[j])) << "parts " << j << " and " << i;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Screens, OnAPhone,
                         ::testing::Values(ScreenCase{{360, 640}, Arrangement::Portrait},
                                           ScreenCase{{390, 844}, Arrangement::Portrait},
                                           ScreenCase{{640, 360}, Arrangement::Landscape},
                                           ScreenCase{{844, 340}, Arrangement::Landscape}),
                         [](const auto& info) {
                             return std::to_string(info.param.screen.width()) + "x" +
                                    std::to_string(info.param.screen.height());
                         });

class TurningThePhone : public OnAPhone {};

// Sixty hands make the first road 405 pixels long: longer than an upright
// phone's 390, shorter than its road held sideways; three hundred are longer
// than either.
TEST_F(TurningThePhone, EachRoadShowsItsNewestColumnAndARoadThatFitsItsStart)
{
    BeadCanvas& road = *app.canvas_areas()[0].canvas;
    const auto at_its_end = [&] {
        return road.view_left() == road.scroll_region().width() - road.viewport()->width();
    };
    test::enter(app, std::string(60, 'B'));
    app.fit_screen({390, 844});
    test::settle();
    EXPECT_TRUE(at_its_end()) << road.view_left();
    app.fit_screen({844, 390});
    test::settle();
    EXPECT_EQ(road.view_left(), 0) << "the road fits";
    app.fit_screen({390, 844});
    test::settle();
    EXPECT_TRUE(at_its_end()) << road.view_left();

    test::enter(app, std::string(240, 'B'));
    app.canvas_areas()[0].hbar->setValue(0); // scrolled back by hand
    app.fit_screen({844, 390});
    test::settle();
    EXPECT_TRUE(at_its_end()) << road.view_left();
    EXPECT_EQ(app.results().size(), 300U);
}

TEST_F(TurningThePhone, BackOnTheDesktopEveryWidgetStandsWhereItStood)
{
    const std::map<const QWidget*, QRect> desktop = places();
    test::enter(app, "BPB");
    for (const QSize screen : {QSize(390, 844), QSize(844, 390), QSize(1280, 800)}) {
        app.fit_screen(screen);
        test::settle();
    }
    EXPECT_EQ(app.arrangement(), Arrangement::Desktop);
    EXPECT_EQ(app.size(), QSize(800, 540));
    EXPECT_EQ(app.minimumSize(), QSize(800, 540));
    EXPECT_EQ(app.maximumSize(), QSize(800, 540));
    // Counts of one digit, as at the start, give the groups their first widths.
    app.clear_results();
    test::settle();
    EXPECT_EQ(places(), desktop);
    EXPECT_EQ(app.link_label()->font(), QApplication::font());
}

} // namespace
} // namespace quorvane
