// Presses 庄 and 闲 through the real window, in a seeded order, on a record
// that already holds LENGTH random results: what the instruction count of a
// press measures. Usage: quorvane_press_counts LENGTH [PRESSES]; 20 presses
// by default.
//
// A user reaches a long record by pressing, so by then the window has shown
// most of its counts before. The window takes all but the last 1,000 results
// at once; those it takes through presses, uncounted, like a user's.

#include "bench/counted_window.h"
#include "bench/filled_window.h"
#include "bench/sample_records.h"

#include <algorithm>
#include <cstddef>
#include <cstdlib>
#include <random>

#include <QAbstractButton>
#include <QApplication>

namespace {

constexpr int default_presses = 20;
constexpr int pressed_results = 1000;

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const QStringList arguments = QApplication::arguments();
    bool length_ok = false;
    bool presses_ok = true;
    const int length = arguments.size() > 1 ? arguments[1].toInt(&length_ok) : 0;
    const int presses = arguments.size() > 2 ? arguments[2].toInt(&presses_ok) : default_presses;
    if (!length_ok || !presses_ok || length < 0 || presses < 0 || arguments.size() > 3) {
        return quorvane::bench::usage_exit_code;
    }

    const int pressed = std::min(length, pressed_results);
    quorvane::bench::FilledWindow window;
    // A record short enough to come wholly by presses starts empty; a longer
    // one shows the part taken at once before the first press.
    if (length > pressed) {
        window.fill(quorvane::bench::random_results(static_cast<std::size_t>(length - pressed)));
        window.update_all();
    }
    if (!quorvane::bench::show_until_painted(window)) {
        return quorvane::bench::no_frame_exit_code;
    }

    auto* banker = window.findChild<QAbstractButton*>(QStringLiteral("banker_button"));
    auto* player = window.findChild<QAbstractButton*>(QStringLiteral("player_button"));
    if (banker == nullptr || player == nullptr) {
        return quorvane::bench::no_button_exit_code;
    }
    std::mt19937 generator(7);
    std::bernoulli_distribution player_wins(0.5);
    const auto next_button = [&]() -> QAbstractButton& {
        return player_wins(generator) ? *player : *banker;
    };
    for (int i = 0; i < pressed; ++i) {
        quorvane::bench::press(next_button());
    }
    for (int i = 0; i < presses; ++i) {
        quorvane::bench::counted_press(next_button());
    }
    return EXIT_SUCCESS;
}
