#pragma once

#include <string>
#include <string_view>
#include <vector>

// What to tell the user when the window cannot be opened, worked out from
// what the program knows itself: the names it was given on its command line
// and in its environment, and what it finds on the system. Plain data and
// functions, so that the wording can be tested without starting anything.

namespace quorvane {

// The names that choose where the window opens, from Qt's own command-line
// options and the environment: -platform or QT_QPA_PLATFORM, -display or
// DISPLAY, and WAYLAND_DISPLAY.
struct DisplayNames {
    std::string platform;
    std::string x_display;
    std::string wayland_display;
    // Where a Wayland display named by a plain name is looked for.
    std::string runtime_dir;
};

// The command-line options win over the environment, as in Qt. Both
// "-display NAME" and "--display NAME" count; anything else is left alone.
DisplayNames display_names(int argc, const char* const* argv);

// The platforms asked for, in the order Qt tries them: the entries of the
// platform list, each without the options after its colon. Empty where
// none is named and Qt chooses.
std::vector<std::string> requested_platforms(const DisplayNames& names);

// The platforms that the window could have opened on, in order: those asked
// for, or where none is, Qt's own default for the system: in a browser its
// web platform, on Windows its Windows platform, and elsewhere the display
// servers that the environment names (Wayland where WAYLAND_DISPLAY is set,
// then X).
std::vector<std::string> candidate_platforms(const DisplayNames& names);

// The one line, without its end, where the candidates' plugins could all be
// loaded: "quorvane: no display to open (...)", with one reason for each
// candidate platform. `installed_platforms` are the keys of the platforms
// whose plugins Qt has.
std::string no_display_message(const DisplayNames& names,
                               const std::vector<std::string>& installed_platforms);

// The one line, without its end, where Qt has the plugin of `platform` but
// cannot load it: the platform, and the reason as the plugin loader gives
// it (most often a library that the plugin needs and that is missing).
std::string unloadable_platform_message(std::string_view platform, std::string_view reason);

} // namespace quorvane
