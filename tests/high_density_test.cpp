// The window on a high-density screen: every test here runs at a device pixel
// ratio of 2, which has to be chosen before the application starts, so this
// suite has a main of its own.
#include "app/baccarat_app.h"
#include "app/widgets/accessibility.h"
#include "app/widgets/link_label.h"
#include "qt_test_environment.h"
#include "road/bead_canvas.h"

#include <algorithm>

#include <QApplication>
#include <QGroupBox>
#include <QImage>
#include <QPushButton>

#include <gtest/gtest.h>

namespace quorvane {
namespace {

constexpr int ratio = 2;

const QColor white(Qt::white);
const QColor red(255, 0, 0);
const QColor blue(0, 0, 255);

// A colour strictly between two others, channel by channel: what
// antialiasing leaves at the edge of a shape.
bool strictly_between(QColor c, QColor from, QColor to)
{
    const auto within = [](int v, int a, int b) {
        return std::min(a, b) <= v && v <= std::max(a, b);
    };
    return within(c.red(), from.red(), to.red()) && within(c.green(), from.green(), to.green()) &&
           within(c.blue(), from.blue(), to.blue()) && c != from && c != to;
}

// A picture drawn at half resolution and doubled would consist of uniform
// two-by-two blocks; a picture drawn at full resolution has some that are not.
bool has_detail_finer_than_a_logical_pixel(const QImage& image, QRect device_area)
{
    const QRect area = device_area.intersected(image.rect());
    for (int y = area.top() & ~1; y + 1 <= area.bottom(); y += 2) {
        for (int x = area.left() & ~1; x + 1 <= area.right(); x += 2) {
            const QRgb p = image.pixel(x, y);
            if (image.pixel(x + 1, y) != p || image.pixel(x, y + 1) != p ||
                image.pixel(x + 1, y + 1) != p) {
                return true;
            }
        }
    }
    return false;
}

class HighDensity : public ::testing::Test {
protected:
    void SetUp() override { window.show(); }

    void enter(std::string_view codes)
    {
        for (const char c : codes) {
            window.add_result(c == 'B' ? Result::Banker : Result::Player);
        }
    }

    BeadCanvas* road(std::size_t area) const { return window.canvas_areas()[area].canvas; }

    BaccaratApp window;
};

TEST_F(HighDensity, WindowPaintsAtTwiceItsLogicalSize)
{
    ASSERT_EQ(window.devicePixelRatio(), ratio) << "QT_SCALE_FACTOR was not taken up";
    EXPECT_EQ(window.size(), QSize(800, 540));
    const QImage image = window.grab().toImage();
    EXPECT_EQ(image.size(), QSize(800 * ratio, 540 * ratio));
    EXPECT_EQ(image.devicePixelRatio(), ratio);
}

TEST_F(HighDensity, LayoutKeepsItsLogicalPixels)
{
    for (std::size_t area = 0; area < area_count; ++area) {
        SCOPED_TRACE(area);
        const QRect canvas = road(area)->viewport()->geometry();
        EXPECT_GE(canvas.width(), 785);
        EXPECT_LE(canvas.width(), 804);
        EXPECT_GE(canvas.height(), canvas_height);

        // Count texts measured in device pixels would make a group wider
        // than the window.
        QGroupBox* group = window.stats_frames()[area];
        const QRect box(group->mapTo(&window, QPoint(0, 0)), group->size());
        EXPECT_TRUE(window.rect().contains(box)) << box.x() << ' ' << box.width();
        EXPECT_NEAR(box.center().x(), 400, 1);
    }
    auto* banker = window.findChild<QPushButton*>(QStringLiteral("banker_button"));
    auto* undo = window.findChild<QPushButton*>(QStringLiteral("undo_button"));
    ASSERT_NE(banker, nullptr);
    ASSERT_NE(undo, nullptr);
    EXPECT_GT(undo->width(), banker->width());
    EXPECT_LT(undo->width(), 800 / 2);

    const QRect footer(window.link_label()->mapTo(&window, QPoint(0, 0)),
                       window.link_label()->size());
    EXPECT_TRUE(window.rect().contains(footer));
}

TEST_F(HighDensity, BeadsAreSmoothAtFullResolutionWithTrueColoursInside)
{
    enter("BP");
    const QImage image = road(0)->viewport()->grab().toImage();
    ASSERT_EQ(image.size(), road(0)->viewport()->size() * ratio);

    // The first bead's square is (5, 5)-(20, 20) and the second's lies
    // 20 pixels below it, both in logical pixels.
    const struct {
        int top{};
        QColor colour;
    } beads[] = {
        {bead_geometry::spacing, red},
        {bead_geometry::spacing + bead_geometry::result_size + bead_geometry::spacing, blue}};
    for (const auto& bead : beads) {
        SCOPED_TRACE(bead.colour.name().toStdString());
        const QRect square(bead_geometry::spacing * ratio, bead.top * ratio,
                           bead_geometry::result_size * ratio, bead_geometry::result_size * ratio);
        EXPECT_EQ(image.pixelColor(square.center()), bead.colour);
        EXPECT_EQ(image.pixelColor(square.left() - 1, square.center().y()), white);
        EXPECT_EQ(image.pixelColor(square.right() + 1, square.center().y()), white);

        // From the square's corner towards the centre, the first pixel that is
        // not white belongs to the edge and is a blend of white and the colour.
        QColor edge = white;
        for (int step = 0; step < square.width() / 2 && edge == white; ++step) {
            edge = image.pixelColor(square.topLeft() + QPoint(step, step));
        }
        EXPECT_TRUE(strictly_between(edge, white, bead.colour)) << edge.name().toStdString();
        EXPECT_TRUE(has_detail_finer_than_a_logical_pixel(image, square));
    }
}

TEST_F(HighDensity, TextIsDrawnAtFullResolution)
{
    for (QWidget* text : {static_cast<QWidget*>(window.stat_labels()[0][0]),
                          static_cast<QWidget*>(window.link_label())}) {
        SCOPED_TRACE(text->metaObject()->className());
        const QImage image = text->grab().toImage();
        ASSERT_EQ(image.size(), text->size() * ratio);
        EXPECT_TRUE(has_detail_finer_than_a_logical_pixel(image, image.rect()));
    }
}

} // namespace
} // namespace quorvane

int main(int argc, char** argv)
{
    qputenv("QT_SCALE_FACTOR", QByteArray::number(quorvane::ratio));
    const quorvane::QtTestEnvironment environment;
    ::testing::InitGoogleTest(&argc, argv);
    QApplication app(argc, argv);
    quorvane::install_accessibility();
    return RUN_ALL_TESTS();
}
