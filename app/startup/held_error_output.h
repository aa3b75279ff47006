#pragma once

#include <cstdio>
#include <string>

namespace quorvane {

// Holds back what is written straight to the error output (file descriptor
// 2, past Qt's message handler, as the Wayland client library does) from
// construction until take() or destruction, in a temporary file. take() puts
// the error output back and returns what was held. Where descriptors cannot
// be redirected (not a Unix system, or no temporary file), nothing is held.
class HeldErrorOutput {
public:
    HeldErrorOutput();
    ~HeldErrorOutput();
    HeldErrorOutput(const HeldErrorOutput&) = delete;
    HeldErrorOutput& operator=(const HeldErrorOutput&) = delete;

    std::string take();

private:
    int saved_ = -1;
    std::FILE* file_ = nullptr;
};

} // namespace quorvane
