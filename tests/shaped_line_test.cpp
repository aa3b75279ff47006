// A line shaped once must measure and draw exactly as Qt's own text calls
// do, since the labels and group captions draw from it in their place.

#include "app/captioned_group.h"
#include "app/shaped_line.h"

#include <initializer_list>

#include <QFontMetrics>
#include <QHBoxLayout>
#include <QImage>
#include <QPainter>
#include <QWidget>

#include <gtest/gtest.h>

namespace quorvane {
namespace {

// Each case sets the widget's font once, and both the shaped line and Qt's own calls then start
// from that font. An empty family or a zero point size leaves that part of the font as the widget
// had it.
struct Case {
    const char* text;
    const char* family; // empty: the application's font
    int point_size;
    bool bold;
};

const Case cases[] = {
    {"BBB: 0", "Arial", 10, false},
    {"PBB: 1234", "Arial", 10, false},
    {"形态统计 (区域 1)", "", 0, false},
    {"VANTOLIX - 百家乐辅助工具，让每一注都精准有据！", "", 0, false},
    {"回退", "", 14, true},
    {"", "Arial", 10, false},
};

class ShapedLineMatchesQt : public ::testing::TestWithParam<Case> {
protected:
    void SetUp() override
    {
        const Case& c = GetParam();
        QFont font = widget.font();
        if (*c.family != '\0') {
            font.setFamily(QString::fromUtf8(c.family));
        }
        // QFont accepts only point sizes above zero, so 0 has to skip the call.
        if (c.point_size > 0) {
            font.setPointSize(c.point_size);
        }
        font.setBold(c.bold);
        widget.setFont(font);
        text = QString::fromUtf8(c.text);
    }

    // `draw` on a white image of `size`, in the widget's font.
    template <typename Draw> QImage drawn(QSize size, Draw draw)
    {
        QImage image(size, QImage::Format_RGB32);
        image.fill(Qt::white);
        QPainter painter(&image);
        // Resolves the font for the image's resolution instead of the widget's. Both drawings pass
        // through here, so they differ only in what `draw` does.
        painter.setFont(QFont(widget.font(), &image));
        draw(painter, QRect(QPoint(0, 0), size));
        return image;
    }

    QWidget widget;
    QString text;
};

TEST_P(ShapedLineMatchesQt, Measures)
{
    const ShapedLine line(text, widget.font(), &widget);
    const QFontMetrics metrics = widget.fontMetrics();
    // Without word wrap the room does not limit the text; left and top alignment keep its size
    // independent of the box.
    constexpr int room = 2000;
    const QRect bounds =
        metrics.boundingRect(0, 0, room, room, Qt::AlignLeft | Qt::TextForceLeftToRight, text);
    EXPECT_EQ(line.size(), bounds.size());
    EXPECT_EQ(line.advance(), metrics.horizontalAdvance(text));
    EXPECT_EQ(line.text(), text);
}

TEST_P(ShapedLineMatchesQt, DrawsWhereDrawTextDraws)
{
    const ShapedLine line(text, widget.font(), &widget);
    const QSize fits = line.size();
    // The line's own box, a roomier one and one too small for it.
    for (const QSize size : {fits, fits + QSize(31, 9), fits - QSize(fits.width() / 2, 3)}) {
        // An image without width or height cannot be painted on, and an empty text can lead to
        // one.
        if (size.isEmpty()) {
            continue;
        }
        // The type is spelled out because Qt::AlignCenter is a plain enumerator while the combined
        // flags are Qt::Alignment, so a bare list would not deduce.
        for (const Qt::Alignment alignment : std::initializer_list<Qt::Alignment>{
                 Qt::AlignLeft | Qt::AlignVCenter, Qt::AlignCenter, Qt::AlignLeft | Qt::AlignTop,
                 Qt::AlignHCenter | Qt::AlignBottom}) {
            const QImage expected = drawn(size, [&](QPainter& painter, const QRect& rect) {
                painter.drawText(rect, static_cast<int>(alignment | Qt::TextForceLeftToRight),
                                 text);
            });
            const QImage actual = drawn(size, [&](QPainter& painter, const QRect& rect) {
                // Shaped again from the painter's font, already resolved for the image; `line`
                // above only supplies the sizes.
                ShapedLine(text, painter.font(), nullptr).draw(painter, rect, alignment);
            });
            // Compares whole images, so one differing pixel fails the case.
            EXPECT_TRUE(actual == expected)
                << "in " << size.width() << "x" << size.height() << ", alignment " << alignment;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Texts, ShapedLineMatchesQt, ::testing::ValuesIn(cases));

TEST(CaptionedGroup, NeedsTheLeastSizeThatAGroupBoxNeeds)
{
    for (const QString& caption :
         {QStringLiteral("形态统计 (区域 1)"), QStringLiteral("Counts"), QString()}) {
        CaptionedGroup group(caption);
        // The qualified call bypasses virtual dispatch and asks the base class about the same
        // object, with the same caption, font and contents.
        EXPECT_EQ(group.minimumSizeHint(), group.QGroupBox::minimumSizeHint())
            << caption.toStdString();
        QFont bigger = group.font();
        bigger.setPointSize(bigger.pointSize() + 6);
        group.setFont(bigger);
        // Asking again after the font change would expose a size kept from the old font.
        EXPECT_EQ(group.minimumSizeHint(), group.QGroupBox::minimumSizeHint())
            << caption.toStdString() << " in a bigger font";
        // The group owns the layout and, once added, `wide`, so both go with it at the end of each
        // round.
        auto* layout = new QHBoxLayout(&group);
        auto* wide = new QWidget;
        // Wide enough that the contents, not the caption, should decide the width.
        wide->setMinimumSize(500, 40);
        layout->addWidget(wide);
        EXPECT_EQ(group.minimumSizeHint(), group.QGroupBox::minimumSizeHint())
            << caption.toStdString() << " around wide contents";
    }
}

} // namespace
} // namespace quorvane
