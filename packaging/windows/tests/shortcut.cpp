// Reads a shortcut (.lnk) as Explorer does, through the shell's own IShellLink, and writes what it
// holds to a file in UTF-8, one "name=value" line each: target, arguments, folder (the working
// folder), icon, icon_index and description. Under Wine a console program's standard output is
// not the test's to read, hence the file.
//
//   shortcut.exe SHORTCUT.lnk OUTPUT.txt
#include <windows.h>

#include <shlobj.h>
#include <shobjidl.h>

#include <cstdio>
#include <string>

namespace {

std::string utf8(const wchar_t *text)
{
    const int size = WideCharToMultiByte(CP_UTF8, 0, text, -1, nullptr, 0, nullptr, nullptr);
    std::string result(size > 0 ? size - 1 : 0, '\0');
    if (size > 1)
        WideCharToMultiByte(CP_UTF8, 0, text, -1, result.data(), size, nullptr, nullptr);
    return result;
}

} // namespace

int wmain(int argc, wchar_t **argv)
{
    if (argc != 3)
        return 2;
    if (FAILED(CoInitialize(nullptr)))
        return 3;
    IShellLinkW *link = nullptr;
    if (FAILED(CoCreateInstance(CLSID_ShellLink, nullptr, CLSCTX_INPROC_SERVER, IID_IShellLinkW,
                                reinterpret_cast<void **>(&link))))
        return 3;
    IPersistFile *file = nullptr;
    if (FAILED(link->QueryInterface(IID_IPersistFile, reinterpret_cast<void **>(&file))) ||
        FAILED(file->Load(argv[1], STGM_READ)))
        return 4;

    wchar_t target[MAX_PATH] = {}, arguments[1024] = {}, folder[MAX_PATH] = {}, icon[MAX_PATH] = {},
            description[1024] = {};
    int iconIndex = 0;
    link->GetPath(target, MAX_PATH, nullptr, SLGP_RAWPATH);
    link->GetArguments(arguments, 1024);
    link->GetWorkingDirectory(folder, MAX_PATH);
    link->GetIconLocation(icon, MAX_PATH, &iconIndex);
    link->GetDescription(description, 1024);

    FILE *output = _wfopen(argv[2], L"wb");
    if (!output)
        return 5;
    std::fprintf(output,
                 "target=%s\narguments=%s\nfolder=%s\nicon=%s\nicon_index=%d\ndescription=%s\n",
                 utf8(target).c_str(), utf8(arguments).c_str(), utf8(folder).c_str(),
                 utf8(icon).c_str(), iconIndex, utf8(description).c_str());
    std::fclose(output);
    file->Release();
    link->Release();
    CoUninitialize();
    return 0;
}
