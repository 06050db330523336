/* Test helper for scripts/test-windows-client.sh, run under Wine: acts on the visible top-level
 * windows whose title is exactly the first argument.
 *   window_control.exe close TITLE   posts WM_CLOSE to each (what the close button sends)
 *   window_control.exe count TITLE   prints how many there are
 * Exit status 0, or 2 when there is none. */
#include <windows.h>
#include <stdio.h>
#include <wchar.h>

struct search
{
    const wchar_t *title;
    int close;
    int found;
};

static BOOL CALLBACK visit(HWND window, LPARAM param)
{
    struct search *s = (struct search *)param;
    wchar_t title[256];
    if (!IsWindowVisible(window) || GetWindowTextW(window, title, 256) <= 0 || wcscmp(title, s->title) != 0)
        return TRUE;
    s->found++;
    if (s->close)
        PostMessageW(window, WM_CLOSE, 0, 0);
    return TRUE;
}

int wmain(int argc, wchar_t **argv)
{
    if (argc != 3 || (wcscmp(argv[1], L"close") != 0 && wcscmp(argv[1], L"count") != 0)) {
        fwprintf(stderr, L"usage: window_control close|count TITLE\n");
        return 1;
    }
    struct search s = {argv[2], wcscmp(argv[1], L"close") == 0, 0};
    EnumWindows(visit, (LPARAM)&s);
    wprintf(L"%d\n", s.found);
    return s.found > 0 ? 0 : 2;
}
