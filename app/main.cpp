#include "app/baccarat_app.h"
#include "app/display_failure_guard.h"

#include <QApplication>

int main(int argc, char** argv)
{
    // Lets a Wayland desktop match the window to its menu entry and icon.
    QGuiApplication::setDesktopFileName(QStringLiteral("com.vantolix.Quorvane"));
    // Where no display can be opened, one plain line says why and the
    // program ends with status 1.
    quorvane::DisplayFailureGuard guard(quorvane::display_names(argc, argv));
    QApplication app(argc, argv);
    guard.release();

    quorvane::BaccaratApp window;
    window.show();
    return QApplication::exec();
}
