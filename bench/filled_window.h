#pragma once

#include "app/baccarat_app.h"

#include <span>

namespace quorvane::bench {

// The main window, able to take a long record at once: filling it through
// `add_result` would cost one refresh per entry.
class FilledWindow : public BaccaratApp {
    Q_OBJECT

public:
    // Appends the results without a refresh; the next refresh shows them.
    void fill(std::span<const Result> results);
};

// Shows the window and waits until its first frame has been painted; false
// if the platform never exposed it.
[[nodiscard]] bool show_and_wait_for_first_frame(QWidget& window);

// Lays out what the last change left to lay out, then repaints the whole
// window at once, as the next frame would show it.
void paint_whole_window(QWidget& window);

} // namespace quorvane::bench
