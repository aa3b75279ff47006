#pragma once

class QAccessibleInterface;
class QObject;
class QString;

namespace quorvane {

// What assistive technology meets where Qt's own interfaces say too little:
// a top-level plain widget, such as the main window, is a window named by
// its title rather than a nameless container; and a LinkLabel is a link
// whose one action presses it (on the web a button, which Qt's web platform
// can offer by name and press). Every other object is left to Qt.
QAccessibleInterface* accessible_interface(const QString& class_name, QObject* object);

// Hands accessible_interface to Qt's accessibility layer. Called once per
// process, by the program's main and by the tests' own, once the
// QApplication exists and before any widget is shown: Qt asks the factory
// installed last first, and the application installs its own for Qt's
// widgets.
void install_accessibility();

} // namespace quorvane
