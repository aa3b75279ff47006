#pragma once

#include <string>
#include <string_view>
#include <vector>

// What to tell the user when the window cannot be opened: the toolkit found
// no platform that could start, and the one line below says what was
// missing instead of the toolkit's own advice to reinstall. Plain data and
// functions, so the wording can be tested without starting anything.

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

// One platform plugin that Qt tried and could not use, in the order tried.
struct PlatformAttempt {
    std::string plugin;
    bool found = false; // there is such a plugin, but it did not start
};

// Reads the platform plugin that one of Qt's start-up warnings is about;
// returns false for a warning that names none.
bool read_platform_attempt(std::string_view warning, PlatformAttempt& attempt);

// Whether one of Qt's start-up messages is about a platform that Qt tried
// and gave up: the plugin loader's warning that names it, or a message in
// that plugin's own logging category (qt.qpa.wayland for "wayland" and
// "wayland-egl", and its subcategories). Without a category, Qt's Wayland
// platform's and the Wayland library's own words for a failed connection
// count where a Wayland platform was given up. Once the window has opened, such messages
// tell the user nothing; where none opens, the one line says it better.
bool concerns_abandoned_platform(std::string_view category, std::string_view text,
                                 const std::vector<PlatformAttempt>& attempts);

// The one line, without its end: "quorvane: no display to open (...)".
std::string no_display_message(const DisplayNames& names,
                               const std::vector<PlatformAttempt>& attempts);

} // namespace quorvane
