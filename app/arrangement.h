#pragma once

#include <cstdint>

#include <QSize>

namespace quorvane {

// The desktop window's size, which the user cannot change.
inline constexpr QSize desktop_window_size(800, 540);

// How the window's widgets stand.
enum class Arrangement : std::uint8_t {
    // The desktop window, 800 by 540: the buttons in one row at the top,
    // each road with its counts under it, the footer at the bottom.
    Desktop,
    // For a phone held upright: each road with its counts under it, then
    // the buttons in one row in the lower part of the screen, where a thumb
    // reaches, then the footer.
    Portrait,
    // For a phone held sideways: each road with its counts beside it, the
    // buttons in a column at the right, the footer across the bottom.
    Landscape,
};

// The arrangement for a window that has the whole of a screen of SIZE to
// itself, as in a browser's page. Where the desktop window, scaled down
// to fit the screen, would still be shown at 0.9 of its size or more, it
// is the desktop's; on a smaller screen it is the phone's, upright on a
// screen taller than it is wide.
Arrangement arrangement_for(QSize screen);

// The window's size in the arrangement for a screen of SIZE: the desktop
// window's own, or the whole screen.
QSize window_size_for(QSize screen);

} // namespace quorvane
