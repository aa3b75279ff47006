// Usage: window_frame_probe TITLE_PART
// Prints the frame style, as Windows holds it, of the visible top-level
// window whose title contains TITLE_PART, in one line:
//   thickframe=0|1 maximizebox=0|1 minimizebox=0|1 sysmenu=0|1
// Without a thick (sizing) frame the window has no sizing border, and
// Windows, like Wine, greys "Size" in its system menu. Exits 1 when there is
// no such window.
#include <cstdio>
#include <cstring>
#include <cwchar>
#include <string>
#include <windows.h>

namespace {

struct Search {
    std::wstring title_part;
    HWND found = nullptr;
};

BOOL CALLBACK match_title(HWND window, LPARAM param)
{
    auto* search = reinterpret_cast<Search*>(param);
    wchar_t title[256] = {};
    GetWindowTextW(window, title, 256);
    if (IsWindowVisible(window) && std::wcsstr(title, search->title_part.c_str()) != nullptr) {
        search->found = window;
        return FALSE;
    }
    return TRUE;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: window_frame_probe TITLE_PART\n");
        return 2;
    }
    Search search;
    search.title_part.assign(argv[1], argv[1] + std::strlen(argv[1]));
    EnumWindows(&match_title, reinterpret_cast<LPARAM>(&search));
    if (search.found == nullptr) {
        std::fprintf(stderr, "no window titled ...%s...\n", argv[1]);
        return 1;
    }
    const LONG style = GetWindowLongW(search.found, GWL_STYLE);
    const auto has = [style](LONG bit) { return (style & bit) != 0 ? 1 : 0; };
    std::printf("thickframe=%d maximizebox=%d minimizebox=%d sysmenu=%d\n", has(WS_THICKFRAME),
                has(WS_MAXIMIZEBOX), has(WS_MINIMIZEBOX), has(WS_SYSMENU));
    return 0;
}
