// The window on Qt's own Windows platform, as a user of Windows 10 or 11 sees
// it in the light or the dark colour scheme, at 96, 144 or 192 DPI: the style
// that Qt picks for that Windows by itself, and the window whole on the
// screen in it. Qt reads the Windows version, the colour scheme and the DPI
// when the application starts, so each setting runs in a process of its own;
// native_look_test.sh makes the setting and names it on the command line:
//   native_look_tests [GTEST_FLAGS] WINDOWS_VERSION SCHEME DPI
// as in "native_look_tests 11 dark 96".

#include "app/baccarat_app.h"
#include "app/widgets/accessibility.h"
#include "app/widgets/link_label.h"
#include "road/bead_canvas.h"
#include "window_test_support.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>

#include <QApplication>
#include <QGroupBox>
#include <QImage>
#include <QLabel>
#include <QOperatingSystemVersion>
#include <QPixmap>
#include <QPushButton>
#include <QRectF>
#include <QScreen>
#include <QScrollBar>
#include <QSizeF>
#include <QStyle>
#include <QStyleHints>
#include <QTest>

#include <gtest/gtest.h>

namespace quorvane {
namespace {

// What native_look_test.sh set for this process.
struct Setting {
    int windows = 0;
    bool dark = false;
    int dpi = 0;
};
Setting setting;

const char* const button_names[] = {"banker_button", "player_button", "undo_button",
                                    "clear_button"};

// How far apart two colours are in lightness, 0 to 255.
int lightness_gap(QColor a, QColor b)
{
    return std::abs(a.lightness() - b.lightness());
}

// The colour that most pixels of the area have: what a widget stands on.
QColor most_common(const QImage& image, const QRect& area)
{
    std::map<QRgb, int> tally;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x) {
            ++tally[image.pixel(x, y)];
        }
    }
    const auto most = std::ranges::max_element(
        tally, [](const auto& a, const auto& b) { return a.second < b.second; });
    return most == tally.end() ? QColor() : QColor::fromRgb(most->first);
}

// Whether something in the area stands out from what the area mostly is by
// at least `gap` in lightness: a caption, a count, a mark that can be read.
bool shows_something(const QImage& image, const QRect& area, int gap)
{
    const QColor ground = most_common(image, area);
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x) {
            if (lightness_gap(image.pixelColor(x, y), ground) >= gap) {
                return true;
            }
        }
    }
    return false;
}

class NativeLook : public ::testing::Test {
protected:
    void SetUp() override
    {
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
        test::settle();
    }

    QRect in_window(const QWidget* widget) const
    {
        return {widget->mapTo(&window, QPoint(0, 0)), widget->size()};
    }

    // The window as the screen shows it, what the system composed from what
    // Qt drew, in the window's own logical pixels.
    QImage on_screen()
    {
        test::settle();
        QTest::qWait(100);
        const QPixmap pixmap = window.screen()->grabWindow(window.winId());
        return pixmap.toImage()
            .scaled(window.size(), Qt::IgnoreAspectRatio, Qt::FastTransformation)
            .convertToFormat(QImage::Format_RGB32);
    }

    QImage on_screen_at_full_resolution()
    {
        test::settle();
        QTest::qWait(100);
        return window.screen()
            ->grabWindow(window.winId())
            .toImage()
            .convertToFormat(QImage::Format_RGB32);
    }

    // A rectangle of the window's in the device pixels of the screen's picture.
    QRect device(const QRect& rect) const
    {
        const qreal ratio = window.devicePixelRatio();
        return QRectF(QPointF(rect.topLeft()) * ratio, QSizeF(rect.size()) * ratio).toRect();
    }

    QPushButton* button(const char* name) const
    {
        return window.findChild<QPushButton*>(QLatin1String(name));
    }

    BaccaratApp window;
};

TEST_F(NativeLook, QtTakesTheSettingAndPicksTheStyleOfThisWindows)
{
    ASSERT_EQ(QGuiApplication::platformName(), QStringLiteral("windows"));
    EXPECT_EQ(QOperatingSystemVersion::current() >= QOperatingSystemVersion::Windows11,
              setting.windows == 11)
        << QOperatingSystemVersion::current().name().toStdString() << ' '
        << QOperatingSystemVersion::current().microVersion();
    EXPECT_EQ(QGuiApplication::styleHints()->colorScheme(),
              setting.dark ? Qt::ColorScheme::Dark : Qt::ColorScheme::Light);
    // Qt scales by the screen's DPI: 144 gives 1.5 device pixels a pixel.
    EXPECT_EQ(window.screen()->devicePixelRatio(), setting.dpi / 96.0);

    // windows11 from Windows 11 on, windowsvista before it, in either scheme.
    EXPECT_EQ(QApplication::style()->name().toLower().toStdString(),
              setting.windows == 11 ? "windows11" : "windowsvista");
    // The windowsvista style has no dark palette and keeps the light one in
    // the dark scheme; windows11 follows the scheme.
    const bool dark_palette = setting.dark && setting.windows == 11;
    const QPalette palette = window.palette();
    EXPECT_EQ(palette.color(QPalette::Window).lightness() < 128, dark_palette)
        << palette.color(QPalette::Window).name().toStdString();
    EXPECT_GE(lightness_gap(palette.color(QPalette::WindowText), palette.color(QPalette::Window)),
              128);
}

TEST_F(NativeLook, TheWindowIsWholeAtItsSizeOnTheScreen)
{
    const qreal ratio = setting.dpi / 96.0;
    EXPECT_EQ(window.size(), QSize(800, 540));
    EXPECT_EQ(window.devicePixelRatio(), ratio);
    EXPECT_EQ(on_screen_at_full_resolution().size(), QSize(800, 540) * ratio);

    test::expect_no_label_clipped(window);
    const QImage screen = on_screen();
    const QImage sharp = on_screen_at_full_resolution();
    const QColor ground = window.palette().color(QPalette::Window);

    // The four buttons, each at least as large as its caption asks and its
    // caption drawn, with the window's background painted between them.
    for (std::size_t i = 0; i < std::size(button_names); ++i) {
        const QPushButton* b = button(button_names[i]);
        SCOPED_TRACE(b->text().toStdString());
        const QRect rect = in_window(b);
        EXPECT_TRUE(window.rect().contains(rect));
        EXPECT_GE(b->width(), b->sizeHint().width());
        EXPECT_GE(b->height(), b->sizeHint().height());
        EXPECT_TRUE(shows_something(sharp, device(rect.adjusted(4, 4, -4, -4)), 96));
        if (i > 0) {
            const QPoint gap((in_window(button(button_names[i - 1])).right() + rect.left()) / 2,
                             rect.center().y());
            EXPECT_EQ(screen.pixelColor(gap), ground) << "between the buttons";
        }
    }

    // The three groups whole, their captions inside them and drawn, their
    // counts drawn.
    for (std::size_t area = 0; area < area_count; ++area) {
        SCOPED_TRACE(area);
        QGroupBox* group = window.stats_frames()[area];
        const QRect rect = in_window(group);
        EXPECT_TRUE(window.rect().contains(rect));
        EXPECT_GE(group->width(), group->minimumSizeHint().width());
        const QRect caption = test::caption_rect(*group);
        EXPECT_TRUE(group->rect().contains(caption));
        EXPECT_GE(caption.width(), group->fontMetrics().horizontalAdvance(group->title()));
        EXPECT_TRUE(shows_something(sharp, device(caption.translated(rect.topLeft())), 96));
        test::expect_group_frame_whole(window, area);
        for (const QLabel* label : window.stat_labels()[area]) {
            EXPECT_TRUE(shows_something(sharp, device(in_window(label)), 96))
                << label->text().toStdString();
        }
    }
    EXPECT_TRUE(shows_something(sharp, device(in_window(window.link_label())), 96)) << "the footer";
}

TEST_F(NativeLook, RoadsShowRedAndBlueBeadsOnWhite)
{
    // Roads that outgrow their surfaces, the first of sixty columns of
    // banker, player, banker; the second road's view starts one entry
    // later and the third's two, so that their newest columns are player,
    // banker and banker alone.
    std::string codes;
    for (int column = 0; column < 60; ++column) {
        codes += "BPB";
    }
    test::enter(window, codes);
    const QImage screen = on_screen();
    const QImage sharp = on_screen_at_full_resolution();
    const QColor white(Qt::white);
    const QColor red(255, 0, 0);
    const QColor blue(0, 0, 255);
    const int centre = bead_geometry::spacing + bead_geometry::result_size / 2;
    const int row = bead_geometry::result_size + bead_geometry::spacing;
    const QColor first_row[] = {red, blue, red};
    const QColor second_row[] = {blue, red, white};
    for (std::size_t area = 0; area < area_count; ++area) {
        SCOPED_TRACE(area);
        const BeadCanvas* road = window.canvas_areas()[area].canvas;
        const QRect surface = in_window(road->viewport());
        // The newest column stands at the right end of the view.
        const int column_x = surface.left() + road->scroll_region().width() - road->view_left() -
                             bead_geometry::col_width + bead_geometry::result_size / 2;
        EXPECT_EQ(screen.pixelColor(column_x, surface.top() + centre), first_row[area]);
        EXPECT_EQ(screen.pixelColor(column_x, surface.top() + centre + row), second_row[area]);
        // White around the beads: between two rows, and below the last.
        EXPECT_EQ(screen.pixelColor(column_x, surface.top() + row + 2), white);
        EXPECT_EQ(screen.pixelColor(column_x, surface.bottom() - 1), white);
        EXPECT_EQ(screen.pixelColor(surface.left() + 2, surface.top() + 2), white);

        // The scrollbar under it shows where the view is.
        const QScrollBar* bar = window.canvas_areas()[area].hbar;
        EXPECT_GT(bar->maximum(), 0);
        EXPECT_TRUE(shows_something(sharp, device(in_window(bar)), 32)) << "the scrollbar";
    }
}

} // namespace
} // namespace quorvane

int main(int argc, char** argv)
{
    ::testing::InitGoogleTest(&argc, argv);
    // What is left after GoogleTest's flags: the setting.
    if (argc != 4 || (std::string(argv[2]) != "light" && std::string(argv[2]) != "dark")) {
        std::fprintf(stderr, "usage: native_look_tests [GTEST_FLAGS] 10|11 light|dark DPI\n");
        return 2;
    }
    quorvane::setting = {std::atoi(argv[1]), std::string(argv[2]) == "dark", std::atoi(argv[3])};
    int qt_argc = 1;
    QApplication app(qt_argc, argv);
    quorvane::install_accessibility();
    return RUN_ALL_TESTS();
}
