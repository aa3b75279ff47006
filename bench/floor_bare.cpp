// The bare floor: a window of the tool's size whose button paints one red
// circle. Run with no argument for start-up, with "press N" for presses.

#include "bench/counted_window.h"
#include "bench/floor_window.h"

#include <QApplication>

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    quorvane::bench::FloorWindow window;
    return quorvane::bench::run_floor(window, window.button());
}
