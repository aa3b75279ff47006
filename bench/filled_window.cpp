/*
 * Appends results straight to the window's record, and shows or repaints a window before returning
 * to the caller.
 */
#include "bench/filled_window.h"

#include <QApplication>
#include <QTest>

namespace quorvane::bench {

void FilledWindow::fill(std::span<const Result> results)
{
    ResultRecord& record = record_to_fill();
    for (const Result result : results) {
        record.append(result);
    }
}

bool show_and_wait_for_first_frame(QWidget& window)
{
    window.show();
    const bool exposed = QTest::qWaitForWindowExposed(&window);
    QApplication::processEvents();
    return exposed;
}

void paint_whole_window(QWidget& window)
{
    // Pending layout requests are delivered first, so that the repaint uses the new geometry.
    QApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    window.repaint();
}

} // namespace quorvane::bench
