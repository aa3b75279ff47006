// The bare floor: a window of the tool's size whose button paints one red
// circle. Run with no argument for start-up, with "press N" for presses, with
// "show" for the wall-clock benchmark.

#include "bench/counted_window.h"
#include "bench/floor_window.h"

#include <QApplication>

int main(int argc, char** argv)
{
    quorvane::bench::default_to_offscreen();
    QApplication app(argc, argv);
    quorvane::bench::FloorWindow window;
    return quorvane::bench::run_floor(window);
}
