#pragma once

namespace quorvane {

class BaccaratApp;

// On the web, where the browser may end a page as it likes (a reload, a
// pull on a phone, a background tab discarded and loaded again on return, a
// new build of the page), the window's record is kept in the tab's
// sessionStorage: it lasts as long as the tab, as on the desktop it lasts as
// long as the window, and a new tab starts empty. Gives the window the
// record kept for the tab, to be called before the window is first shown,
// and keeps the record again after every refresh. Where the browser keeps
// nothing or refuses, the record lives in the page alone, as on the
// desktop, and nothing is said.
void keep_record_in_tab(BaccaratApp& window);

} // namespace quorvane
