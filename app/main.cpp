#include "app/baccarat_app.h"
#include "app/startup/display_failure_guard.h"
#include "app/widgets/accessibility.h"

#include <QApplication>

#ifdef Q_OS_WIN
#include <windows.h>
#endif
#ifdef Q_OS_WASM
#include "app/web/tab_record.h"
#endif

int main(int argc, char** argv)
{
#ifdef Q_OS_WIN
    // Tells the installer and the uninstaller that the program is running,
    // so that they neither replace nor delete its files under it. Windows
    // closes the handle when the program ends.
    CreateMutexW(nullptr, FALSE, L"Quorvane.Running");
#endif
    // Lets a Wayland desktop match the window to its menu entry and icon.
    QGuiApplication::setDesktopFileName(QStringLiteral("com.vantolix.Quorvane"));
    // Where no display can be opened, one plain line says why and the
    // program ends with status 1.
    quorvane::DisplayFailureGuard guard(quorvane::display_names(argc, argv));
#ifdef Q_OS_WASM
    // The window takes no text, so Qt's web platform is given no input
    // method: with its own, it would move the browser's focus to a hidden
    // text field of the page whenever the focus moves between the window's
    // controls (and a phone would raise its keyboard), and keys would reach
    // the window only through that field. With none, the browser's focus
    // stays on the window itself, which hands every key to Qt, and Tab moves
    // the focus from control to control as on the desktop. Qt reads the
    // input method's name as the application starts; no input method has
    // this one.
    qputenv("QT_IM_MODULE", "none");
#endif
    QApplication app(argc, argv);
    guard.release(QGuiApplication::platformName().toStdString());
    // After the application, whose own factory for Qt's widgets is then
    // asked after this one.
    quorvane::install_accessibility();

    quorvane::BaccaratApp window;
#ifdef Q_OS_WASM
    // A browser may end the page without the user closing the tab: the
    // record is kept with the tab, and comes back in the first frame.
    quorvane::keep_record_in_tab(window);
#endif
    window.show();
    return QApplication::exec();
}
