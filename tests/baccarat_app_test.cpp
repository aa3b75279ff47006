/*
 * Drives real BaccaratApp windows with simulated clicks, keys and state requests, and checks where
 * their widgets stand, what they show and when they refresh. Most tests share a fixture that
 * builds a window for each test and shows it before the body runs; others add a second window for
 * comparison or a record of the addresses opened. Comparisons of whole windows go through one
 * snapshot of the roads' pixels, scroll positions and count texts. Tests of styles change the
 * application's style, which all windows share, so they build their windows only afterwards and
 * put the old style back at the end.
 */
#include "app/baccarat_app.h"
#include "app/widgets/link_label.h"
#include "record_strings.h"
#include "road/bead_canvas.h"
#include "window_test_support.h"

#include <string>
#include <vector>

#include <QApplication>
#include <QFontInfo>
#include <QFontMetrics>
#include <QGroupBox>
#include <QImage>
#include <QLabel>
#include <QProxyStyle>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalSpy>
#include <QStyleFactory>
#include <QTest>
#include <QUrl>
#include <QWindow>

#include <gtest/gtest.h>

namespace quorvane {
namespace {

const QColor white(Qt::white);
const QColor red(255, 0, 0);

// In the order in which the buttons stand from left to right, since the test of their row goes
// through them by index.
const char* const button_names[] = {"banker_button", "player_button", "undo_button",
                                    "clear_button"};

class Window : public ::testing::Test {
protected:
    // Waiting for exposure means that the window has been laid out before a test measures or
    // presses anything. A fatal failure here keeps GoogleTest from running the test's body.
    void SetUp() override
    {
        app.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&app));
    }

    QPushButton* button(const char* name) const
    {
        // Finds the button by its object name, not its caption. A name that no child carries gives
        // null, which the press below can't use.
        return app.findChild<QPushButton*>(QLatin1String(name));
    }

    void press(const char* name) { QTest::mouseClick(button(name), Qt::LeftButton); }

    // Enters results through the buttons, as a person would, so that each one passes through the
    // window's whole reaction to a press. Any code but B presses the player's button.
    void enter(std::string_view codes)
    {
        for (const char c : codes) {
            press(c == 'B' ? "banker_button" : "player_button");
        }
    }

    // Widgets have different parents, so their own positions can't be compared. Mapped to the
    // window, all rectangles share one origin.
    QRect in_window(const QWidget* widget) const
    {
        return {widget->mapTo(&app, QPoint(0, 0)), widget->size()};
    }

    BeadCanvas* canvas(std::size_t area) const { return app.canvas_areas()[area].canvas; }

    QStringList label_texts() const { return test::label_texts(app); }

    BaccaratApp app;
};

// The texts of all labels when nothing is counted: the catalogue's shapes in order, once for each
// area, such as "BBB: 0". The order must match the one in which test::label_texts lists them.
QStringList start_up_texts()
{
    QStringList texts;
    for (std::size_t area = 0; area < area_count; ++area) {
        for (const auto shape : shape_catalogue) {
            texts << QString::fromLatin1(shape) + QStringLiteral(": 0");
        }
    }
    return texts;
}

TEST_F(Window, HasItsTitleAndAFixedSize)
{
    EXPECT_EQ(app.windowTitle(), QString::fromUtf8("Quorvane\uFF08三路版\uFF09 - VANTOLIX"));
    // A minimum and a maximum equal to the size are what keep the window from being resized.
    EXPECT_EQ(app.size(), QSize(800, 540));
    EXPECT_EQ(app.minimumSize(), QSize(800, 540));
    EXPECT_EQ(app.maximumSize(), QSize(800, 540));
}

// A way to ask for the window to fill the screen.
struct FillRequest {
    // cppcheck-suppress unusedStructMember ; read through GoogleTest's TestParamInfo
    const char* name;
    // cppcheck-suppress unusedStructMember ; called through GoogleTest's GetParam
    void (*ask)(BaccaratApp& window);
};

// GoogleTest finds this by the argument's namespace and prints the request's name with a failure.
// Without it, the struct would be shown as raw bytes, here two pointers.
void PrintTo(const FillRequest& request, std::ostream* os)
{
    *os << request.name;
}

// Window already derives from ::testing::Test, so the parameter comes from WithParamInterface;
// TestWithParam would bring in a second Test base.
class FillingTheScreen : public Window, public ::testing::WithParamInterface<FillRequest> {};

// Whoever asks, the window keeps its size and place in the normal state.
// The offscreen platform grants such a request as a window system would,
// giving the window the whole screen, and reports the new state back; the
// window goes back once it has drawn a frame in that state, which under
// Wine on a busy machine can take several seconds.
TEST_P(FillingTheScreen, LeavesTheWindowAtItsSizeInTheNormalState)
{
    // Taken before the request, since the window must return to this very place as well as to its
    // size.
    const QRect before = app.geometry();
    GetParam().ask(app);
    constexpr int frame_in_that_state_ms = 30000;
    // The time is a limit and not a pause: the wait ends as soon as the condition holds. The
    // widget and its window handle each keep a state, and both must be back to normal. Whether the
    // window is active doesn't matter here, so that flag is masked out.
    EXPECT_TRUE(QTest::qWaitFor(
        [this] {
            return (app.windowState() & ~Qt::WindowActive) == Qt::WindowNoState &&
                   app.windowHandle()->windowStates() == Qt::WindowNoState;
        },
        frame_in_that_state_ms));
    // Checked again after the wait, so that when it times out the failure shows which of the two
    // states was left and what it was.
    EXPECT_EQ(app.windowState() & ~Qt::WindowActive, Qt::WindowNoState);
    EXPECT_EQ(app.windowHandle()->windowStates(), Qt::WindowNoState);
    EXPECT_EQ(app.size(), QSize(800, 540));
    EXPECT_EQ(app.geometry(), before);
    EXPECT_EQ(app.windowHandle()->geometry(), before);
    EXPECT_TRUE(app.isVisible());
}

// The lambdas capture nothing and so convert to the plain function pointer in FillRequest. The
// last one makes the request's name part of the test's name, so the names must differ and hold
// only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Requests, FillingTheScreen,
    ::testing::Values(FillRequest{"show_maximized", [](BaccaratApp& w) { w.showMaximized(); }},
                      FillRequest{"maximized_state",
                                  [](BaccaratApp& w) { w.setWindowState(Qt::WindowMaximized); }},
                      FillRequest{"show_full_screen", [](BaccaratApp& w) { w.showFullScreen(); }},
                      FillRequest{"full_screen_state",
                                  [](BaccaratApp& w) { w.setWindowState(Qt::WindowFullScreen); }},
                      FillRequest{"both_states",
                                  [](BaccaratApp& w) {
                                      w.setWindowState(Qt::WindowMaximized | Qt::WindowFullScreen);
                                  }},
                      // As Qt's own title bar on Wayland asks, on the window's handle.
                      FillRequest{"title_bar",
                                  [](BaccaratApp& w) {
                                      w.windowHandle()->setWindowStates(Qt::WindowMaximized);
                                  }},
                      FillRequest{"title_bar_full_screen",
                                  [](BaccaratApp& w) { w.windowHandle()->showFullScreen(); }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Window, CanStillBeMinimized)
{
    app.showMinimized();
    // Lets the new state reach the window and its handle before either is asked about it.
    QCoreApplication::processEvents();
    EXPECT_TRUE(app.isMinimized());
    EXPECT_TRUE(app.windowHandle()->windowStates().testFlag(Qt::WindowMinimized));
    app.showNormal();
    QCoreApplication::processEvents();
    EXPECT_EQ(app.windowState() & ~Qt::WindowActive, Qt::WindowNoState);
    EXPECT_EQ(app.size(), QSize(800, 540));
}

TEST_F(Window, ButtonsFillOneRowWiderForLongerCaptions)
{
    const QStringList captions{QStringLiteral("庄"), QStringLiteral("闲"), QStringLiteral("回退"),
                               QStringLiteral("清空")};
    QList<QRect> rects;
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(button(button_names[i])->text(), captions[i]);
        rects << in_window(button(button_names[i]));
    }
    EXPECT_EQ(rects[0].left(), 5);
    // QRect's right edge is the last pixel inside it, so 794 leaves pixels 795 to 799 free: 5 on
    // the right, as on the left.
    EXPECT_EQ(rects[3].right(), 794);
    for (int i = 1; i < 4; ++i) {
        // The 1 is taken off because right() still belongs to the button. One that ends at pixel
        // 199 and a next one that starts at 210 have 210 - 199 - 1 = 10 pixels between them.
        EXPECT_EQ(rects[i].left() - rects[i - 1].right() - 1, 10) << "gap before button " << i;
        EXPECT_EQ(rects[i].top(), rects[0].top());
        EXPECT_EQ(rects[i].height(), rects[0].height());
    }
    EXPECT_EQ(rects[0].top(), 10); // 5 around the row and 5 around each button
    // The last two captions have two characters and the first two have one, so each of the last
    // two buttons must be wider than each of the first two.
    EXPECT_GT(rects[2].width(), rects[0].width());
    EXPECT_GT(rects[2].width(), rects[1].width());
    EXPECT_GT(rects[3].width(), rects[0].width());
    EXPECT_GT(rects[3].width(), rects[1].width());
}

TEST_F(Window, RoadsShareTheSpareHeightAndSpanTheWidth)
{
    QList<QRect> blocks;
    for (std::size_t area = 0; area < area_count; ++area) {
        const QRect surface = in_window(canvas(area)->viewport());
        const QRect bar = in_window(app.canvas_areas()[area].hbar);
        EXPECT_EQ(surface.left(), 0);
        EXPECT_EQ(surface.width(), 800);
        EXPECT_GE(surface.height(), canvas_height);
        EXPECT_EQ(bar.left(), 0);
        EXPECT_EQ(bar.width(), 800);
        // The bar starts on the pixel row just after the road's surface, with no gap and no
        // overlap.
        EXPECT_EQ(bar.top(), surface.bottom() + 1);
        EXPECT_TRUE(app.canvas_areas()[area].hbar->isVisible());
        blocks.append(surface.united(bar));

        // Each road's counts stand just under it.
        const QRect group = in_window(app.stats_frames()[area]);
        // Road and bar count as one block, and ten clear pixels follow it before the group begins.
        EXPECT_EQ(group.top(), blocks.last().bottom() + 1 + 10);
    }
    // A spare height that doesn't divide evenly leaves some road a pixel taller: 100 pixels over
    // three roads make 34, 33 and 33. So neighbours may differ by one pixel.
    EXPECT_LE(std::abs(blocks[0].height() - blocks[1].height()), 1);
    EXPECT_LE(std::abs(blocks[1].height() - blocks[2].height()), 1);
    EXPECT_LT(blocks[0].bottom(), blocks[1].top());
    EXPECT_LT(blocks[1].bottom(), blocks[2].top());
}

TEST_F(Window, CountGroupsAreCaptionedCentredAndListTheShapesInOrder)
{
    for (std::size_t area = 0; area < area_count; ++area) {
        const QGroupBox* group = app.stats_frames()[area];
        // Areas are numbered from 0 in the code and from 1 in the captions.
        EXPECT_EQ(group->title(), QStringLiteral("形态统计 (区域 %1)").arg(area + 1));
        EXPECT_EQ(group->alignment() & Qt::AlignHorizontal_Mask, Qt::AlignHCenter);
        const QRect rect = in_window(group);
        // The sum is twice the left edge plus the width, which is 800 for a centred group: 500
        // wide at 150, it ends at 649, and 150 + 649 + 1 = 800. An odd width can't be centred
        // exactly, hence the one pixel allowed.
        EXPECT_LE(std::abs(rect.left() + rect.right() + 1 - 800), 1) << "area " << area;

        // Eight labels side by side, each as wide as its text, with 10
        // pixels clear on either side of each: 20 between two labels and 10
        // to the group's contents at either end.
        const CountLabels& labels = app.stat_labels()[area];
        const QRect inside = group->contentsRect();
        for (std::size_t s = 0; s < catalogue_size; ++s) {
            SCOPED_TRACE(s);
            const QLabel* label = labels[s];
            // Checked first because geometry() is relative to the parent: only in a child of the
            // group can it be compared with the group's contentsRect().
            EXPECT_EQ(label->parentWidget(), group);
            EXPECT_EQ(label->size(), label->sizeHint());
            const QRect place = label->geometry();
            EXPECT_EQ(place.left(),
                      s == 0 ? inside.left() + 10 : labels[s - 1]->geometry().right() + 1 + 20);
            EXPECT_EQ(place.top(), inside.top());
            EXPECT_EQ(place.bottom(), inside.bottom());
            EXPECT_EQ(label->font().pointSize(), 10);
            // QFontInfo tells which font is really used, where QFont would give the family asked
            // for. Systems without Arial commonly put Liberation Sans in its place, as its letters
            // have the same widths.
            const QString family = QFontInfo(label->font()).family();
            EXPECT_TRUE(family == "Arial" || family == "Liberation Sans") << family.toStdString();
        }
        EXPECT_EQ(inside.right() - labels.back()->geometry().right(), 10);
    }
    EXPECT_EQ(label_texts(), start_up_texts());
}

TEST_F(Window, FooterIsAPlainCentredLineAtTheBottom)
{
    const LinkLabel* footer = app.link_label();
    EXPECT_EQ(footer->text(),
              QString::fromUtf8("VANTOLIX - 百家乐辅助工具\uFF0C让每一注都精准有据\uFF01"));
    const QRect rect = in_window(footer);
    // Ten pixels stay clear below the footer, so its last row is 529 of the window's 0 to 539.
    EXPECT_EQ(rect.bottom(), 540 - 10 - 1);
    EXPECT_LE(std::abs(rect.left() + rect.right() + 1 - 800), 1);
    // The footer is no wider than its hint and doesn't span the window, which is why a press
    // beside it can miss it.
    EXPECT_EQ(rect.width(), footer->sizeHint().width());
    EXPECT_EQ(footer->cursor().shape(), Qt::PointingHandCursor);
    EXPECT_FALSE(footer->font().underline());
    EXPECT_EQ(footer->font(), QApplication::font());
}

TEST_F(Window, GroupWidensAsCountsGainDigitsAndStaysCentred)
{
    const int narrow = app.stats_frames()[0]->width();
    enter(std::string(33, 'B')); // eleven BBB columns: every other shape counts 11
    EXPECT_EQ(app.stat_labels()[0][1]->text(), "BBP: 11");
    // The layout follows the labels' new widths once the event loop runs.
    EXPECT_TRUE(QTest::qWaitFor([&] { return app.stats_frames()[0]->width() > narrow; }));
    // The wider group must have grown to both sides, and below each label must have taken its new
    // hint, or longer counts would be cut.
    const QRect rect = in_window(app.stats_frames()[0]);
    EXPECT_LE(std::abs(rect.left() + rect.right() + 1 - 800), 1);
    for (const QLabel* label : app.stat_labels()[0]) {
        EXPECT_EQ(label->size(), label->sizeHint()) << label->text().toStdString();
    }
}

TEST_F(Window, OneBankerDrawsOneRedBeadInTheFirstRoadOnly)
{
    press("banker_button");
    // Pixel (12, 12) lies in the road's first bead. The one 20 pixels further down must still be
    // white, as one result draws one bead.
    EXPECT_EQ(canvas(0)->grab().toImage().pixelColor(12, 12), red);
    EXPECT_EQ(canvas(0)->grab().toImage().pixelColor(12, 32), white);
    for (std::size_t area = 1; area < area_count; ++area) {
        EXPECT_EQ(canvas(area)->grab().toImage().pixelColor(12, 12), white) << "area " << area;
        // A refreshed road without a column is 5 pixels wide, and one that was never refreshed is
        // 0 wide. The width therefore tells whether a refresh ran, even where nothing was drawn.
        EXPECT_EQ(canvas(area)->scroll_region().width(), 5);
    }
    EXPECT_EQ(label_texts(), start_up_texts());
}

// Counts the paints of the roads and the count labels.
class PaintCounter : public QObject {
    Q_OBJECT

public:
    int paints = 0;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Paint) {
            ++paints;
        }
        // The base class returns false, which lets the watched widget handle the event as usual,
        // so counting a paint doesn't prevent it.
        return QObject::eventFilter(watched, event);
    }
};

TEST_F(Window, UndoOnAnEmptyRecordChangesAndRedrawsNothing)
{
    // Handles paints still waiting from the window's first showing before the counter is
    // installed, so that they aren't counted as the button's doing.
    QCoreApplication::processEvents();
    PaintCounter counter;
    for (std::size_t area = 0; area < area_count; ++area) {
        canvas(area)->installEventFilter(&counter);
        for (QLabel* label : app.stat_labels()[area]) {
            label->installEventFilter(&counter);
        }
    }
    press("undo_button");
    // Repaints asked for with update() come later, through the event loop. Without this, the count
    // would be read before they could arrive.
    QCoreApplication::processEvents();
    EXPECT_EQ(counter.paints, 0);
    for (std::size_t area = 0; area < area_count; ++area) {
        EXPECT_EQ(canvas(area)->scroll_region().width(), 0) << "no refresh ran";
    }
    EXPECT_EQ(label_texts(), start_up_texts());
}

// What a person sees of the roads and counts.
struct Look {
    // Each image holds the road as it stands in its widget, scrolled as it is. The bar's value is
    // compared too, because different positions can show the same beads.
    std::array<QImage, area_count> roads;
    std::array<int, area_count> scrolled{};
    QStringList labels;
    friend bool operator==(const Look&, const Look&) = default;
};

Look look_of(const BaccaratApp& window)
{
    Look look;
    for (std::size_t area = 0; area < area_count; ++area) {
        look.roads[area] = window.canvas_areas()[area].canvas->grab().toImage();
        look.scrolled[area] = window.canvas_areas()[area].hbar->value();
    }
    look.labels = test::label_texts(window);
    return look;
}

class TwoWindows : public Window {
protected:
    void SetUp() override
    {
        // The base's SetUp has to be called by hand, since overriding it would otherwise leave the
        // first window hidden.
        Window::SetUp();
        other.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&other));
    }

    BaccaratApp other;
};

TEST_F(TwoWindows, UndoLooksLikeNeverHavingEnteredTheResult)
{
    std::string codes = testing::mixed_codes(130);
    enter(codes);
    app.canvas_areas()[0].hbar->setValue(0); // scrolled back by hand
    press("undo_button");
    // Takes the same last result off the string that the button took off the record, so the other
    // window is given 129 results and never the 130th.
    codes.pop_back();
    for (const char c : codes) {
        other.add_result(c == 'B' ? Result::Banker : Result::Player);
    }
    EXPECT_EQ(look_of(app), look_of(other));
    // Equal looks alone would also hold if both roads stood at their start. This makes sure that
    // the undo moved the road on from where the hand had left it.
    EXPECT_GT(app.canvas_areas()[0].hbar->value(), 0);
}

TEST_F(TwoWindows, ClearReturnsToTheStartUpLook)
{
    enter("BPBBPPBPBBBPPPBPB");
    press("clear_button");
    EXPECT_TRUE(app.results().empty());
    EXPECT_EQ(look_of(app), look_of(other));
    EXPECT_EQ(label_texts(), start_up_texts());
    press("clear_button");
    for (std::size_t area = 0; area < area_count; ++area) {
        // The second clear finds an empty record and still refreshes, unlike an undo, which leaves
        // the width of an untouched road at 0.
        EXPECT_EQ(canvas(area)->scroll_region().width(), 5) << "refreshed though empty";
    }
    EXPECT_EQ(look_of(app), look_of(other));
}

// A record put in place of the window's looks as if its entries had been
// entered one by one: the same beads and counts, each road at its newest
// column. So it does where the window is given it before it is first shown,
// as on the web, where the tab's record comes back that way, and where the
// window is shown and has a record of its own.
TEST(ReplacedRecord, LooksAsIfItsEntriesHadBeenEntered)
{
    const std::string many = testing::mixed_codes(130);
    const struct {
        std::string_view had;
        std::string_view replacement;
        bool shown_first = false;
    } cases[] = {
        {"", many, false},           {"", many, true},      {"", "BBBPPPBPB", false},
        {"BPBBPPBPB", "PPB", false}, {"BPB", "PPBP", true}, {many, "", true},
        {"BBPPB", "BBPPB", true},
    };
    for (const auto& c : cases) {
        // Nine characters are enough to tell the cases apart in a failure's message; the long
        // record has 130.
        const std::string name = std::string(c.had.substr(0, 9)) + " -> " +
                                 std::string(c.replacement.substr(0, 9)) +
                                 (c.shown_first ? ", shown first" : "");
        BaccaratApp replaced;
        if (c.shown_first) {
            replaced.show();
            ASSERT_TRUE(QTest::qWaitForWindowExposed(&replaced));
        }
        test::enter(replaced, c.had);
        replaced.replace_results(testing::record_of(c.replacement));
        replaced.show();
        BaccaratApp entered;
        // The second window gets the replacement entry by entry and never sees what the first one
        // had, so anything left over from the old record shows up as a difference.
        test::enter(entered, c.replacement);
        entered.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&replaced));
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&entered));
        // Both windows need their pending work done before their pictures are taken, or one might
        // be caught halfway.
        test::settle();
        // The record is compared as well as the look, since a long road shows only part of its
        // entries and two records could look the same.
        EXPECT_EQ(testing::codes_of(replaced.results().all()), c.replacement) << name;
        EXPECT_EQ(look_of(replaced), look_of(entered)) << name;
    }
}

// The window says when each refresh is done, and only then: at that moment
// the counts show the changed record. A take-back on an empty record
// refreshes nothing and says nothing; a clear always refreshes.
TEST_F(Window, SaysWhenEachRefreshIsDone)
{
    struct Refresh {
        std::string codes;
        QStringList labels;
    };
    std::vector<Refresh> refreshes;
    // Copies the record and the texts at the moment of the signal. Read after the presses, they
    // would show only the last state, and a signal sent before the labels were set would go
    // unnoticed.
    QObject::connect(&app, &BaccaratApp::refreshed, [&] {
        refreshes.push_back({testing::codes_of(app.results().all()), test::label_texts(app)});
    });
    // The three results are taken back by the first three undos. The fourth finds an empty record
    // and must stay silent, so these nine presses make eight refreshes, and the replacement below
    // makes the ninth.
    const char* const presses[] = {
        "banker_button", "player_button", "player_button", "undo_button",   "undo_button",
        "undo_button",   "undo_button",   "clear_button",  "banker_button",
    };
    for (const char* name : presses) {
        press(name);
    }
    app.replace_results(testing::record_of("BBBPPPBPPB"));

    // The first empty string is the third undo and the second one is the clear; the fourth undo
    // has no entry between them.
    const std::vector<std::string> records{"B", "BP", "BPP", "BP", "B", "", "", "B", "BBBPPPBPPB"};
    // Fatal, because the loop below reads one refresh for each record and would run past the end
    // if some were missing.
    ASSERT_EQ(refreshes.size(), records.size());
    for (std::size_t i = 0; i < records.size(); ++i) {
        EXPECT_EQ(refreshes[i].codes, records[i]) << "refresh " << i;
        QStringList counted;
        for (std::size_t area = 0; area < area_count; ++area) {
            // The expected counts are worked out from the codes by the test support and not read
            // from the window.
            const auto counts = test::closed_form_counts(records[i], area);
            for (std::size_t s = 0; s < test::shapes.size(); ++s) {
                counted
                    << QStringLiteral("%1: %2").arg(QLatin1String(test::shapes[s])).arg(counts[s]);
            }
        }
        EXPECT_EQ(refreshes[i].labels, counted) << "refresh " << i;
    }
}

TEST_F(Window, CountsFollowTheEnteredSequence)
{
    enter("BBBPPP");
    // One line for each area, with its eight shapes in the order of the labels.
    const QStringList expected{
        "BBB: 1", "BBP: 2", "BPB: 2", "BPP: 2", "PPP: 0", "PPB: 2", "PBP: 2", "PBB: 2",
        "BBB: 1", "BBP: 0", "BPB: 1", "BPP: 1", "PPP: 1", "PPB: 1", "PBP: 1", "PBB: 1",
        "BBB: 1", "BBP: 1", "BPB: 1", "BPP: 0", "PPP: 1", "PPB: 1", "PBP: 1", "PBB: 1",
    };
    EXPECT_EQ(label_texts(), expected);
}

// The style belongs to the whole application, so it would carry over into later tests. It is kept
// by name because setStyle deletes the style object it replaces. TearDown also runs after a failed
// or skipped body.
class Styled : public ::testing::TestWithParam<const char*> {
protected:
    void SetUp() override { own_style = QApplication::style()->name(); }
    void TearDown() override { QApplication::setStyle(own_style); }

    QString own_style;
};

TEST_P(Styled, NoLabelIsClipped)
{
    // An unknown name gives null and leaves the current style in place. Going on would then test
    // that style under the wrong name, so the test is skipped.
    if (QApplication::setStyle(QLatin1String(GetParam())) == nullptr) {
        GTEST_SKIP() << "the style " << GetParam() << " is not installed";
    }
    // Built only after the style is set, so that its first layout already follows it. A window
    // held by the fixture would have been built before the body could choose.
    BaccaratApp window;
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    test::expect_no_label_clipped(window);
}

INSTANTIATE_TEST_SUITE_P(Styles, Styled,
                         ::testing::Values("Fusion", "Windows", "windowsvista", "windows11",
                                           "Breeze"),
                         [](const auto& info) { return std::string(info.param); });

// Fusion with taller push buttons, as Breeze draws them.
class TallButtons : public QProxyStyle {
    Q_OBJECT

public:
    explicit TallButtons(int extra) : QProxyStyle(QStringLiteral("Fusion")), extra_(extra) {}

    QSize sizeFromContents(ContentsType type, const QStyleOption* option, const QSize& size,
                           const QWidget* widget) const override
    {
        QSize hint = QProxyStyle::sizeFromContents(type, option, size, widget);
        // Push buttons alone grow; every other size is passed on as Fusion gives it.
        if (type == CT_PushButton) {
            hint.rheight() += extra_;
        }
        return hint;
    }

private:
    int extra_;
};

// Where the contents need more than the window's height, the footer, placed
// last, gives up its height first, and its padding before its text.
TEST_F(Styled, TheFooterGivesUpItsPaddingBeforeItsText)
{
    QApplication::setStyle(QStringLiteral("Fusion"));
    // Adds up how far the roads stand above their hinted heights under plain Fusion, which is the
    // height they can give up before anything else must. The inner block destroys this window
    // before the style changes again.
    int spare = 0;
    {
        BaccaratApp roomy;
        roomy.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&roomy));
        for (const CanvasArea& area : roomy.canvas_areas()) {
            spare += area.canvas->height() - area.canvas->sizeHint().height();
        }
    }
    // Twelve pixels more than the window has, out of the footer's twenty of
    // padding.
    QApplication::setStyle(new TallButtons(spare + 12));
    BaccaratApp window;
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    const LinkLabel* footer = window.link_label();
    const QRect last_group(window.stats_frames().back()->mapTo(&window, QPoint(0, 0)),
                           window.stats_frames().back()->size());
    const QRect rect(footer->mapTo(&window, QPoint(0, 0)), footer->size());
    EXPECT_EQ(rect.height(), footer->sizeHint().height());
    // Of the footer's 20 pixels of padding 12 are gone, and the 8 left are split into 4 above and
    // 4 below. The other 10 above the footer aren't part of its padding and stay.
    EXPECT_EQ(rect.top() - last_group.bottom() - 1, 10 + 4);
    EXPECT_EQ(540 - 1 - rect.bottom(), 4);
    test::expect_no_label_clipped(window);
}

class Footer : public Window {
protected:
    test::BrowserLaunches launches;
};

TEST_F(Footer, APressOpensTheMakersAddressEachTime)
{
    enter("BPB");
    const QStringList before = label_texts();
    LinkLabel* footer = app.link_label();
    // A press without a release: the address must be opened by the press itself.
    QTest::mousePress(footer, Qt::LeftButton, {}, footer->rect().center());
    ASSERT_EQ(launches.opened().size(), 1);
    EXPECT_EQ(launches.opened()[0], QUrl(QStringLiteral("https://vantolix.com")));
    // A whole click, near the label's corner, adds just one more, so the release opens nothing and
    // the text need not be hit exactly.
    QTest::mouseClick(footer, Qt::LeftButton, {}, QPoint(2, 2));
    EXPECT_EQ(launches.opened().size(), 2);
    EXPECT_EQ(label_texts(), before);
    EXPECT_EQ(app.results().size(), 3U);
}

TEST_F(Footer, OnlyALeftPressOnTheLabelItselfCounts)
{
    LinkLabel* footer = app.link_label();
    QTest::mousePress(footer, Qt::RightButton, {}, footer->rect().center());
    const QRect rect = in_window(footer);
    // Sent to the window itself, 5 pixels outside the label: first to its left, then below it,
    // where row 529 + 5 = 534 is still inside the window.
    QTest::mousePress(&app, Qt::LeftButton, {}, QPoint(rect.left() - 5, rect.center().y()));
    QTest::mousePress(&app, Qt::LeftButton, {}, QPoint(rect.center().x(), rect.bottom() + 5));
    EXPECT_TRUE(launches.opened().isEmpty());
}

TEST_F(Footer, TheKeyboardReachesItAfterTheButtonsAndSpaceOrEnterOpensTheSite)
{
    app.activateWindow();
    // Only a widget in the active window has the keyboard's focus. Without this, focusWidget()
    // could be null when the first key is sent.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&app));
    button("banker_button")->setFocus();
    QList<QWidget*> reached;
    for (int i = 0; i < 4; ++i) {
        // Each Tab goes to the widget that has the focus by then, so the four steps follow the
        // window's own order.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        reached << QApplication::focusWidget();
    }
    LinkLabel* footer = app.link_label();
    EXPECT_EQ(reached, (QList<QWidget*>{button("player_button"), button("undo_button"),
                                        button("clear_button"), footer}));
    ASSERT_TRUE(footer->hasFocus());

    QTest::keyClick(footer, Qt::Key_Space);
    QTest::keyClick(footer, Qt::Key_Return);
    // The keypad's Enter is a key of its own in Qt, apart from Return, so both are tried.
    QTest::keyClick(footer, Qt::Key_Enter, Qt::KeypadModifier);
    // An ordinary letter must open nothing, so the count below stays at three.
    QTest::keyClick(footer, Qt::Key_A);
    ASSERT_EQ(launches.opened().size(), 3);
    EXPECT_EQ(launches.opened()[2], QUrl(QStringLiteral("https://vantolix.com")));
    EXPECT_TRUE(app.results().empty());
}

// As with the buttons, the style draws the frame once the keyboard has moved
// the focus.
TEST_F(Footer, ShowsAFocusFrameWhileTheKeyboardHasItThere)
{
    LinkLabel* footer = app.link_label();
    const QImage unfocused = footer->grab().toImage();
    app.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&app));
    button("clear_button")->setFocus();
    QTest::keyClick(button("clear_button"), Qt::Key_Tab);
    ASSERT_TRUE(footer->hasFocus());
    EXPECT_NE(footer->grab().toImage(), unfocused);
    // A further Tab takes the focus away, and the footer must look exactly as it did at first.
    QTest::keyClick(footer, Qt::Key_Tab);
    ASSERT_FALSE(footer->hasFocus());
    EXPECT_EQ(footer->grab().toImage(), unfocused);
}

// As a link, a click opens the site without taking the focus, so that no
// focus frame is left around the footer.
TEST_F(Footer, AClickLeavesTheFocusWhereItWas)
{
    LinkLabel* footer = app.link_label();
    const QImage unfocused = footer->grab().toImage();
    app.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&app));
    button("undo_button")->setFocus();
    QTest::mouseClick(footer, Qt::LeftButton, {}, footer->rect().center());
    EXPECT_EQ(launches.opened().size(), 1);
    // The focus was put on another button beforehand, so a click that took it would show here, and
    // its frame would show in the picture below.
    EXPECT_EQ(QApplication::focusWidget(), button("undo_button"));
    EXPECT_EQ(footer->grab().toImage(), unfocused);
}

} // namespace
} // namespace quorvane

#include "baccarat_app_test.moc"
