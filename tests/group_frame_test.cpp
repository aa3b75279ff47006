// The statistics groups as each style draws them: a frame whole on all four
// sides, with the counts inside it. Every style that Qt offers here is
// tried, the application's own among them.

#include "app/baccarat_app.h"

#include <algorithm>
#include <string>

#include <QApplication>
#include <QGroupBox>
#include <QImage>
#include <QLabel>
#include <QStyle>
#include <QStyleFactory>
#include <QStyleOptionGroupBox>
#include <QTest>

#include <gtest/gtest.h>

namespace quorvane {
namespace {

bool one_colour(const QImage& image, const QRect& area)
{
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x) {
            if (image.pixel(x, y) != image.pixel(area.topLeft())) {
                return false;
            }
        }
    }
    return true;
}

// One side of the group: the band between the group's outer edge and the
// counts, at each place along the counts.
struct Side {
    const char* name{};
    QPoint start;  // the outermost pixel of the band at the first place
    QPoint along;  // one step to the next place
    QPoint inward; // one step towards the counts
    int length{};  // how many places
    int depth{};   // how deep the band is
};

// Where, if anywhere, the frame's line is missing on one side: at every
// place along the counts, the band from the group's edge to the counts
// must cross some pixel of a line, one in neither the colour around the
// group nor the colour inside it. Places where the caption stands, which
// breaks the top edge in some styles, are left out.
std::string broken_side(const QImage& image, const Side& side, QRgb around, QRgb inside,
                        const QRect& caption)
{
    for (int i = 0; i < side.length; ++i) {
        const QPoint outside = side.start + i * side.along;
        if (caption.contains(outside)) {
            continue;
        }
        bool line = false;
        for (int d = 0; d < side.depth && !line; ++d) {
            const QRgb pixel = image.pixel(outside + d * side.inward);
            line = pixel != around && pixel != inside;
        }
        if (!line) {
            return std::string(side.name) + " side has no line at " + std::to_string(outside.x()) +
                   "," + std::to_string(outside.y());
        }
    }
    return {};
}

class GroupFrame : public ::testing::Test {
protected:
    void SetUp() override { own_style = QApplication::style()->name(); }
    void TearDown() override { QApplication::setStyle(own_style); }

    QString own_style;
};

TEST_F(GroupFrame, IsWholeOnAllFourSidesAroundTheCountsInEveryStyle)
{
    const QStringList styles = QStyleFactory::keys();
    ASSERT_TRUE(styles.contains(own_style, Qt::CaseInsensitive));
    for (const QString& style : styles) {
        SCOPED_TRACE(style.toStdString());
        ASSERT_NE(QApplication::setStyle(style), nullptr);
        BaccaratApp app;
        app.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&app));
        // Counts of one and two digits, as after eleven banker columns.
        for (int i = 0; i < 33; ++i) {
            app.add_result(Result::Banker);
        }
        QCoreApplication::processEvents();

        for (std::size_t area = 0; area < area_count; ++area) {
            SCOPED_TRACE(area);
            QGroupBox* group = app.stats_frames()[area];
            const CountLabels& labels = app.stat_labels()[area];
            const QImage image = group->grab().toImage().convertToFormat(QImage::Format_RGB32);
            ASSERT_EQ(image.size(), group->size());

            // The labels with the 10 pixels clear on either side of them.
            QRect counts;
            for (const QLabel* label : labels) {
                counts |= label->geometry();
            }
            counts.adjust(-10, 0, 10, 0);
            ASSERT_TRUE(group->contentsRect().contains(counts));
            QStyleOptionGroupBox option;
            option.initFrom(group);
            option.text = group->title();
            option.textAlignment = group->alignment();
            option.subControls = QStyle::SC_GroupBoxFrame | QStyle::SC_GroupBoxLabel;
            const QRect caption =
                group->style()
                    ->subControlRect(QStyle::CC_GroupBox, &option, QStyle::SC_GroupBoxLabel, group)
                    .adjusted(-8, 0, 8, 0);
            // Around the group, the window; inside it, whatever the style
            // fills it with, as it shows in the padding before the first count.
            const QRgb around = app.palette().color(QPalette::Window).rgb();
            const QRgb inside = image.pixel(counts.topLeft() + QPoint(2, 2));

            const Side sides[] = {
                {"top", QPoint(counts.left(), 0), QPoint(1, 0), QPoint(0, 1), counts.width(),
                 counts.top()},
                {"bottom", QPoint(counts.left(), image.height() - 1), QPoint(1, 0), QPoint(0, -1),
                 counts.width(), image.height() - 1 - counts.bottom()},
                {"left", QPoint(0, counts.top()), QPoint(0, 1), QPoint(1, 0), counts.height(),
                 counts.left()},
                {"right", QPoint(image.width() - 1, counts.top()), QPoint(0, 1), QPoint(-1, 0),
                 counts.height(), image.width() - 1 - counts.right()},
            };
            for (const Side& side : sides) {
                EXPECT_EQ(broken_side(image, side, around, inside, caption), "");
            }

            // And the counts are drawn inside it.
            for (const QLabel* label : labels) {
                EXPECT_FALSE(one_colour(image, label->geometry()))
                    << "nothing drawn for " << label->text().toStdString();
            }
        }
    }
}

} // namespace
} // namespace quorvane
