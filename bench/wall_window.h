#pragma once

#include <QRect>

class QWidget;

namespace quorvane::bench {

// What a program does for the wall-clock benchmark (scripts/bench-wall) on a
// real display: shows the window and, once its first frame is painted,
// prints on one line where the window is, where a press goes, where a
// press that takes it back goes (the widgets' centres) and which rectangle
// of `watched` the press changes (a null rectangle: all of it, as laid
// out by then), all in screen coordinates:
//   window X Y W H press X Y take-back X Y watch X Y W H
// then runs the event loop until the process is ended.
int show_for_clicks(QWidget& window, const QWidget& press_button, const QWidget& take_back,
                    const QWidget& watched, QRect watched_rect);

} // namespace quorvane::bench
