#include "app/startup/display_failure.h"

#include <algorithm>
#include <cstdlib>

namespace quorvane {

namespace {

std::string environment(const char* name)
{
    // Read at start-up, before any thread starts.
    const char* value = std::getenv(name); // NOLINT(concurrency-mt-unsafe)
    return value != nullptr ? value : "";
}

// Sets value to that of Qt's option -NAME (or --NAME), the last one given;
// leaves it as it is where the option is not given.
void read_option(int argc, const char* const* argv, std::string_view name, std::string& value)
{
    for (int i = 1; i + 1 < argc; ++i) {
        std::string_view arg = argv[i];
        if (arg.starts_with("--")) {
            arg.remove_prefix(1);
        }
        if (arg.starts_with('-') && arg.substr(1) == name) {
            value = argv[++i];
        }
    }
}

// What the Wayland platform and library say, without a category, when they
// cannot connect.
constexpr std::string_view wayland_failures[] = {"Failed to create wl_display",
                                                 "XDG_RUNTIME_DIR is invalid or not set"};

std::string reason(const DisplayNames& names, const PlatformAttempt& attempt)
{
    if (!attempt.found) {
        return "Qt has no platform plugin \"" + attempt.plugin + "\"";
    }
    if (attempt.plugin == "xcb") {
        if (!names.x_display.empty()) {
            return "cannot connect to the X server at " + names.x_display;
        }
        return names.wayland_display.empty() ? "neither DISPLAY nor WAYLAND_DISPLAY is set"
                                             : "DISPLAY is not set";
    }
    if (attempt.plugin.starts_with("wayland")) {
        if (!names.wayland_display.empty()) {
            std::string r = "cannot connect to the Wayland compositor at " + names.wayland_display;
            // A display given by name is a socket in the runtime folder,
            // which the Wayland library takes only from an absolute path.
            if (!names.wayland_display.starts_with('/')) {
                if (names.runtime_dir.empty()) {
                    r += ": XDG_RUNTIME_DIR is not set";
                } else if (!names.runtime_dir.starts_with('/')) {
                    r += ": XDG_RUNTIME_DIR is not an absolute path";
                }
            }
            return r;
        }
        return names.x_display.empty() ? "neither DISPLAY nor WAYLAND_DISPLAY is set"
                                       : "WAYLAND_DISPLAY is not set";
    }
    return "the platform \"" + attempt.plugin + "\" did not start";
}

} // namespace

DisplayNames display_names(int argc, const char* const* argv)
{
    DisplayNames names{.platform = environment("QT_QPA_PLATFORM"),
                       .x_display = environment("DISPLAY"),
                       .wayland_display = environment("WAYLAND_DISPLAY"),
                       .runtime_dir = environment("XDG_RUNTIME_DIR")};
    read_option(argc, argv, "platform", names.platform);
    read_option(argc, argv, "display", names.x_display);
    return names;
}

bool read_platform_attempt(std::string_view warning, PlatformAttempt& attempt)
{
    constexpr std::string_view marker = "platform plugin \"";
    const auto start = warning.find(marker);
    if (start == std::string_view::npos) {
        return false;
    }
    const auto name_start = start + marker.size();
    const auto name_end = warning.find('"', name_start);
    if (name_end == std::string_view::npos) {
        return false;
    }
    attempt.plugin = warning.substr(name_start, name_end - name_start);
    attempt.found = warning.find("Could not load") != std::string_view::npos;
    return true;
}

bool concerns_abandoned_platform(std::string_view category, std::string_view text,
                                 const std::vector<PlatformAttempt>& attempts)
{
    PlatformAttempt named;
    if (category == "qt.qpa.plugin" && read_platform_attempt(text, named)) {
        return true;
    }
    return std::ranges::any_of(attempts, [&](const PlatformAttempt& attempt) {
        const std::string_view plugin = attempt.plugin;
        const std::string_view family = plugin.substr(0, plugin.find('-'));
        if (category.empty() || category == "default") {
            // Qt's Wayland platform reports a failed connection without a
            // category, and the Wayland library writes past Qt.
            return family == "wayland" &&
                   std::ranges::any_of(wayland_failures, [&](std::string_view mark) {
                       return text.find(mark) != std::string_view::npos;
                   });
        }
        return category.starts_with("qt.qpa.") &&
               (category.substr(7) == family ||
                category.substr(7).starts_with(std::string(family) + '.'));
    });
}

std::string no_display_message(const DisplayNames& names,
                               const std::vector<PlatformAttempt>& attempts)
{
    std::vector<std::string> reasons;
    for (const PlatformAttempt& attempt : attempts) {
        std::string r = reason(names, attempt);
        if (std::ranges::find(reasons, r) == reasons.end()) {
            reasons.push_back(std::move(r));
        }
    }
    if (reasons.empty()) {
        reasons.emplace_back(names.platform.empty()
                                 ? "the window system did not start"
                                 : "the platform \"" + names.platform + "\" did not start");
    }
    std::string message = "quorvane: no display to open (";
    for (std::size_t i = 0; i < reasons.size(); ++i) {
        message += (i == 0 ? "" : "; ") + reasons[i];
    }
    return message + ")";
}

} // namespace quorvane
