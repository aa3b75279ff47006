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

// The one line, without its end: "quorvane: no display to open (...)".
std::string no_display_message(const DisplayNames& names,
                               const std::vector<PlatformAttempt>& attempts);

} // namespace quorvane
