/*
 * Shows a window, waits for its first paint and reports screen positions from a timer that fires
 * inside the event loop. The timer's lambda refers to the parameters, which stay alive because
 * show_for_clicks blocks in that loop. When the wait for the paint fails, it returns before any
 * line is printed.
 */
#include "bench/wall_window.h"

#include "bench/counted_window.h"

#include <cstdio>

#include <QApplication>
#include <QTimer>
#include <QWidget>

namespace quorvane::bench {
namespace {

constexpr int settle_ms = 200;

QPoint centre(const QWidget& widget)
{
    // Rounds down: a 100 by 40 widget gives its local point (49, 19).
    return widget.mapToGlobal(widget.rect().center());
}

} // namespace

int show_for_clicks(QWidget& window, const QWidget& press_button, const QWidget& take_back,
                    const QWidget& watched, QRect watched_rect)
{
    if (!show_until_painted(window)) {
        return no_frame_exit_code;
    }
    // Printed once the first frame's relayouts have placed every widget.
    QTimer::singleShot(settle_ms, &window, [&] {
        // The client area, without the title bar or borders.
        const QRect frame(window.mapToGlobal(QPoint(0, 0)), window.size());
        const QPoint press_at = centre(press_button);
        const QPoint take_back_at = centre(take_back);
        const QRect part = watched_rect.isNull() ? watched.rect() : watched_rect;
        const QRect watch(watched.mapToGlobal(part.topLeft()), part.size());
        std::printf("window %d %d %d %d press %d %d take-back %d %d watch %d %d %d %d\n", frame.x(),
                    frame.y(), frame.width(), frame.height(), press_at.x(), press_at.y(),
                    take_back_at.x(), take_back_at.y(), watch.x(), watch.y(), watch.width(),
                    watch.height());
        // The benchmark reads the line through a pipe, which holds it otherwise.
        std::fflush(stdout);
    });
    return QApplication::exec();
}

} // namespace quorvane::bench
