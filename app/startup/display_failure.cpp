#include "app/startup/display_failure.h"

#include <algorithm>
#include <cstdlib>
#include <string_view>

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

std::string x_reason(const DisplayNames& names)
{
    if (!names.x_display.empty()) {
        return "cannot connect to the X server at " + names.x_display;
    }
    return names.wayland_display.empty() ? "neither DISPLAY nor WAYLAND_DISPLAY is set"
                                         : "DISPLAY is not set";
}

std::string wayland_reason(const DisplayNames& names)
{
    if (names.wayland_display.empty()) {
        return names.x_display.empty() ? "neither DISPLAY nor WAYLAND_DISPLAY is set"
                                       : "WAYLAND_DISPLAY is not set";
    }
    std::string r = "cannot connect to the Wayland compositor at " + names.wayland_display;
    // A display given by name is a socket in the runtime folder, which the
    // Wayland library takes only from an absolute path.
    if (!names.wayland_display.starts_with('/')) {
        if (names.runtime_dir.empty()) {
            r += ": XDG_RUNTIME_DIR is not set";
        } else if (!names.runtime_dir.starts_with('/')) {
            r += ": XDG_RUNTIME_DIR is not an absolute path";
        }
    }
    return r;
}

std::string lower(std::string_view text)
{
    std::string lowered(text);
    std::ranges::transform(lowered, lowered.begin(), [](unsigned char c) {
        return static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
    });
    return lowered;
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

std::vector<std::string> requested_platforms(const DisplayNames& names)
{
    std::vector<std::string> platforms;
    std::string_view list = names.platform;
    while (!list.empty()) {
        const std::string_view entry = list.substr(0, list.find(';'));
        list.remove_prefix(std::min(list.size(), entry.size() + 1));
        const std::string_view platform = entry.substr(0, entry.find(':'));
        if (!platform.empty()) {
            platforms.emplace_back(platform);
        }
    }
    return platforms;
}

std::vector<std::string> candidate_platforms(const DisplayNames& names)
{
    std::vector<std::string> platforms = requested_platforms(names);
    if (platforms.empty()) {
#ifdef __EMSCRIPTEN__
        platforms.emplace_back("wasm");
#elif defined(_WIN32)
        platforms.emplace_back("windows");
#else
        if (!names.wayland_display.empty()) {
            platforms.emplace_back("wayland");
        }
        platforms.emplace_back("xcb");
#endif
    }
    return platforms;
}

std::string no_display_message(const DisplayNames& names,
                               const std::vector<std::string>& installed_platforms)
{
    std::vector<std::string> reasons;
    for (const std::string& asked : candidate_platforms(names)) {
        // Qt takes the names of platforms in any case.
        const std::string platform = lower(asked);
        std::string r;
        if (std::ranges::find(installed_platforms, platform) == installed_platforms.end()) {
            r = "Qt has no platform \"" + asked + "\"";
        } else if (platform == "xcb") {
            r = x_reason(names);
        } else if (platform.starts_with("wayland")) {
            r = wayland_reason(names);
        } else {
            r = "the platform \"" + asked + "\" did not start";
        }
        if (std::ranges::find(reasons, r) == reasons.end()) {
            reasons.push_back(std::move(r));
        }
    }
    std::string message = "quorvane: no display to open (";
    for (std::size_t i = 0; i < reasons.size(); ++i) {
        message += (i == 0 ? "" : "; ") + reasons[i];
    }
    return message + ")";
}

std::string unloadable_platform_message(std::string_view platform, std::string_view reason)
{
    std::string message = "quorvane: the Qt platform \"";
    message += platform;
    message += "\" cannot be loaded (";
    message += reason;
    return message + ")";
}

} // namespace quorvane
