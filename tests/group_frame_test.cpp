// The statistics groups as each style draws them: a frame whole on all four
// sides, with the counts inside it. Every style that Qt offers here is
// tried, the application's own among them.

#include "app/baccarat_app.h"
#include "window_test_support.h"

#include <QApplication>
#include <QStyle>
#include <QStyleFactory>
#include <QTest>

#include <gtest/gtest.h>

namespace quorvane {
namespace {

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
            test::expect_group_frame_whole(app, area);
        }
    }
}

} // namespace
} // namespace quorvane
