#include "app/arrangement.h"

#include <algorithm>

namespace quorvane {

namespace {

// Below this scale the desktop window's buttons and texts become too small
// for a finger and an eye. The page (web/page.js) scales the window down to
// fit only above it, and below it gives the screen the view's own size.
constexpr double least_desktop_scale = 0.9;

} // namespace

Arrangement arrangement_for(QSize screen)
{
    const double scale =
        std::min(static_cast<double>(screen.width()) / desktop_window_size.width(),
                 static_cast<double>(screen.height()) / desktop_window_size.height());
    if (scale >= least_desktop_scale) {
        return Arrangement::Desktop;
    }
    return screen.height() > screen.width() ? Arrangement::Portrait : Arrangement::Landscape;
}

QSize window_size_for(QSize screen)
{
    return arrangement_for(screen) == Arrangement::Desktop ? desktop_window_size : screen;
}

} // namespace quorvane
