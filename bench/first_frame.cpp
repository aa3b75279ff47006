// Starts the tool's window on the offscreen platform and ends as soon as its
// first frame has been painted: what the start-up benchmark times, process
// start included.

#include "app/baccarat_app.h"

#include <cstdlib>

#include <QApplication>
#include <QEvent>
#include <QTimer>

namespace {

// Ends the process once the watched window has finished its first paint.
class FirstPaintWatcher : public QObject {
public:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Paint) {
            // Queued, so that the children paint and the frame is flushed
            // first; then the process ends at once, as tearing the window
            // down is no part of start-up.
            QMetaObject::invokeMethod(
                qApp, [] { std::_Exit(EXIT_SUCCESS); }, Qt::QueuedConnection);
        }
        return QObject::eventFilter(watched, event);
    }
};

constexpr int give_up_after_ms = 10'000;
constexpr int no_frame_exit_code = 2;

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    quorvane::BaccaratApp window;
    FirstPaintWatcher watcher;
    window.installEventFilter(&watcher);
    QTimer::singleShot(give_up_after_ms, &app, [] { QCoreApplication::exit(no_frame_exit_code); });
    window.show();
    return QApplication::exec();
}
