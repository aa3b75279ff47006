// The texts shared by the count labels: kept by text and font, the least
// recently shown making room.

#include "app/shown_texts.h"

#include <QFont>
#include <QImage>
#include <QWidget>

#include <gtest/gtest.h>

namespace quorvane {
namespace {

class SharedTexts : public ::testing::Test {
protected:
    // Marks what is kept for `text`, so that a later find shows whether it
    // is still the same.
    void mark(const QString& text)
    {
        texts.find(text, font, &widget).pixels = QImage(1, 1, QImage::Format_RGB32);
    }

    bool kept(const QString& text) { return !texts.find(text, font, &widget).pixels.isNull(); }

    QWidget widget;
    QFont font{QStringLiteral("Arial"), 10};
    ShownTexts texts{2};
};

TEST_F(SharedTexts, KeepAShapeAndItsPixelsPerText)
{
    mark(QStringLiteral("BBB: 1"));
    const ShownTexts::Text& shown = texts.find(QStringLiteral("BBB: 1"), font, &widget);
    EXPECT_EQ(shown.shaped.text(), QStringLiteral("BBB: 1"));
    EXPECT_FALSE(shown.pixels.isNull());
    EXPECT_EQ(texts.find(QStringLiteral("BBB: 12"), font, &widget).shaped.text(),
              QStringLiteral("BBB: 12"));
}

TEST_F(SharedTexts, DropTheTextShownLeastRecentlyWhenFull)
{
    mark(QStringLiteral("a"));
    mark(QStringLiteral("b"));
    EXPECT_TRUE(kept(QStringLiteral("a"))); // now shown after b
    mark(QStringLiteral("c"));              // room made by dropping b
    EXPECT_TRUE(kept(QStringLiteral("a")));
    EXPECT_TRUE(kept(QStringLiteral("c")));
    EXPECT_FALSE(kept(QStringLiteral("b")));
}

TEST_F(SharedTexts, ShapeATextAgainInAnotherFont)
{
    mark(QStringLiteral("PPP: 7"));
    const QSize small = texts.find(QStringLiteral("PPP: 7"), font, &widget).shaped.size();
    QFont bigger = font;
    bigger.setPointSize(20);
    const ShownTexts::Text& shown = texts.find(QStringLiteral("PPP: 7"), bigger, &widget);
    EXPECT_GT(shown.shaped.size().height(), small.height());
    EXPECT_TRUE(shown.pixels.isNull()) << "pixels painted in the old font";
}

} // namespace
} // namespace quorvane
