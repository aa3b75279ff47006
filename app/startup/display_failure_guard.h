#pragma once

#include "app/startup/display_failure.h"
#include "app/startup/held_error_output.h"

#include <string>
#include <vector>

#include <QString>
#include <QtGlobal>

namespace quorvane {

// Stands between Qt and the error output while the application object
// connects to the display. If Qt gives up, having found no platform that
// starts, the guard prints the one line of no_display_message and ends the
// program with status 1, where Qt would abort with its advice to reinstall.
// Otherwise release() hands what Qt said meanwhile on to the handler that was
// in place before, in order, and puts that handler back; what concerned a
// platform that Qt tried and gave up is left out, since the window opened
// on another. The same holds for what the platforms' libraries write to the
// error output themselves.
class DisplayFailureGuard {
public:
    explicit DisplayFailureGuard(DisplayNames names);
    ~DisplayFailureGuard();
    DisplayFailureGuard(const DisplayFailureGuard&) = delete;
    DisplayFailureGuard& operator=(const DisplayFailureGuard&) = delete;

    void release();

private:
    struct HeldMessage {
        QtMsgType type;
        std::string category;
        std::string file;
        std::string function;
        int line;
        QString text;
    };

    static void handle(QtMsgType type, const QMessageLogContext& context, const QString& text);

    DisplayNames names_;
    std::vector<PlatformAttempt> attempts_;
    std::vector<HeldMessage> held_;
    QtMessageHandler previous_ = nullptr;
    bool active_ = false;
    // What the platforms' own libraries write past Qt meanwhile.
    HeldErrorOutput held_output_;
};

} // namespace quorvane
