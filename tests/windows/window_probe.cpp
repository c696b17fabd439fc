// Tells what Windows itself knows about the program's windows, its fonts and
// the clipboard, for the tests that drive the program under Wine. Each command
// prints one line of JSON (ASCII only: other characters as \u escapes).
//
//   window_probe windows            visible top-level windows, their owners'
//                                   titles, and the screen
//   window_probe close-box TITLE    a point of the close box of window TITLE
//   window_probe frame TITLE        window TITLE's styles and rectangles, and
//                                   the frame DWM tells where it composes and
//                                   the one AdjustWindowRectEx computes
//   window_probe faces TEXT         per face asked for by name: the face that
//                                   serves it and how many characters of TEXT
//                                   it has no glyph for
//   window_probe clipboard-clear    empties the clipboard
//   window_probe clipboard          the clipboard's text, or null
//   window_probe minimise TITLE     minimises window TITLE as a taskbar does
//   window_probe restore TITLE      and restores it
//   window_probe run COMMAND_LINE   runs COMMAND_LINE exactly as given (Wine
//                                   would quote a Unix argument with blanks)
//                                   and prints its exit status
#include <dwmapi.h>
#include <windows.h>

#include <cstdio>
#include <string>
#include <vector>

namespace {

std::string json(const std::wstring &text)
{
    std::string out = "\"";
    for (const wchar_t unit : text) {
        if (unit == L'"' || unit == L'\\') {
            out += '\\';
            out += static_cast<char>(unit);
        } else if (unit >= 0x20 && unit < 0x7f) {
            out += static_cast<char>(unit);
        } else {
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\u%04x", static_cast<unsigned>(unit));
            out += escaped;
        }
    }
    return out + "\"";
}

std::string json(const RECT &rect)
{
    return "[" + std::to_string(rect.left) + "," + std::to_string(rect.top) + "," + std::to_string(rect.right) + ","
        + std::to_string(rect.bottom) + "]";
}

std::wstring windowText(HWND window)
{
    std::wstring text(static_cast<size_t>(GetWindowTextLengthW(window)) + 1, L'\0');
    text.resize(static_cast<size_t>(GetWindowTextW(window, text.data(), static_cast<int>(text.size()))));
    return text;
}

std::wstring className(HWND window)
{
    wchar_t name[256] = {};
    GetClassNameW(window, name, 256);
    return name;
}

BOOL CALLBACK describeWindow(HWND window, LPARAM output)
{
    if (!IsWindowVisible(window))
        return TRUE;
    RECT outer, client;
    GetWindowRect(window, &outer);
    GetClientRect(window, &client);
    MapWindowPoints(window, nullptr, reinterpret_cast<POINT *>(&client), 2);
    DWORD process = 0;
    GetWindowThreadProcessId(window, &process);
    auto &entries = *reinterpret_cast<std::vector<std::string> *>(output);
    entries.push_back("{\"title\":" + json(windowText(window)) + ",\"class\":" + json(className(window)) + ",\"pid\":"
                      + std::to_string(process) + ",\"rect\":" + json(outer) + ",\"client\":" + json(client)
                      + ",\"exstyle\":" + std::to_string(GetWindowLongW(window, GWL_EXSTYLE))
                      + ",\"foreground\":" + (GetForegroundWindow() == window ? "true" : "false")
                      + ",\"owner\":" + json(windowText(GetWindow(window, GW_OWNER))) + "}");
    return TRUE;
}

int listWindows()
{
    std::vector<std::string> entries;
    EnumWindows(describeWindow, reinterpret_cast<LPARAM>(&entries));
    std::string list;
    for (const std::string &entry : entries)
        list += (list.empty() ? "" : ",") + entry;
    std::printf("{\"screen\":[%d,%d],\"windows\":[%s]}\n", GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN),
                list.c_str());
    return 0;
}

// Asks the window itself where its close box is, as a click would.
int closeBox(const std::wstring &title)
{
    HWND window = FindWindowW(nullptr, title.c_str());
    if (!window)
        return 1;
    RECT outer;
    GetWindowRect(window, &outer);
    const int captionMiddle = outer.top + GetSystemMetrics(SM_CYFRAME) + GetSystemMetrics(SM_CYCAPTION) / 2;
    for (int x = outer.right - 1; x > outer.left; --x) {
        const LRESULT hit = SendMessageW(window, WM_NCHITTEST, 0, MAKELPARAM(x, captionMiddle));
        if (hit == HTCLOSE) {
            std::printf("{\"x\":%d,\"y\":%d}\n", x - GetSystemMetrics(SM_CXSIZE) / 3, captionMiddle);
            return 0;
        }
    }
    return 1;
}

int frame(const std::wstring &title)
{
    HWND window = FindWindowW(nullptr, title.c_str());
    if (!window)
        return 1;
    RECT outer, client;
    GetWindowRect(window, &outer);
    GetClientRect(window, &client);
    MapWindowPoints(window, nullptr, reinterpret_cast<POINT *>(&client), 2);
    // The frame Windows computes for the window's styles, round an empty client.
    RECT adjusted = {};
    AdjustWindowRectEx(&adjusted, static_cast<DWORD>(GetWindowLongW(window, GWL_STYLE)), FALSE,
                       static_cast<DWORD>(GetWindowLongW(window, GWL_EXSTYLE)));
    BOOL composed = FALSE;
    DwmIsCompositionEnabled(&composed);
    RECT visible = {};
    const bool bounds = SUCCEEDED(DwmGetWindowAttribute(window, DWMWA_EXTENDED_FRAME_BOUNDS, &visible, sizeof visible));
    std::printf(
        "{\"style\":%lu,\"exstyle\":%lu,\"rect\":%s,\"client\":%s,\"composed\":%s,\"visible\":%s,\"adjusted\":%s}\n",
        static_cast<unsigned long>(GetWindowLongW(window, GWL_STYLE)),
        static_cast<unsigned long>(GetWindowLongW(window, GWL_EXSTYLE)), json(outer).c_str(), json(client).c_str(),
        composed ? "true" : "false", bounds ? json(visible).c_str() : "null", json(adjusted).c_str());
    return 0;
}

int CALLBACK noteFamily(const LOGFONTW *, const TEXTMETRICW *, DWORD, LPARAM found)
{
    *reinterpret_cast<bool *>(found) = true;
    return 0;
}

int faces(const std::wstring &text)
{
    HDC screen = GetDC(nullptr);
    std::string list;
    for (const wchar_t *face : {L"\u5b8b\u4f53", L"\u9ed1\u4f53", L"SimSun", L"SimHei"}) {
        LOGFONTW wanted = {};
        wanted.lfCharSet = GB2312_CHARSET;
        wcsncpy(wanted.lfFaceName, face, LF_FACESIZE - 1);
        bool enumerated = false;
        EnumFontFamiliesExW(screen, &wanted, noteFamily, reinterpret_cast<LPARAM>(&enumerated), 0);

        wanted.lfHeight = -24;
        HFONT font = CreateFontIndirectW(&wanted);
        HGDIOBJ previous = SelectObject(screen, font);
        wchar_t served[LF_FACESIZE] = {};
        GetTextFaceW(screen, LF_FACESIZE, served);
        std::vector<WORD> glyphs(text.size());
        GetGlyphIndicesW(screen, text.c_str(), static_cast<int>(text.size()), glyphs.data(),
                         GGI_MARK_NONEXISTING_GLYPHS);
        int missing = 0;
        for (size_t index = 0; index < text.size(); ++index)
            missing += glyphs[index] == 0xffff && text[index] != L' ';
        SelectObject(screen, previous);
        DeleteObject(font);
        list += std::string(list.empty() ? "" : ",") + "{\"asked\":" + json(face)
            + ",\"family\":" + (enumerated ? "true" : "false") + ",\"served\":" + json(served)
            + ",\"missing\":" + std::to_string(missing) + "}";
    }
    ReleaseDC(nullptr, screen);
    std::printf("[%s]\n", list.c_str());
    return 0;
}

int clipboard(bool clear)
{
    if (!OpenClipboard(nullptr))
        return 1;
    if (clear) {
        EmptyClipboard();
    } else if (HANDLE data = GetClipboardData(CF_UNICODETEXT)) {
        std::printf("%s\n", json(static_cast<const wchar_t *>(GlobalLock(data))).c_str());
        GlobalUnlock(data);
    } else {
        std::printf("null\n");
    }
    CloseClipboard();
    return 0;
}

// The taskbar's Minimise and Restore: the window's own system commands.
int systemCommand(const std::wstring &title, WPARAM command)
{
    HWND window = FindWindowW(nullptr, title.c_str());
    if (!window)
        return 1;
    SendMessageW(window, WM_SYSCOMMAND, command, 0);
    std::printf("{}\n");
    return 0;
}

int run(std::wstring commandLine)
{
    STARTUPINFOW startup = {};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process = {};
    if (!CreateProcessW(nullptr, commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &process))
        return 1;
    WaitForSingleObject(process.hProcess, INFINITE);
    DWORD status = 0;
    GetExitCodeProcess(process.hProcess, &status);
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    std::printf("{\"status\":%lu}\n", static_cast<unsigned long>(status));
    return 0;
}

} // namespace

int main()
{
    int count = 0;
    wchar_t **arguments = CommandLineToArgvW(GetCommandLineW(), &count);
    const std::wstring command = count > 1 ? arguments[1] : L"";
    const std::wstring operand = count > 2 ? arguments[2] : L"";
    int status = 2;
    if (command == L"windows")
        status = listWindows();
    else if (command == L"close-box" && count == 3)
        status = closeBox(operand);
    else if (command == L"frame" && count == 3)
        status = frame(operand);
    else if (command == L"faces" && count == 3)
        status = faces(operand);
    else if (command == L"clipboard-clear" || command == L"clipboard")
        status = clipboard(command == L"clipboard-clear");
    else if ((command == L"minimise" || command == L"restore") && count == 3)
        status = systemCommand(operand, command == L"minimise" ? SC_MINIMIZE : SC_RESTORE);
    else if (command == L"run" && count == 3)
        status = run(operand);
    else
        std::fputs("usage: window_probe windows | close-box TITLE | frame TITLE | faces TEXT | clipboard[-clear] | run "
                   "COMMAND_LINE\n",
                   stderr);
    LocalFree(arguments);
    std::fflush(stdout);
    return status;
}
