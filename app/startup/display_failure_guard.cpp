#include "app/startup/display_failure_guard.h"

#include <algorithm>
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
    const std::string written = held_output_.take();
    for (std::size_t start = 0; start < written.size();) {
        const std::size_t end = std::min(written.find('\n', start), written.size());
        const std::string_view line = std::string_view(written).substr(start, end - start);
        if (!concerns_abandoned_platform({}, line, attempts_)) {
            std::fwrite(written.data() + start, 1, std::min(end + 1, written.size()) - start,
                        stderr);
        }
        start = end + 1;
    }
    for (const HeldMessage& m : held_) {
        if (concerns_abandoned_platform(m.category, m.text.toStdString(), attempts_)) {
            continue;
        }
        const auto c_str = [](const std::string& s) { return s.empty() ? nullptr : s.c_str(); };
        const QMessageLogContext context(c_str(m.file), m.line, c_str(m.function),
                                         c_str(m.category));
        qt_message_output(m.type, context, m.text);
    }
    held_.clear();
}

void DisplayFailureGuard::handle(QtMsgType type, const QMessageLogContext& context,
                                 const QString& text)
{
    DisplayFailureGuard& guard = *installed_guard;
    if (type == QtFatalMsg) {
        guard.held_output_.take();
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
    guard.held_.push_back({.type = type,
                           .category = copy(context.category),
                           .file = copy(context.file),
                           .function = copy(context.function),
                           .line = context.line,
                           .text = text});
}

} // namespace quorvane
