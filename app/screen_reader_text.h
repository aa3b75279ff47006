#pragma once

namespace quorvane {

class BaccaratApp;

// Gives the window, its four buttons, the roads' scrollbars, the statistics
// groups with their count labels and the footer line a Chinese name and
// description for screen readers. The roads name themselves, since what they
// show changes at every refresh (see BeadCanvas).
void describe_for_screen_readers(BaccaratApp& window);

} // namespace quorvane
