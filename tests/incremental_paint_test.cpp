// The window as it stands on the screen, built up from the partial repaints
// that each change asks for, against the same window painted whole. A seeded
// run of presses, take-backs, clears and scrollbar moves compares the two,
// pixel for pixel, after every step: any part of the window that a change
// leaves stale, or that a partial repaint draws differently from a full one,
// shows up as a difference.
//
// The suite runs at the screen's own pixel ratio, and again in processes of
// its own with QT_SCALE_FACTOR set, as on high-density screens.

#include "app/baccarat_app.h"
#include "road/bead_canvas.h"
#include "window_test_support.h"

#include <array>
#include <cstdint>
#include <random>
#include <sstream>
#include <string>

#include <QBackingStore>
#include <QImage>
#include <QPalette>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>

#include <gtest/gtest.h>

namespace quorvane {
namespace {

// What the window system shows of the window: on the offscreen platform,
// the image that the window's backing store holds, in device pixels, which
// only the partial repaints have drawn. (Its screen grab gives no more than
// the window's size in logical pixels.)
QImage on_screen(QWidget& window)
{
    QPaintDevice* surface = window.backingStore()->paintDevice();
    if (surface->devType() != QInternal::Image) {
        return {};
    }
    return static_cast<QImage*>(surface)->convertToFormat(QImage::Format_RGB32);
}

QImage painted_whole(QWidget& window)
{
    return window.grab().toImage().convertToFormat(QImage::Format_RGB32);
}

// Where two images of one size differ: the number of pixels and the
// rectangle around them, or nothing when they are equal.
std::string difference(const QImage& shown, const QImage& whole)
{
    if (shown.size() != whole.size()) {
        std::ostringstream text;
        text << "sizes " << shown.width() << "x" << shown.height() << " and " << whole.width()
             << "x" << whole.height();
        return text.str();
    }
    if (shown == whole) {
        return {};
    }
    int pixels = 0;
    QRect around;
    for (int y = 0; y < shown.height(); ++y) {
        for (int x = 0; x < shown.width(); ++x) {
            if (shown.pixel(x, y) != whole.pixel(x, y)) {
                ++pixels;
                around |= QRect(x, y, 1, 1);
            }
        }
    }
    std::ostringstream text;
    text << pixels << " pixels differ within " << around.width() << "x" << around.height() << "+"
         << around.x() << "+" << around.y();
    return text.str();
}

// The pixel ratio that QT_SCALE_FACTOR asks for, 1 without it.
qreal asked_pixel_ratio()
{
    bool ok = false;
    const double factor = qEnvironmentVariable("QT_SCALE_FACTOR").toDouble(&ok);
    return ok ? factor : 1.0;
}

// The main window, able to take a long record at once, as a long session
// leaves it.
class LongSessionWindow : public BaccaratApp {
    Q_OBJECT

public:
    // Puts `entries` seeded results in place of the record, then refreshes
    // once.
    void fill(std::size_t entries, unsigned seed = 7)
    {
        std::mt19937 generator(seed);
        std::bernoulli_distribution player(0.5);
        record_to_fill().clear();
        for (std::size_t i = 0; i < entries; ++i) {
            record_to_fill().append(player(generator) ? Result::Player : Result::Banker);
        }
        update_all();
    }

    // Takes back the newest entry and enters the other result in its place,
    // with one refresh for both.
    void replace_newest()
    {
        const Result newest = results().all().back();
        record_to_fill().take_back();
        record_to_fill().append(newest == Result::Banker ? Result::Player : Result::Banker);
        update_all();
    }
};

enum Step : std::uint8_t { Banker, Player, Undo, Clear, ScrollClick, Drag };
const std::array<const char*, 6> step_names{
    "庄", "闲", "回退", "清空", "scrollbar click", "scrollbar drag"};

class IncrementalPaint : public ::testing::Test {
protected:
    void SetUp() override
    {
        app.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&app));
        ASSERT_EQ(app.devicePixelRatio(), asked_pixel_ratio());
        test::settle();
        ASSERT_EQ(difference(on_screen(app), painted_whole(app)), "") << "at start-up";
        buttons = {app.findChild<QPushButton*>(QStringLiteral("banker_button")),
                   app.findChild<QPushButton*>(QStringLiteral("player_button")),
                   app.findChild<QPushButton*>(QStringLiteral("undo_button")),
                   app.findChild<QPushButton*>(QStringLiteral("clear_button"))};
        for (const QPushButton* button : buttons) {
            ASSERT_NE(button, nullptr);
        }
    }

    // Takes `steps` seeded steps, drawn with the given weights in the order
    // of Step, and compares the screen with a whole repaint after each.
    void run(int steps, std::initializer_list<double> weights)
    {
        std::mt19937 generator(2024);
        std::discrete_distribution<int> next_step(weights);
        std::uniform_int_distribution<std::size_t> any_road(0, area_count - 1);
        std::uniform_int_distribution<int> any_fraction(0, 100);
        for (int i = 1; i <= steps; ++i) {
            const auto step = static_cast<Step>(next_step(generator));
            QScrollBar& bar = *app.canvas_areas()[any_road(generator)].hbar;
            const int x = bar.width() * any_fraction(generator) / 100;
            const QPoint middle(x, bar.height() / 2);
            switch (step) {
            case Banker:
            case Player:
            case Undo:
            case Clear:
                QTest::mouseClick(buttons.at(step), Qt::LeftButton);
                break;
            case ScrollClick:
                QTest::mouseClick(&bar, Qt::LeftButton, {}, middle);
                break;
            case Drag:
                QTest::mousePress(&bar, Qt::LeftButton, {}, middle);
                QTest::mouseMove(&bar, QPoint(bar.width() / 2, middle.y()));
                QTest::mouseRelease(&bar, Qt::LeftButton, {}, QPoint(bar.width() / 2, middle.y()));
                break;
            }
            test::settle();
            ASSERT_EQ(difference(on_screen(app), painted_whole(app)), "")
                << "after step " << i << " (" << step_names.at(step) << "), "
                << app.results().size() << " entries";
            scrolled_road = scrolled_road || app.canvas_areas()[0].canvas->view_left() > 0;
        }
    }

    LongSessionWindow app;
    std::array<QPushButton*, 4> buttons{};
    bool scrolled_road = false;
};

TEST_F(IncrementalPaint, MatchesAWholeRepaintAfterEveryStep)
{
    // Mostly entries, so that the roads outgrow their width and the counts
    // gain digits; now and then a take-back, a clear or a scrollbar move.
    run(400, {40, 40, 10, 1, 6, 3});
    // The run went where partial repaints matter most: a road that scrolls.
    EXPECT_TRUE(scrolled_road);
}

TEST_F(IncrementalPaint, ShowsNewColoursAlsoInTextsShownBefore)
{
    // The same steps before and after the change of colours, so that the
    // counts come back to texts that they showed in the old colours.
    run(60, {40, 40, 20, 0, 0, 0});
    QPalette palette = app.palette();
    palette.setColor(QPalette::WindowText, Qt::darkGreen);
    palette.setColor(QPalette::Window, QColor(250, 240, 200));
    app.setPalette(palette);
    test::settle();
    ASSERT_EQ(difference(on_screen(app), painted_whole(app)), "") << "with the new colours";
    run(60, {40, 40, 20, 0, 0, 0});
}

TEST_F(IncrementalPaint, MatchesAWholeRepaintOnALongRecord)
{
    // Where the scrollbars' handles are as short as they get and counts
    // run to two and three digits.
    app.fill(10'000);
    test::settle();
    ASSERT_EQ(difference(on_screen(app), painted_whole(app)), "") << "once filled";
    run(60, {40, 40, 10, 0, 6, 3});
}

// Changes that leave the record as long as it was, so that only what the
// record says of its changes can tell the roads what to repaint.
TEST_F(IncrementalPaint, MatchesAWholeRepaintWhereTheLengthStaysTheSame)
{
    for (const std::size_t entries : {1, 2, 3, 4, 5, 40, 117, 118, 300}) {
        SCOPED_TRACE(entries);
        app.fill(entries);
        test::settle();
        ASSERT_EQ(difference(on_screen(app), painted_whole(app)), "") << "once filled";
        app.replace_newest();
        test::settle();
        ASSERT_EQ(difference(on_screen(app), painted_whole(app)), "")
            << "after a take-back and an entry in one refresh";
        app.fill(entries, 8);
        test::settle();
        ASSERT_EQ(difference(on_screen(app), painted_whole(app)), "")
            << "after a record of the same length with other entries";
    }
}

} // namespace
} // namespace quorvane

#include "incremental_paint_test.moc"
