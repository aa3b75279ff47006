// The fonts that go with the program for the web are cut to the characters
// that the window can show: every character of every text the window shows,
// at start-up and as its counts grow, has a glyph in one of the two cut
// faces (the CJK face or the count labels' stand-in for Arial).
#include "app/baccarat_app.h"
#include "window_test_support.h"

#include <QAbstractButton>
#include <QGroupBox>
#include <QLabel>
#include <QRawFont>
#include <QString>
#include <QStringList>

#include <gtest/gtest.h>

#ifndef QUORVANE_CUT_FONTS_DIR
#error "QUORVANE_CUT_FONTS_DIR names the folder of the cut fonts"
#endif

namespace {

using quorvane::BaccaratApp;

// Every text that the window shows now: its title, its buttons' captions,
// its groups' captions and its labels' texts.
QStringList shown_texts(const BaccaratApp& window)
{
    QStringList texts{window.windowTitle()};
    for (const auto* button : window.findChildren<QAbstractButton*>()) {
        texts << button->text();
    }
    for (const auto* group : window.findChildren<QGroupBox*>()) {
        texts << group->title();
    }
    for (const auto* label : window.findChildren<QLabel*>()) {
        texts << label->text();
    }
    return texts;
}

TEST(WebFonts, EveryCharacterTheWindowShowsHasAGlyph)
{
    const QString dir = QStringLiteral(QUORVANE_CUT_FONTS_DIR);
    const QRawFont cjk(dir + QStringLiteral("/wqy-microhei.ttf"), 12);
    const QRawFont arial_stand_in(dir + QStringLiteral("/LiberationSans-Regular.ttf"), 12);
    ASSERT_TRUE(cjk.isValid());
    ASSERT_TRUE(arial_stand_in.isValid());

    BaccaratApp window;
    QStringList texts = shown_texts(window);
    // The counts grow as results are entered, through every digit.
    quorvane::test::enter(window, std::string(100, 'B') + std::string(60, 'P'));
    texts << shown_texts(window);
    // Numbers are shown in decimal: every digit can appear.
    texts << QStringLiteral("0123456789");

    int checked = 0;
    for (const QString& text : texts) {
        for (const char32_t c : text.toUcs4()) {
            if (c == U' ') {
                continue;
            }
            ++checked;
            EXPECT_TRUE(cjk.supportsCharacter(c) || arial_stand_in.supportsCharacter(c))
                << "no glyph for U+" << std::hex << static_cast<unsigned>(c) << " in \""
                << text.toStdString() << "\"";
        }
    }
    EXPECT_GT(checked, 0);
}

// The count labels, which ask for Arial, find every character of their
// texts in Arial's stand-in alone.
TEST(WebFonts, TheCountsNeedOnlyTheArialStandIn)
{
    const QRawFont arial_stand_in(
        QStringLiteral(QUORVANE_CUT_FONTS_DIR) + QStringLiteral("/LiberationSans-Regular.ttf"), 12);
    ASSERT_TRUE(arial_stand_in.isValid());
    BaccaratApp window;
    quorvane::test::enter(window, std::string(100, 'B') + std::string(60, 'P'));
    for (const QString& text : quorvane::test::label_texts(window)) {
        for (const char32_t c : text.toUcs4()) {
            EXPECT_TRUE(arial_stand_in.supportsCharacter(c))
                << "no glyph for U+" << std::hex << static_cast<unsigned>(c);
        }
    }
}

} // namespace
