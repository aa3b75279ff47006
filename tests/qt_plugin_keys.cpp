// Usage: qt_plugin_keys TYPE
// Prints, one a line, the keys of the plugins of TYPE (such as "platforms"
// or "wayland-decoration-client") that this Qt finds in its plugin folders,
// as the program itself looks for them: what Qt can load, whatever the
// plugins' files are called.
#include "app/startup/display_failure_guard.h"

#include <cstdio>

#include <QString>

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fputs("usage: qt_plugin_keys TYPE\n", stderr);
        return 2;
    }
    const QString type = QString::fromLocal8Bit(argv[1]);
    const auto keys = type == u"platforms" ? quorvane::installed_platforms()
                                           : quorvane::installed_plugin_keys(type);
    for (const std::string& key : keys) {
        std::puts(key.c_str());
    }
    return 0;
}
