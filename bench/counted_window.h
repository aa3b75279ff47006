#pragma once

class QAbstractButton;
class QWidget;

namespace quorvane::bench {

class FloorWindow;

// How the benchmark programs end when they cannot measure.
inline constexpr int no_frame_exit_code = 2;  // the window was never painted
inline constexpr int no_button_exit_code = 3; // a button to press is missing
inline constexpr int usage_exit_code = 64;    // the arguments make no sense

// What the instruction-count programs do with a window under callgrind. The
// script counts the whole process for start-up, and only the calls of
// `counted_press` for a press, by that function's name.

// Shows the window and ends the process as soon as its first frame has been
// painted and flushed; the exit code if it never is.
int run_to_first_frame(QWidget& window);

// Shows the window and processes events until its first frame has been
// painted; false if the platform never painted it.
[[nodiscard]] bool show_until_painted(QWidget& window);

// One click on the button, then everything the click leaves queued: the
// layout requests and the repaint, as the next frame would show them.
void press(QAbstractButton& button);

// The same, under the name by which the script counts it.
void counted_press(QAbstractButton& button);

// Counts run on the offscreen platform, unless QT_QPA_PLATFORM names one:
// the wall-clock benchmark (scripts/bench-wall) runs the floors on X11.
void default_to_offscreen();

// A floor program's main: with no argument, start-up to the first frame;
// with "press N", N counted presses of the button after the first frame;
// with "show", the window shown for the wall-clock benchmark until the
// process is ended (see bench/wall_window.h).
int run_floor(FloorWindow& window);

} // namespace quorvane::bench
