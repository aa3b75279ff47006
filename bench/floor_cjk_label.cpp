// The bare floor with one CJK label: what start-up costs once the window
// shows Chinese text and so loads a CJK font.

#include "bench/counted_window.h"
#include "bench/floor_window.h"

#include <QApplication>
#include <QLabel>

int main(int argc, char** argv)
{
    quorvane::bench::default_to_offscreen();
    QApplication app(argc, argv);
    quorvane::bench::FloorWindow window;
    QLabel label(QStringLiteral("形态统计"), &window);
    label.move(130, 15);
    return quorvane::bench::run_floor(window);
}
