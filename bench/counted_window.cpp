#include "bench/counted_window.h"

#include "bench/floor_window.h"
#include "bench/wall_window.h"

#include <cstdlib>
#include <functional>
#include <utility>

#include <QAbstractButton>
#include <QAbstractEventDispatcher>
#include <QApplication>
#include <QEventLoop>
#include <QMouseEvent>
#include <QTimer>

namespace quorvane::bench {
namespace {

// Long enough for a start-up under callgrind on a busy machine.
constexpr int give_up_after_ms = 120'000;

// Calls `on_paint` when the watched widget receives its first paint event.
class FirstPaintWatcher : public QObject {
    Q_OBJECT

public:
    explicit FirstPaintWatcher(std::function<void()> on_paint) : on_paint_(std::move(on_paint)) {}

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Paint && !seen_) {
            seen_ = true;
            on_paint_();
        }
        return QObject::eventFilter(watched, event);
    }

private:
    std::function<void()> on_paint_;
    bool seen_ = false;
};

void send_mouse(QWidget& widget, QEvent::Type type, Qt::MouseButtons buttons)
{
    const QPointF centre = QRectF(widget.rect()).center();
    QMouseEvent event(type, centre, widget.mapToGlobal(centre), Qt::LeftButton, buttons,
                      Qt::NoModifier);
    QApplication::sendEvent(&widget, &event);
}

// Until nothing is left: a relayout may ask for another one, and for
// another repaint, in the passes after it.
void process_until_idle()
{
    while (QAbstractEventDispatcher::instance()->processEvents(QEventLoop::AllEvents)) {
    }
}

} // namespace

int run_to_first_frame(QWidget& window)
{
    // Queued, so that the children paint and the frame is flushed first;
    // then the process ends at once, as tearing the window down is no part
    // of start-up.
    FirstPaintWatcher watcher([] {
        const auto end_at_once = [] { std::_Exit(EXIT_SUCCESS); };
        QMetaObject::invokeMethod(qApp, end_at_once, Qt::QueuedConnection);
    });
    window.installEventFilter(&watcher);
    QTimer::singleShot(give_up_after_ms, qApp, [] { QCoreApplication::exit(no_frame_exit_code); });
    window.show();
    return QApplication::exec();
}

bool show_until_painted(QWidget& window)
{
    QEventLoop loop;
    bool painted = false;
    FirstPaintWatcher watcher([&] {
        painted = true;
        // Queued, so that the whole first frame is painted before the wait ends.
        QMetaObject::invokeMethod(&loop, &QEventLoop::quit, Qt::QueuedConnection);
    });
    window.installEventFilter(&watcher);
    QTimer::singleShot(give_up_after_ms, &loop, &QEventLoop::quit);
    window.show();
    loop.exec();
    window.removeEventFilter(&watcher);
    process_until_idle();
    return painted;
}

void press(QAbstractButton& button)
{
    send_mouse(button, QEvent::MouseButtonPress, Qt::LeftButton);
    send_mouse(button, QEvent::MouseButtonRelease, Qt::NoButton);
    process_until_idle();
}

// Never inlined: the script counts this function's calls by its name.
[[gnu::noinline]] void counted_press(QAbstractButton& button)
{
    press(button);
}

void default_to_offscreen()
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
}

int run_floor(FloorWindow& window)
{
    const QStringList arguments = QApplication::arguments();
    if (arguments.size() == 1) {
        return run_to_first_frame(window);
    }
    if (arguments.size() == 2 && arguments[1] == QLatin1String("show")) {
        // A press on the surface, away from the circle, takes it back.
        return show_for_clicks(window, window.button(), window.surface(), window.surface(),
                               window.surface().circle());
    }
    bool is_number = false;
    const int presses = arguments.size() == 3 ? arguments[2].toInt(&is_number) : 0;
    if (arguments[1] != QLatin1String("press") || !is_number || presses < 0) {
        return usage_exit_code;
    }
    if (!show_until_painted(window)) {
        return no_frame_exit_code;
    }
    for (int i = 0; i < presses; ++i) {
        counted_press(window.button());
    }
    return EXIT_SUCCESS;
}

} // namespace quorvane::bench

#include "counted_window.moc"
