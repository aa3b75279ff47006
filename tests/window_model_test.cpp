// The whole window against a small model of what it must show. Seeded random
// runs press the four buttons thousands of times as a user would, with real
// clicks, and mix in presses on the footer and drags and clicks on the
// scrollbars. After every step the window is compared with the model: the
// 24 count texts, and for each road its scroll region, its scrollbar, where
// its view stands and the beads of the column in view.
//
// The model shares no code with the program: the record is a string of
// codes, and the counts come from their closed form rather than from the
// walk that the program makes.

#include "app/baccarat_app.h"
#include "app/widgets/link_label.h"
#include "road/bead_canvas.h"
#include "window_test_support.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <random>
#include <sstream>
#include <string>
#include <string_view>

#include <QCoreApplication>
#include <QImage>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionSlider>
#include <QTest>
#include <QUrl>

#include <gtest/gtest.h>

namespace quorvane {
namespace {

constexpr std::size_t roads = 3;

using test::shapes;

// Road geometry as the user sees it, in pixels.
constexpr int pitch = 20; // from one column to the next
constexpr int margin = 5; // left of the first column and right of the last
constexpr int bead = 15;  // diameter
constexpr int region_height = 65;

const QRgb white = qRgb(255, 255, 255);
const QRgb red = qRgb(255, 0, 0);
const QRgb blue = qRgb(0, 0, 255);

// What the window must show, worked out from the entered codes alone.
class Model {
public:
    void enter(char entered)
    {
        codes_ += entered;
        refreshed_ = true;
    }

    // Whether anything was taken back, and so whether the window refreshes.
    bool undo()
    {
        if (codes_.empty()) {
            return false;
        }
        codes_.pop_back();
        refreshed_ = true;
        return true;
    }

    void clear()
    {
        codes_.clear();
        refreshed_ = true;
    }

    const std::string& codes() const { return codes_; }

    // Road k groups the record from its entry k on.
    std::string_view view(std::size_t road) const
    {
        const std::string_view all = codes_;
        return road < all.size() ? all.substr(road) : std::string_view{};
    }

    std::array<std::size_t, shapes.size()> counts(std::size_t road) const
    {
        return test::closed_form_counts(codes_, road);
    }

    std::size_t columns(std::size_t road) const { return (view(road).size() + 2) / 3; }

    // Nothing until the first refresh; then every column and the right margin.
    int region_width(std::size_t road) const
    {
        return refreshed_ ? static_cast<int>(columns(road)) * pitch + margin : 0;
    }

private:
    std::string codes_;
    bool refreshed_ = false;
};

QString hex(QRgb rgb)
{
    return QColor(rgb).name();
}

// The handle of a scrollbar, where a user grabs it to drag.
QRect handle_of(const QScrollBar& bar)
{
    QStyleOptionSlider option;
    option.initFrom(&bar);
    option.orientation = bar.orientation();
    option.minimum = bar.minimum();
    option.maximum = bar.maximum();
    option.sliderPosition = bar.sliderPosition();
    option.sliderValue = bar.value();
    option.singleStep = bar.singleStep();
    option.pageStep = bar.pageStep();
    option.upsideDown = bar.invertedAppearance();
    if (bar.orientation() == Qt::Horizontal) {
        option.state |= QStyle::State_Horizontal;
    }
    return bar.style()->subControlRect(QStyle::CC_ScrollBar, &option, QStyle::SC_ScrollBarSlider,
                                       &bar);
}

enum class Step : std::uint8_t { Banker, Player, Undo, Clear, Footer, Drag, ScrollClick };

const char* name_of(Step step)
{
    switch (step) {
    case Step::Banker:
        return "庄";
    case Step::Player:
        return "闲";
    case Step::Undo:
        return "回退";
    case Step::Clear:
        return "清空";
    case Step::Footer:
        return "footer";
    case Step::Drag:
        return "scrollbar drag";
    case Step::ScrollClick:
        return "scrollbar click";
    }
    return "?";
}

bool is_button(Step step)
{
    return step == Step::Banker || step == Step::Player || step == Step::Undo ||
           step == Step::Clear;
}

// The window under test, its model, and the comparison of the two.
class ModelledWindow : public ::testing::Test {
protected:
    void SetUp() override
    {
        app.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&app));
        const std::array<const char*, 4> names{"banker_button", "player_button", "undo_button",
                                               "clear_button"};
        for (std::size_t b = 0; b < names.size(); ++b) {
            buttons.at(b) = app.findChild<QPushButton*>(QLatin1String(names.at(b)));
            ASSERT_NE(buttons.at(b), nullptr) << names.at(b);
        }
        ASSERT_EQ(mismatch(), "") << "at start-up";
    }

    BeadCanvas& canvas(std::size_t road) const { return *app.canvas_areas().at(road).canvas; }
    QScrollBar& bar(std::size_t road) const { return *app.canvas_areas().at(road).hbar; }

    // Where the view of a road must stand once it has been refreshed: at the
    // right end of the region, or at its start while the road fits.
    int end_of(std::size_t road) const
    {
        return std::max(0, model.region_width(road) - canvas(road).width());
    }

    // The model's side of a step that the window has just taken.
    void after_refresh()
    {
        for (std::size_t road = 0; road < roads; ++road) {
            view_left.at(road) = end_of(road);
            newest_in_view.at(road) = true;
        }
    }

    void model_press(Step step)
    {
        switch (step) {
        case Step::Banker:
            model.enter('B');
            after_refresh();
            break;
        case Step::Player:
            model.enter('P');
            after_refresh();
            break;
        case Step::Undo:
            if (model.undo()) {
                after_refresh();
            }
            break;
        case Step::Clear:
            model.clear();
            after_refresh();
            break;
        case Step::Footer:
            ++footer_presses;
            break;
        default:
            break;
        }
    }

    // The four buttons stand in the order of Step; the footer after them.
    QWidget* target_of(Step step) const
    {
        if (is_button(step)) {
            return buttons.at(static_cast<std::size_t>(step));
        }
        return app.link_label();
    }

    // A press and release of the left button on a button or the footer.
    void click(Step step)
    {
        QTest::mouseClick(target_of(step), Qt::LeftButton);
        model_press(step);
    }

    // The same, queued for the event loop as the window system would hand it.
    void queue_click(Step step)
    {
        QWidget* target = target_of(step);
        const QPointF at = QRectF(target->rect()).center();
        const QPointF global = target->mapToGlobal(at);
        QCoreApplication::postEvent(target, new QMouseEvent(QEvent::MouseButtonPress, at, global,
                                                            Qt::LeftButton, Qt::LeftButton,
                                                            Qt::NoModifier));
        QCoreApplication::postEvent(target,
                                    new QMouseEvent(QEvent::MouseButtonRelease, at, global,
                                                    Qt::LeftButton, Qt::NoButton, Qt::NoModifier));
        model_press(step);
    }

    // The user moved a road's view by hand; returns what was wrong with the
    // move, if anything. `direction` is the way the user pushed: -1 left,
    // +1 right, 0 either.
    std::string scrolled(std::size_t road, int before, int direction)
    {
        const int now = canvas(road).view_left();
        const int end = end_of(road);
        std::ostringstream wrong;
        if (now < 0 || now > end) {
            wrong << "road " << road << " scrolled to " << now << ", outside 0.." << end;
        } else if (direction < 0 && before > 0 && now >= before) {
            wrong << "road " << road << " dragged left from " << before << " but stands at " << now;
        } else if (direction > 0 && before < end && now <= before) {
            wrong << "road " << road << " dragged right from " << before << " but stands at "
                  << now;
        }
        if (now != before) {
            newest_in_view.at(road) = false;
        }
        view_left.at(road) = now;
        return wrong.str();
    }

    // Drags the handle of a road's scrollbar sideways by `dx` pixels.
    std::string drag(std::size_t road, int dx)
    {
        QScrollBar& hbar = bar(road);
        const int before = canvas(road).view_left();
        const QPoint from = handle_of(hbar).center();
        const QPoint to = from + QPoint(dx, 0);
        QTest::mousePress(&hbar, Qt::LeftButton, {}, from);
        QTest::mouseMove(&hbar, from + QPoint(dx / 2, 0));
        QTest::mouseMove(&hbar, to);
        QTest::mouseRelease(&hbar, Qt::LeftButton, {}, to);
        return scrolled(road, before, dx < 0 ? -1 : 1);
    }

    // Clicks a road's scrollbar at `x`: an arrow, the trough or the handle.
    std::string scroll_click(std::size_t road, int x)
    {
        QScrollBar& hbar = bar(road);
        const int before = canvas(road).view_left();
        QTest::mouseClick(&hbar, Qt::LeftButton, {}, QPoint(x, hbar.height() / 2));
        return scrolled(road, before, 0);
    }

    // The beads of one column as the road shows them: each entry of the
    // column in its colour in its row, and white in every row past the
    // column's last entry. Only the column's strip is drawn.
    std::string column_mismatch(std::size_t road, std::size_t column) const
    {
        BeadCanvas& surface = canvas(road);
        const std::string_view v = model.view(road);
        const int left = static_cast<int>(column) * pitch + margin - surface.view_left();
        const QImage strip = surface.grab(QRect(left, 0, bead, region_height)).toImage();
        for (std::size_t row = 0; row < 3; ++row) {
            const std::size_t i = 3 * column + row;
            QRgb expected = white;
            if (i < v.size()) {
                expected = v[i] == 'B' ? red : blue;
            }
            const QPoint centre(bead / 2, static_cast<int>(row) * pitch + margin + bead / 2);
            const QRgb seen = strip.pixelColor(centre).rgb();
            if (seen != expected) {
                std::ostringstream wrong;
                wrong << "road " << road << " column " << column << " row " << row << " shows "
                      << hex(seen).toStdString() << ", expected " << hex(expected).toStdString()
                      << (i >= v.size() ? " (no bead)" : "");
                return wrong.str();
            }
        }
        return {};
    }

    std::string road_mismatch(std::size_t road) const
    {
        const BeadCanvas& surface = canvas(road);
        const QScrollBar& hbar = bar(road);
        const int width = model.region_width(road);
        const int page = surface.width();
        std::ostringstream wrong;
        wrong << "road " << road << ": ";
        if (surface.scroll_region() != QRect(0, 0, width, region_height)) {
            const QRect r = surface.scroll_region();
            wrong << "scroll region " << r.x() << "," << r.y() << " " << r.width() << "x"
                  << r.height() << ", expected 0,0 " << width << "x" << region_height;
            return wrong.str();
        }
        if (surface.view_left() != view_left.at(road)) {
            wrong << "view starts at " << surface.view_left() << ", expected "
                  << view_left.at(road);
            return wrong.str();
        }
        if (hbar.minimum() != 0 || hbar.maximum() != std::max(0, width - page) ||
            hbar.value() != surface.view_left() || hbar.pageStep() != std::max(1, page)) {
            wrong << "scrollbar " << hbar.minimum() << ".." << hbar.maximum() << " at "
                  << hbar.value() << " page " << hbar.pageStep() << ", expected 0.."
                  << std::max(0, width - page) << " at " << surface.view_left() << " page " << page;
            return wrong.str();
        }
        const std::size_t columns = model.columns(road);
        if (newest_in_view.at(road)) {
            // The newest column, whole, within the surface; with the region's
            // width this also pins the number of beads. Where the surface
            // shows room beyond it, that room stays white.
            const std::size_t newest = columns == 0 ? 0 : columns - 1;
            const int left = static_cast<int>(newest) * pitch + margin - surface.view_left();
            if (left < 0 || left + bead > page) {
                wrong << "newest column " << newest << " stands at " << left << " on a surface "
                      << page << " wide";
                return wrong.str();
            }
            std::string beads = column_mismatch(road, newest);
            if (beads.empty() && left + pitch + bead <= page) {
                beads = column_mismatch(road, newest + 1);
            }
            return beads;
        }
        // Scrolled back by hand: the first column wholly in view.
        const int first_x = surface.view_left() - margin;
        const auto first =
            static_cast<std::size_t>(first_x <= 0 ? 0 : (first_x + pitch - 1) / pitch);
        if (first < columns) {
            return column_mismatch(road, first);
        }
        return {};
    }

    // The first difference between the window and the model, or nothing.
    std::string mismatch() const
    {
        std::string record;
        for (const Result r : app.results().all()) {
            record += r == Result::Banker ? 'B' : 'P';
        }
        if (record != model.codes()) {
            return "the record holds " + record;
        }
        for (std::size_t road = 0; road < roads; ++road) {
            const auto counts = model.counts(road);
            for (std::size_t s = 0; s < shapes.size(); ++s) {
                const QString expected = QString::fromLatin1(shapes.at(s)) + QStringLiteral(": ") +
                                         QString::number(counts.at(s));
                const QString shown = app.stat_labels().at(road).at(s)->text();
                if (shown != expected) {
                    return "road " + std::to_string(road) + " label " + std::to_string(s) +
                           " reads \"" + shown.toStdString() + "\", expected \"" +
                           expected.toStdString() + "\"";
                }
            }
        }
        for (std::size_t road = 0; road < roads; ++road) {
            if (std::string wrong = road_mismatch(road); !wrong.empty()) {
                return wrong;
            }
        }
        if (launcher.opened().size() != footer_presses) {
            return std::to_string(footer_presses) + " footer presses opened " +
                   std::to_string(launcher.opened().size()) + " addresses";
        }
        for (const QUrl& url : launcher.opened()) {
            if (url != QUrl(QString::fromLatin1(maker_address)) ||
                url.scheme() != QLatin1String("https") || !url.path(QUrl::FullyDecoded).isEmpty() ||
                url.hasQuery()) {
                return "the footer opened " + url.toString().toStdString();
            }
        }
        return {};
    }

    test::BrowserLaunches launcher;
    BaccaratApp app;
    std::array<QPushButton*, 4> buttons{};
    Model model;
    std::array<int, roads> view_left{};
    std::array<bool, roads> newest_in_view{};
    qsizetype footer_presses = 0;
};

// How often each step comes, in parts of their sum, in one mood of the user.
struct Mood {
    const char* name;
    std::array<unsigned, 7> weights; // in the order of Step
};

// A user enters long runs of hands, takes back many at a time, down to the
// empty record and past it, or does a bit of everything; a run moves from
// one mood to another every few dozen steps.
constexpr std::array<Mood, 3> moods{{
    {"entering", {44, 44, 6, 0, 1, 3, 2}},
    {"taking back", {12, 12, 60, 4, 2, 6, 4}},
    {"mixed", {30, 30, 25, 6, 3, 3, 3}},
}};

Step pick(const Mood& mood, std::uint32_t roll)
{
    unsigned total = 0;
    for (const unsigned w : mood.weights) {
        total += w;
    }
    unsigned at = roll % total;
    for (std::size_t s = 0; s < mood.weights.size(); ++s) {
        if (at < mood.weights.at(s)) {
            return static_cast<Step>(s);
        }
        at -= mood.weights.at(s);
    }
    return Step::Banker;
}

// What a run went through, so that a run which never reached a case is
// caught rather than passing on its behalf.
struct Coverage {
    int undo_on_empty = 0;
    int clear_on_empty = 0;
    int footer = 0;
    int moves_on_a_wide_road = 0;
    int back_to_back = 0; // steps followed by the next with no repaint between
    std::size_t longest_record = 0;

    // A step about to be taken on the record `before`; `wide` says whether
    // the road that a scrollbar step moves is wider than its surface.
    void note(Step step, const std::string& before, bool wide)
    {
        undo_on_empty += step == Step::Undo && before.empty() ? 1 : 0;
        clear_on_empty += step == Step::Clear && before.empty() ? 1 : 0;
        footer += step == Step::Footer ? 1 : 0;
        moves_on_a_wide_road += (step == Step::Drag || step == Step::ScrollClick) && wide ? 1 : 0;
    }
};

class RandomRun : public ModelledWindow, public ::testing::WithParamInterface<std::uint32_t> {
protected:
    // Takes one step: a click, or a drag or a click on the scrollbar of
    // `road`. Returns what was wrong with the scrollbar's move, if anything.
    // Each rng() advances the generator: it cannot be const.
    // cppcheck-suppress constParameterReference
    std::string take(Step step, std::size_t road, std::mt19937& rng)
    {
        if (step == Step::Drag) {
            const int sign = rng() % 2 == 0 ? -1 : 1;
            return drag(road, sign * (40 + static_cast<int>(rng() % 400)));
        }
        if (step == Step::ScrollClick) {
            return scroll_click(road, static_cast<int>(rng() % bar(road).width()));
        }
        click(step);
        return {};
    }
};

// Presses of the four buttons in one run; the footer and the scrollbars come
// on top of them.
constexpr int button_presses = 3000;

TEST_P(RandomRun, WindowFollowsTheModelAfterEveryStep)
{
    const std::uint32_t seed = GetParam();
    // mt19937 and plain modulo give the same run on every platform.
    std::mt19937 rng(seed);
    Coverage seen;
    const Mood* mood = moods.data();
    int mood_left = 0;
    int presses = 0;
    for (int index = 0; presses < button_presses; ++index) {
        if (mood_left-- == 0) {
            mood = &moods.at(rng() % moods.size());
            mood_left = 30 + static_cast<int>(rng() % 170);
        }
        const Step step = pick(*mood, rng());
        const std::string before = model.codes();
        const std::size_t road = rng() % roads;
        seen.note(step, before, model.region_width(road) > canvas(road).width());
        std::string wrong = take(step, road, rng);
        if (wrong.empty()) {
            wrong = mismatch();
        }
        presses += is_button(step) ? 1 : 0;
        // Steps and presses count from 1; the same seed replays the same run.
        ASSERT_TRUE(wrong.empty())
            << "seed " << seed << ", step " << index + 1 << " (button press " << presses
            << "): " << name_of(step)
            << (is_button(step) || step == Step::Footer ? "" : " on road " + std::to_string(road))
            << " in mood " << mood->name << ", record before it \"" << before << "\":\n  " << wrong;
        seen.longest_record = std::max(seen.longest_record, model.codes().size());
        // Most steps are handled back to back, faster than the window
        // repaints; now and then the event loop catches up.
        if (rng() % 8 == 0) {
            QCoreApplication::processEvents();
        } else {
            ++seen.back_to_back;
        }
    }
    RecordProperty("longest_record", static_cast<int>(seen.longest_record));
    EXPECT_GT(seen.undo_on_empty, 0) << "seed " << seed;
    EXPECT_GT(seen.clear_on_empty, 0) << "seed " << seed;
    EXPECT_GT(seen.footer, 0) << "seed " << seed;
    EXPECT_GT(seen.moves_on_a_wide_road, 0) << "seed " << seed;
    EXPECT_GT(seen.back_to_back, 0) << "seed " << seed;
    // Long enough for every road, the third included, to outgrow its surface.
    EXPECT_GT(seen.longest_record, 2 + 3 * static_cast<std::size_t>(canvas(2).width() / pitch))
        << "seed " << seed;
}

INSTANTIATE_TEST_SUITE_P(Seeds, RandomRun, ::testing::Values(1U, 20240611U, 3141592653U, 777U),
                         [](const auto& info) { return "seed_" + std::to_string(info.param); });

TEST_F(ModelledWindow, PressesQueuedFasterThanTheRefreshAreAllHandled)
{
    // Every click is queued before the first is handled, so the window meets
    // them back to back with no repaint between them.
    std::mt19937 rng(4242);
    const Mood mood{"queued", {40, 40, 16, 0, 3, 0, 0}};
    for (int i = 0; i < 600; ++i) {
        queue_click(i == 100 ? Step::Clear : pick(mood, rng()));
    }
    ASSERT_TRUE(app.results().empty()) << "the clicks are still queued";
    ASSERT_GT(model.codes().size(), 100U) << "a record long enough to scroll";
    QCoreApplication::processEvents();
    EXPECT_EQ(mismatch(), "");
}

TEST_F(ModelledWindow, FooterPressedManyTimesOpensTheSiteEachTimeAndChangesNothing)
{
    for (int i = 0; i < 150; ++i) {
        click(i % 5 == 0 ? Step::Player : Step::Banker);
    }
    ASSERT_EQ(drag(0, -300), "");
    ASSERT_EQ(mismatch(), "");
    const int scrolled_to = canvas(0).view_left();
    ASSERT_LT(scrolled_to, end_of(0));

    for (int i = 0; i < 100; ++i) {
        click(Step::Footer);
        queue_click(Step::Footer);
    }
    QCoreApplication::processEvents();
    EXPECT_EQ(mismatch(), "");
    EXPECT_EQ(launcher.opened().size(), 200);
    EXPECT_EQ(canvas(0).view_left(), scrolled_to) << "the road stays where the user left it";
}

TEST_F(ModelledWindow, ADragBetweenRefreshesLastsUntilTheNextOne)
{
    for (int i = 0; i < 400; ++i) {
        click(i % 3 == 0 ? Step::Player : Step::Banker);
    }
    for (std::size_t road = 0; road < roads; ++road) {
        ASSERT_EQ(drag(road, -200), "");
        ASSERT_EQ(mismatch(), "");
        ASSERT_LT(canvas(road).view_left(), end_of(road));
        ASSERT_EQ(drag(road, 60), "");
        ASSERT_EQ(mismatch(), "");
    }
    QCoreApplication::processEvents();
    EXPECT_EQ(mismatch(), "") << "repainting keeps the views where they were dragged";

    click(Step::Undo);
    EXPECT_EQ(mismatch(), "") << "the refresh brings back every newest column";
    for (std::size_t road = 0; road < roads; ++road) {
        EXPECT_EQ(canvas(road).view_left(), end_of(road));
    }
}

} // namespace
} // namespace quorvane
