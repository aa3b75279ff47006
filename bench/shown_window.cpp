// Shows the tool's window on the platform that the environment names, with
// a record that already holds LENGTH random results, for the wall-clock
// benchmark: a press of 庄 adds a bead to the first road, a press of 回退
// takes it back (see bench/wall_window.h). Usage: quorvane_shown_window
// LENGTH.

#include "bench/counted_window.h"
#include "bench/filled_window.h"
#include "bench/sample_records.h"
#include "bench/wall_window.h"
#include "road/bead_canvas.h"

#include <cstddef>

#include <QAbstractButton>
#include <QApplication>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    const QStringList arguments = QApplication::arguments();
    bool length_ok = false;
    const int length = arguments.size() == 2 ? arguments[1].toInt(&length_ok) : 0;
    if (!length_ok || length < 0) {
        return quorvane::bench::usage_exit_code;
    }

    quorvane::bench::FilledWindow window;
    // An empty window stays as started; a filled one shows its record.
    if (length > 0) {
        window.fill(quorvane::bench::random_results(static_cast<std::size_t>(length)));
        window.update_all();
    }
    auto* banker = window.findChild<QAbstractButton*>(QStringLiteral("banker_button"));
    auto* undo = window.findChild<QAbstractButton*>(QStringLiteral("undo_button"));
    if (banker == nullptr || undo == nullptr) {
        return quorvane::bench::no_button_exit_code;
    }
    // The whole first road is watched: its newest bead shows at its right
    // end, or the road scrolls by a column.
    return quorvane::bench::show_for_clicks(window, *banker, *undo,
                                            *window.canvas_areas()[0].canvas, QRect());
}
