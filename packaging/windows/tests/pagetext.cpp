// Reads the texts a window of another program shows, as a screen reader would: the window's own
// title, then the text of each visible control inside it, in their order, one a line, written in
// UTF-8 to a file (under Wine a console program's standard output is not the test's to read).
// The window is the visible top-level one whose title begins with TITLE.
//
//   pagetext.exe TITLE OUTPUT.txt
#include <windows.h>

#include <cstdio>
#include <string>

namespace {

std::string utf8(const std::wstring &text)
{
    const int size =
        WideCharToMultiByte(CP_UTF8, 0, text.c_str(), -1, nullptr, 0, nullptr, nullptr);
    std::string result(size > 0 ? size - 1 : 0, '\0');
    if (size > 1)
        WideCharToMultiByte(CP_UTF8, 0, text.c_str(), -1, result.data(), size, nullptr, nullptr);
    return result;
}

// WM_GETTEXT rather than GetWindowText, which reads no control of another process.
std::wstring textOf(HWND window)
{
    DWORD_PTR length = 0;
    if (!SendMessageTimeoutW(window, WM_GETTEXTLENGTH, 0, 0, SMTO_ABORTIFHUNG, 2000, &length))
        return {};
    std::wstring text(length + 1, L'\0');
    DWORD_PTR copied = 0;
    SendMessageTimeoutW(window, WM_GETTEXT, text.size(), reinterpret_cast<LPARAM>(text.data()),
                        SMTO_ABORTIFHUNG, 2000, &copied);
    text.resize(copied);
    return text;
}

struct Search
{
    const wchar_t *title;
    HWND found;
};

BOOL CALLBACK findTopLevel(HWND window, LPARAM data)
{
    auto *search = reinterpret_cast<Search *>(data);
    if (IsWindowVisible(window) && textOf(window).rfind(search->title, 0) == 0) {
        search->found = window;
        return FALSE;
    }
    return TRUE;
}

BOOL CALLBACK writeChild(HWND window, LPARAM data)
{
    if (IsWindowVisible(window)) {
        const std::string text = utf8(textOf(window));
        if (!text.empty())
            std::fprintf(reinterpret_cast<FILE *>(data), "%s\n", text.c_str());
    }
    return TRUE;
}

} // namespace

int wmain(int argc, wchar_t **argv)
{
    if (argc != 3)
        return 2;
    Search search{argv[1], nullptr};
    EnumWindows(findTopLevel, reinterpret_cast<LPARAM>(&search));
    if (!search.found)
        return 1;
    FILE *output = _wfopen(argv[2], L"wb");
    if (!output)
        return 1;
    std::fprintf(output, "%s\n", utf8(textOf(search.found)).c_str());
    EnumChildWindows(search.found, writeChild, reinterpret_cast<LPARAM>(output));
    std::fclose(output);
    return 0;
}
