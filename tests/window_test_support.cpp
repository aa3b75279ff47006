#include "window_test_support.h"

#include <algorithm>
#include <string>

#include <QCoreApplication>
#include <QDesktopServices>
#include <QImage>
#include <QLabel>
#include <QRectF>
#include <QSizeF>
#include <QStyle>
#include <QStyleOptionGroupBox>

#include <gtest/gtest.h>

namespace quorvane::test {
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

} // namespace

void settle()
{
    for (int round = 0; round < 3; ++round) {
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
    }
}

void enter(BaccaratApp& window, std::string_view codes)
{
    for (const char c : codes) {
        window.add_result(c == 'B' ? Result::Banker : Result::Player);
    }
}

QStringList label_texts(const BaccaratApp& window)
{
    QStringList texts;
    for (const CountLabels& labels : window.stat_labels()) {
        for (const QLabel* label : labels) {
            texts << label->text();
        }
    }
    return texts;
}

QRect caption_rect(const QGroupBox& group)
{
    QStyleOptionGroupBox option;
    option.initFrom(&group);
    option.text = group.title();
    option.textAlignment = group.alignment();
    option.subControls = QStyle::SC_GroupBoxFrame | QStyle::SC_GroupBoxLabel;
    return group.style()->subControlRect(QStyle::CC_GroupBox, &option, QStyle::SC_GroupBoxLabel,
                                         &group);
}

void expect_no_label_clipped(BaccaratApp& window)
{
    enter(window, std::string(33, 'B'));
    settle();
    const QList<QLabel*> labels = window.findChildren<QLabel*>();
    ASSERT_EQ(labels.size(), static_cast<qsizetype>(area_count * catalogue_size + 1));
    for (const QLabel* label : labels) {
        SCOPED_TRACE(label->text().toStdString());
        EXPECT_GE(label->width(), label->sizeHint().width());
        EXPECT_GE(label->height(), label->sizeHint().height());
        const QRect in_window(label->mapTo(&window, QPoint(0, 0)), label->size());
        EXPECT_TRUE(window.rect().contains(in_window));
        EXPECT_TRUE(label->parentWidget()->contentsRect().contains(label->geometry()));
    }
}

void expect_group_frame_whole(BaccaratApp& window, std::size_t area)
{
    QGroupBox* group = window.stats_frames()[area];
    const CountLabels& labels = window.stat_labels()[area];
    // In the device's pixels, as the style draws them at any scale.
    const QImage image = group->grab().toImage().convertToFormat(QImage::Format_RGB32);
    const qreal ratio = image.devicePixelRatio();
    ASSERT_EQ(image.size(), (QSizeF(group->size()) * ratio).toSize());
    const auto device = [ratio](const QRect& rect) {
        return QRectF(QPointF(rect.topLeft()) * ratio, QSizeF(rect.size()) * ratio).toRect();
    };

    // Where the counts' text stands: the pixels of each label drawn alone
    // that differ from its background. The frame may run through the
    // padding around the text, as the windows11 style draws its frame a
    // pixel or two inside the contents that it gives the group.
    QRect counts;
    for (QLabel* label : labels) {
        const QImage text = label->grab().toImage().convertToFormat(QImage::Format_RGB32);
        const QRgb background = text.pixel(0, 0);
        QRect ink;
        for (int y = 0; y < text.height(); ++y) {
            for (int x = 0; x < text.width(); ++x) {
                if (text.pixel(x, y) != background) {
                    ink |= QRect(x, y, 1, 1);
                }
            }
        }
        ASSERT_FALSE(ink.isEmpty()) << "nothing drawn for " << label->text().toStdString();
        counts |= ink.translated(device(label->geometry()).topLeft());
    }
    ASSERT_TRUE(device(group->contentsRect()).contains(counts));
    const QRect caption = device(caption_rect(*group).adjusted(-8, 0, 8, 0));
    // Around the group, the window; inside it, whatever the style
    // fills it with, as it shows in the padding before the first count.
    const QRgb around = window.palette().color(QPalette::Window).rgb();
    const QRect first = labels.front()->geometry();
    const QRgb inside =
        image.pixel(device(QRect(first.left() - 5, first.center().y(), 1, 1)).topLeft());

    const Side sides[] = {
        {"top", QPoint(counts.left(), 0), QPoint(1, 0), QPoint(0, 1), counts.width(), counts.top()},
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
        EXPECT_FALSE(one_colour(image, device(label->geometry())))
            << "nothing drawn for " << label->text().toStdString();
    }
}

std::array<std::size_t, shapes.size()> closed_form_counts(std::string_view codes, std::size_t area)
{
    const std::string_view view = area < codes.size() ? codes.substr(area) : std::string_view{};
    const std::size_t columns = view.size() / 3;
    std::array<std::size_t, shapes.size()> last_column{}; // 0: never
    for (std::size_t j = 1; j <= columns; ++j) {
        const std::string_view shape = view.substr(3 * (j - 1), 3);
        const auto s = static_cast<std::size_t>(std::ranges::find(shapes, shape) - shapes.begin());
        last_column.at(s) = j;
    }
    std::array<std::size_t, shapes.size()> counts{};
    for (std::size_t s = 0; s < shapes.size(); ++s) {
        counts.at(s) = columns - last_column.at(s);
    }
    return counts;
}

BrowserLaunches::BrowserLaunches()
{
    QDesktopServices::setUrlHandler(QStringLiteral("https"), this, "open");
}

BrowserLaunches::~BrowserLaunches()
{
    QDesktopServices::unsetUrlHandler(QStringLiteral("https"));
}

void BrowserLaunches::open(const QUrl& url)
{
    opened_.append(url);
}

} // namespace quorvane::test
