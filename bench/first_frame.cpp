// Starts the tool's window on the offscreen platform and ends as soon as its
// first frame has been painted: what the start-up benchmark times, process
// start included.

#include "app/baccarat_app.h"
#include "bench/counted_window.h"

#include <QApplication>

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    quorvane::BaccaratApp window;
    return quorvane::bench::run_to_first_frame(window);
}
