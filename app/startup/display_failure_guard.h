#pragma once

#include "app/startup/display_failure.h"
#include "app/startup/held_error_output.h"

#include <string>
#include <string_view>
#include <vector>

#include <QString>
#include <QStringList>
#include <QtGlobal>

namespace quorvane {

// Stands between Qt and the error output while the application object
// connects to the display. A fatal message from Qt in that time means that
// no platform could open the window: the guard then prints one line and
// ends the program with status 1, where Qt would abort. The line names the
// first candidate platform whose plugin cannot be loaded, with the loader's
// reason, or where every plugin loads, why no display could be opened
// (no_display_message). Where QT_DEBUG_PLUGINS asks for Qt's account of its
// plugins, everything Qt said goes to the error output before that line. Otherwise release() puts
// the previous message handler back and hands it what Qt said meanwhile, in order, with what the
// platforms' libraries wrote to the error output themselves; all of it is dropped where the window
// opened on a later platform than the first candidate, since it can only concern the platforms
// given up on the way.
class DisplayFailureGuard {
public:
    explicit DisplayFailureGuard(DisplayNames names);
    ~DisplayFailureGuard();
    DisplayFailureGuard(const DisplayFailureGuard&) = delete;
    DisplayFailureGuard& operator=(const DisplayFailureGuard&) = delete;

    // The window system connected; `platform` is the one that Qt opened
    // (QGuiApplication::platformName()).
    void release(std::string_view platform);

private:
    struct HeldMessage {
        QtMsgType type;
        std::string category;
        std::string file;
        std::string function;
        int line{};
        QString text;
    };

    static void handle(QtMsgType type, const QMessageLogContext& context, const QString& text);
    void pass_on(bool drop);

    DisplayNames names_;
    std::vector<HeldMessage> held_;
    QtMessageHandler previous_ = nullptr;
    bool active_ = false;
    // What the platforms' own libraries write past Qt meanwhile.
    HeldErrorOutput held_output_;
};

// The keys of the plugins of a type (the name of their folder, such as
// "platforms") that lie in Qt's plugin folders, in lower case: those of
// QCoreApplication::libraryPaths() (Qt's own, those that QT_PLUGIN_PATH
// adds and the program's own folder), and the further folders given.
std::vector<std::string> installed_plugin_keys(const QString& type,
                                               const QStringList& more_folders = {});

// The keys of the platforms whose plugins Qt finds: as above, with those in
// the folders that QT_QPA_PLATFORM_PLUGIN_PATH adds and those built into
// the program.
std::vector<std::string> installed_platforms();

} // namespace quorvane
