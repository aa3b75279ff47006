#include "app/baccarat_app.h"

#include <cstdio>

#include <QApplication>

namespace {

// Without a display the toolkit would abort with a message of its own; say
// plainly what is missing instead.
bool display_available(int argc, char** argv)
{
    for (int i = 1; i < argc; ++i) {
        if (qstrcmp(argv[i], "-platform") == 0) {
            return true;
        }
    }
    return !qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") ||
           !qEnvironmentVariableIsEmpty("DISPLAY") ||
           !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY");
}

} // namespace

int main(int argc, char** argv)
{
    if (!display_available(argc, argv)) {
        std::fputs("quorvane: no display to open (neither DISPLAY nor WAYLAND_DISPLAY is set)\n",
                   stderr);
        return 1;
    }
    // Lets a Wayland desktop match the window to its menu entry and icon.
    QGuiApplication::setDesktopFileName(QStringLiteral("com.vantolix.Quorvane"));
    QApplication app(argc, argv);
    quorvane::BaccaratApp window;
    window.show();
    return QApplication::exec();
}
