#pragma once

class QAccessibleInterface;
class QObject;
class QString;
class QWidget;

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

// Tells assistive technology that WINDOW and everything in it stand where
// they now are, after the window has been laid out anew. Qt 6.8's web
// platform puts the element that it makes for a widget over the widget
// when the element is made and when the widget is shown, and at no other
// time: a screen reader that finds the controls by touch would find them
// where they stood before.
void announce_places(QWidget& window);

} // namespace quorvane
