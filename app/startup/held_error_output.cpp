#include "app/startup/held_error_output.h"

#include <QtGlobal>

#ifdef Q_OS_UNIX
#include <unistd.h>
#endif

namespace quorvane {

HeldErrorOutput::HeldErrorOutput()
{
#ifdef Q_OS_UNIX
    std::fflush(stderr);
    file_ = std::tmpfile();
    if (file_ == nullptr) {
        return;
    }
    saved_ = ::dup(STDERR_FILENO);
    if (saved_ < 0 || ::dup2(::fileno(file_), STDERR_FILENO) < 0) {
        if (saved_ >= 0) {
            ::close(saved_);
            saved_ = -1;
        }
        std::fclose(file_);
        file_ = nullptr;
    }
#endif
}

HeldErrorOutput::~HeldErrorOutput()
{
    take();
}

std::string HeldErrorOutput::take()
{
    std::string held;
#ifdef Q_OS_UNIX
    if (file_ == nullptr) {
        return held;
    }
    std::fflush(stderr);
    ::dup2(saved_, STDERR_FILENO);
    ::close(saved_);
    saved_ = -1;
    if (std::fseek(file_, 0, SEEK_SET) == 0) {
        for (int c = std::fgetc(file_); c != EOF; c = std::fgetc(file_)) {
            held.push_back(static_cast<char>(c));
        }
    }
    std::fclose(file_);
    file_ = nullptr;
#endif
    return held;
}

} // namespace quorvane
