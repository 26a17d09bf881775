// Starts the program and plays the task bar to it and writes what it finds, one fact a line, in
// UTF-8: which of its top-level windows have a button (visible, unowned and no tool window, or an
// app window), each with its title; the owner of the window "Form1"; and what minimising and
// restoring the button's window, and minimising "Form1" from its title bar, do to "Form1". It asks
// as the shell does, by window messages, and waits up to 60 s for the window, 10 s for each change.
//
//   taskbar.exe OUTPUT PROGRAM
#include <windows.h>

#include <cstdio>
#include <string>
#include <vector>

namespace {

std::string utf8(const std::wstring &text)
{
    const int size = WideCharToMultiByte(CP_UTF8, 0, text.c_str(), int(text.size()), nullptr, 0,
                                         nullptr, nullptr);
    std::string bytes(std::size_t(size), '\0');
    WideCharToMultiByte(CP_UTF8, 0, text.c_str(), int(text.size()), bytes.data(), size, nullptr,
                        nullptr);
    return bytes;
}

std::wstring titleOf(HWND window)
{
    wchar_t title[256] = {};
    GetWindowTextW(window, title, 256);
    return title;
}

bool hasButton(HWND window)
{
    const LONG_PTR style = GetWindowLongPtrW(window, GWL_EXSTYLE);
    return IsWindowVisible(window) && ((style & WS_EX_APPWINDOW) || (!GetWindow(window, GW_OWNER) &&
                                                                     !(style & WS_EX_TOOLWINDOW)));
}

std::vector<HWND> buttons()
{
    std::vector<HWND> found;
    EnumWindows(
        [](HWND window, LPARAM list) -> BOOL {
            if (hasButton(window))
                reinterpret_cast<std::vector<HWND> *>(list)->push_back(window);
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&found));
    return found;
}

template <typename Condition> bool waitFor(Condition condition)
{
    for (int tenth = 0; tenth < 100; ++tenth) {
        if (condition())
            return true;
        Sleep(100);
    }
    return condition();
}

} // namespace

int wmain(int argc, wchar_t *argv[])
{
    if (argc != 3)
        return 2;
    FILE *out = _wfopen(argv[1], L"wb");
    if (!out)
        return 2;
    auto say = [out](const std::string &line) {
        std::fprintf(out, "%s\n", line.c_str());
        std::fflush(out);
    };
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION program{};
    std::wstring command = L"\"" + std::wstring(argv[2]) + L"\"";
    if (!CreateProcessW(argv[2], command.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                        &startup, &program)) {
        say("the program did not start");
        return 1;
    }
    HWND form = nullptr;
    for (int tenth = 0; tenth < 600 && !(form && IsWindowVisible(form)); ++tenth) {
        Sleep(100);
        form = FindWindowW(nullptr, L"Form1");
    }
    if (!form || !IsWindowVisible(form)) {
        say("no window Form1");
        return 1;
    }
    Sleep(1000); // the window settled as a user first sees it
    // The program's own buttons: a console of the player's may have one of its own.
    const auto processOf = [](HWND window) {
        DWORD process = 0;
        GetWindowThreadProcessId(window, &process);
        return process;
    };
    HWND entry = nullptr;
    for (HWND window : buttons()) {
        if (processOf(window) != program.dwProcessId)
            continue;
        say("button: " + utf8(titleOf(window)));
        entry = window;
    }
    const HWND owner = GetWindow(form, GW_OWNER);
    say("Form1 owner: " + (owner ? utf8(titleOf(owner)) : std::string("none")));
    if (!entry)
        return 1;

    // Where a change does not come, the state it stopped in.
    const auto state = [&] {
        return std::string(" (button ") + (IsIconic(entry) ? "minimised" : "not minimised") +
               ", Form1 " + (IsWindowVisible(form) ? "visible" : "hidden") +
               ", active: " + utf8(titleOf(GetForegroundWindow())) + ")";
    };
    const auto hidden = [&] { return IsIconic(entry) && !IsWindowVisible(form); };
    const auto shown = [&] {
        return !IsIconic(entry) && IsWindowVisible(form) && GetForegroundWindow() == form;
    };
    PostMessageW(entry, WM_SYSCOMMAND, SC_MINIMIZE, 0);
    say(waitFor(hidden) ? "button minimised: Form1 hidden"
                        : "button minimised: Form1 stays" + state());
    PostMessageW(entry, WM_SYSCOMMAND, SC_RESTORE, 0);
    say(waitFor(shown) ? "button restored: Form1 shown, active"
                       : "button restored: Form1 not back" + state());
    PostMessageW(form, WM_SYSCOMMAND, SC_MINIMIZE, 0);
    say(waitFor(hidden) ? "Form1 minimised: Form1 hidden"
                        : "Form1 minimised: Form1 stays" + state());
    PostMessageW(entry, WM_SYSCOMMAND, SC_RESTORE, 0);
    say(waitFor(shown) ? "button restored: Form1 shown, active"
                       : "button restored: Form1 not back" + state());
    say("done");
    std::fclose(out);
    return 0;
}
