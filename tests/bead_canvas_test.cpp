#include "record_strings.h"
#include "road/bead_canvas.h"

#include <QImage>
#include <QPainter>
#include <QScrollBar>
#include <QTest>
#include <QWheelEvent>

#include <gtest/gtest.h>

namespace quorvane {
namespace {

const QColor white(Qt::white);

QColor qcolor(Rgb rgb)
{
    return {rgb.red, rgb.green, rgb.blue};
}

// A mix of banker and player whose colours differ from one bead to the next
// often enough to catch a bead drawn in another's place.
std::string mixed(std::size_t length)
{
    std::string codes;
    for (std::size_t i = 0; i < length; ++i) {
        codes += (i * i + i / 2) % 3 == 0 ? 'B' : 'P';
    }
    return codes;
}

// One area's road with a surface of a given size, and its scrollbar under
// it.
class RoadFixture : public ::testing::Test {
protected:
    void show(std::size_t area_index, int width, int height = canvas_height)
    {
        canvas = std::make_unique<BeadCanvas>(record, area_index);
        canvas->resize(width, height + hbar().sizeHint().height());
        canvas->show();
        ASSERT_EQ(canvas->viewport()->size(), QSize(width, height));
    }

    QScrollBar& hbar() const { return *canvas->horizontalScrollBar(); }

    void enter(std::string_view codes)
    {
        record = testing::record_of(codes);
        canvas->update_canvas();
    }

    QImage picture() const { return canvas->viewport()->grab().toImage(); }

    // Where the middle of entry i of the area's view is drawn on the surface.
    QPoint centre_on_surface(std::size_t i) const
    {
        const Bead b = bead_layout(record, canvas->area_index()).bead(i);
        return {static_cast<int>(b.x) - canvas->view_left() + bead_geometry::result_size / 2,
                b.y + bead_geometry::result_size / 2};
    }

    ResultRecord record;
    std::unique_ptr<BeadCanvas> canvas;
};

TEST_F(RoadFixture, ScrollRegionIsEmptyUntilTheFirstRefresh)
{
    show(0, 300);
    EXPECT_EQ(canvas->scroll_region(), QRect(0, 0, 0, 65));
    enter("");
    EXPECT_EQ(canvas->scroll_region(), QRect(0, 0, 5, 65));
    EXPECT_EQ(canvas->sizeHint().height() - hbar().sizeHint().height(), 65);
}

TEST_F(RoadFixture, PaintsEachBeadInItsColourOnWhite)
{
    for (std::size_t area = 0; area < area_count; ++area) {
        show(area, 300, 100);
        enter(mixed(26));
        const QImage image = picture();
        const BeadLayout layout = bead_layout(record, area);
        ASSERT_EQ(layout.size(), 26 - area);
        for (std::size_t i = 0; i < layout.size(); ++i) {
            const QPoint c = centre_on_surface(i);
            EXPECT_EQ(image.pixelColor(c), qcolor(layout.bead(i).colour)) << "bead " << i;
            // The gaps right of and below each bead, and the rim of its square.
            EXPECT_EQ(image.pixelColor(c + QPoint(10, 0)), white) << "right of bead " << i;
            EXPECT_EQ(image.pixelColor(c + QPoint(0, 10)), white) << "below bead " << i;
            EXPECT_EQ(image.pixelColor(c + QPoint(-7, -7)), white) << "corner of bead " << i;
        }
        // Below the road, and right of its last column.
        for (const QPoint p : {QPoint(12, 61), QPoint(12, 64), QPoint(12, 95), QPoint(200, 12)}) {
            EXPECT_EQ(image.pixelColor(p), white) << p.x() << "," << p.y();
        }
    }
}

TEST_F(RoadFixture, OutlineStaysInsideTheSquareAndIsSmooth)
{
    show(0, 100);
    enter("B");
    const QImage image = picture();
    // The circle spans x = 5..19 on its middle row and is blended at its edge.
    EXPECT_NE(image.pixelColor(5, 12), white);
    EXPECT_NE(image.pixelColor(19, 12), white);
    EXPECT_EQ(image.pixelColor(4, 12), white);
    EXPECT_EQ(image.pixelColor(20, 12), white);
    const QColor edge = image.pixelColor(7, 7);
    EXPECT_NE(edge, white);
    EXPECT_NE(edge, qcolor(banker_red));
}

// What the surface should show: its view of the road drawn bead by bead,
// each an antialiased circle filled and outlined in its colour, the outline
// centred half a pixel inside the bead's square.
QImage painted_bead_by_bead(const BeadLayout& layout, int view_left, const QImage& like)
{
    QImage expected(like.size(), like.format());
    expected.fill(white);
    QPainter painter(&expected);
    painter.setRenderHint(QPainter::Antialiasing);
    for (std::size_t i = 0; i < layout.size(); ++i) {
        const Bead bead = layout.bead(i);
        const QColor colour = qcolor(bead.colour);
        painter.setPen(QPen(colour, 1.0));
        painter.setBrush(colour);
        painter.drawEllipse(QRectF(static_cast<qreal>(bead.x - view_left) + 0.5, bead.y + 0.5,
                                   bead_geometry::result_size - 1.0,
                                   bead_geometry::result_size - 1.0));
    }
    return expected;
}

TEST_F(RoadFixture, EveryPixelIsThatOfTheRoadDrawnBeadByBead)
{
    show(1, 310, 80);
    for (const std::size_t length : {1U, 40U, 200U}) {
        enter(mixed(length));
        for (const int left : {canvas->view_left(), 0, 7, 133}) {
            hbar().setValue(left);
            const QImage image = picture();
            EXPECT_EQ(image,
                      painted_bead_by_bead(bead_layout(record, 1), canvas->view_left(), image))
                << length << " entries, view from " << canvas->view_left();
        }
    }
}

// A drawing area between 785 and 804 pixels wide holds 117 entries (39
// columns, a region 785 wide); the 118th starts a 40th column and from then
// on the road shows its right end.
class RoadWidth : public RoadFixture, public ::testing::WithParamInterface<int> {};

TEST_P(RoadWidth, ShowsTheStartWhileTheRoadFitsAndTheEndOnceItDoesNot)
{
    const int width = GetParam();
    show(0, width);

    enter(mixed(117));
    EXPECT_EQ(canvas->scroll_region().width(), 785);
    EXPECT_EQ(canvas->view_left(), 0);
    EXPECT_EQ(hbar().maximum(), 0);
    EXPECT_EQ(picture().pixelColor(12, 12), qcolor(bead_colour(record.all()[0])));

    enter(mixed(118));
    EXPECT_EQ(canvas->scroll_region().width(), 805);
    EXPECT_EQ(canvas->view_left(), 805 - width);
    EXPECT_EQ(hbar().maximum(), 805 - width);
    EXPECT_EQ(hbar().value(), 805 - width);
    const QImage image = picture();
    const QPoint newest = centre_on_surface(117);
    EXPECT_EQ(newest, QPoint(width - 5 - 15 + 7, 12));
    EXPECT_EQ(image.pixelColor(newest), qcolor(bead_colour(record.all()[117])));
    for (int x = width - 5; x < width; ++x) {
        EXPECT_EQ(image.pixelColor(x, 12), white) << "margin at " << x;
    }
}

INSTANTIATE_TEST_SUITE_P(DrawingAreas, RoadWidth, ::testing::Values(785, 800, 804));

TEST_F(RoadFixture, ScrollingBackLastsUntilTheNextRefresh)
{
    show(0, 400);
    enter(mixed(90));
    const int end = canvas->view_left();
    ASSERT_GT(end, 0);

    hbar().setValue(0);
    EXPECT_EQ(canvas->view_left(), 0);
    EXPECT_EQ(picture().pixelColor(12, 12), qcolor(bead_colour(record.all()[0])));

    hbar().triggerAction(QAbstractSlider::SliderSingleStepAdd);
    EXPECT_EQ(canvas->view_left(), bead_geometry::col_width);

    enter(mixed(91));
    EXPECT_EQ(canvas->view_left(), canvas->scroll_region().width() - 400);
    EXPECT_EQ(hbar().value(), canvas->view_left());
    EXPECT_EQ(picture().pixelColor(centre_on_surface(90)), qcolor(bead_colour(record.all()[90])));
}

TEST_F(RoadFixture, ARoadThatFitsNeverMoves)
{
    show(0, 400);
    enter(mixed(30));
    hbar().setValue(50);
    hbar().triggerAction(QAbstractSlider::SliderPageStepAdd);
    hbar().setValue(60);
    EXPECT_EQ(canvas->view_left(), 0);
    EXPECT_EQ(hbar().value(), 0);
    EXPECT_EQ(picture().pixelColor(12, 12), qcolor(bead_colour(record.all()[0])));
}

// A road whose width changes, as when a phone turns, goes on showing its
// newest column, or its start while it fits, as a refresh would; one that
// was scrolled back by hand keeps its place as far as the new width allows.
TEST_F(RoadFixture, ANewWidthKeepsTheNewestColumnInSightOrAPlaceScrolledBackTo)
{
    show(0, 400);
    enter(mixed(90)); // 30 columns, a region 605 wide
    const auto narrow_to = [this](int width) {
        canvas->resize(width, canvas->height());
        return canvas->view_left();
    };
    const struct {
        int width;
        int view_left;
    } cases[] = {{300, 305}, {500, 105}, {605, 0}, {700, 0}, {250, 355}};
    for (const auto& c : cases) {
        EXPECT_EQ(narrow_to(c.width), c.view_left) << c.width;
        EXPECT_EQ(picture().pixelColor(centre_on_surface(89)),
                  qcolor(bead_colour(record.all()[89])))
            << c.width;
    }

    hbar().setValue(40);
    EXPECT_EQ(narrow_to(300), 40);
    EXPECT_EQ(narrow_to(580), 25);
}

TEST_F(RoadFixture, ScrollingStopsAtTheEndsOfTheRegion)
{
    show(0, 400);
    enter(mixed(90)); // 30 columns, a region 605 wide
    hbar().setValue(-40);
    EXPECT_EQ(canvas->view_left(), 0);
    hbar().setValue(10'000);
    EXPECT_EQ(canvas->view_left(), 205);
    EXPECT_EQ(hbar().value(), 205);
}

// A wheel or a touchpad turned sideways over the road moves it, as over any
// of Qt's scroll areas; a road that fits stays where it is.
TEST_F(RoadFixture, ASidewaysWheelOverTheRoadMovesIt)
{
    show(0, 400);
    const auto turn = [this](int degrees_eighths) {
        const QPointF middle(200, 30);
        QWheelEvent wheel(middle, canvas->viewport()->mapToGlobal(middle), QPoint(),
                          QPoint(degrees_eighths, 0), Qt::NoButton, Qt::NoModifier,
                          Qt::NoScrollPhase, false);
        QCoreApplication::sendEvent(canvas->viewport(), &wheel);
    };
    enter(mixed(30));
    turn(120);
    turn(-120);
    EXPECT_EQ(canvas->view_left(), 0);

    enter(mixed(90)); // a region 605 wide, shown from 205
    turn(120);
    const int back = canvas->view_left();
    EXPECT_LT(back, 205);
    const QImage image = picture();
    EXPECT_EQ(image, painted_bead_by_bead(bead_layout(record, 0), back, image))
        << "the surface shows the road from " << back;
    turn(-120);
    EXPECT_EQ(canvas->view_left(), 205);
}

// A swipe across the road on a touch screen moves it, with Qt's scroller.
TEST_F(RoadFixture, ASwipeMovesTheRoad)
{
    show(0, 400);
    enter(mixed(90));
    ASSERT_EQ(canvas->view_left(), 205);
    const std::unique_ptr<QPointingDevice> screen(QTest::createTouchDevice());
    QWidget* surface = canvas->viewport();
    // The finger alone travels farther than the view has to go, so that the
    // view reaches the start whether or not the scroller, on a busy machine,
    // sees speed enough for a run-on after the release.
    QTest::touchEvent(surface, screen.get()).press(0, QPoint(40, 30));
    for (int x = 50; x <= 360; x += 10) {
        QTest::qWait(10);
        QTest::touchEvent(surface, screen.get()).move(0, QPoint(x, 30));
    }
    QTest::touchEvent(surface, screen.get()).release(0, QPoint(360, 30));
    EXPECT_TRUE(QTest::qWaitFor([this] { return canvas->view_left() == 0; }, 3000))
        << "the view stopped at " << canvas->view_left();
}

} // namespace
} // namespace quorvane
