#include "app/display_failure_guard.h"

#include <cstdio>
#include <cstdlib>
#include <utility>

namespace quorvane {

namespace {

// Qt's message handler is a plain function: it finds the guard here. There
// is at most one guard at a time, on the thread that starts the program.
// NOLINTNEXTLINE(cppcoreguidelines-avoid-non-const-global-variables)
DisplayFailureGuard* installed_guard = nullptr;

} // namespace

DisplayFailureGuard::DisplayFailureGuard(DisplayNames names)
    : names_(std::move(names)), previous_(qInstallMessageHandler(&DisplayFailureGuard::handle)),
      active_(true)
{
    installed_guard = this;
}

DisplayFailureGuard::~DisplayFailureGuard()
{
    release();
}

void DisplayFailureGuard::release()
{
    if (!active_) {
        return;
    }
    active_ = false;
    installed_guard = nullptr;
    qInstallMessageHandler(previous_);
    for (const HeldMessage& m : held_) {
        const QMessageLogContext context(m.file.empty() ? nullptr : m.file.c_str(), m.line,
                                         m.function.empty() ? nullptr : m.function.c_str(),
                                         m.category.c_str());
        qt_message_output(m.type, context, m.text);
    }
    held_.clear();
}

void DisplayFailureGuard::handle(QtMsgType type, const QMessageLogContext& context,
                                 const QString& text)
{
    DisplayFailureGuard& guard = *installed_guard;
    if (type == QtFatalMsg) {
        const std::string line = no_display_message(guard.names_, guard.attempts_) + '\n';
        std::fputs(line.c_str(), stderr);
        std::fflush(stderr);
        // Not exit(): the application object is half made, and nothing of
        // the program's own needs to be saved or closed.
        std::_Exit(1);
    }
    PlatformAttempt attempt;
    if (read_platform_attempt(text.toStdString(), attempt)) {
        guard.attempts_.push_back(std::move(attempt));
    }
    const auto copy = [](const char* s) { return std::string(s != nullptr ? s : ""); };
    guard.held_.push_back({type, copy(context.category), copy(context.file), copy(context.function),
                           context.line, text});
}

} // namespace quorvane
