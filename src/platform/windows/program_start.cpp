// A front end's start on Windows: the arguments in UTF-8 from the wide command line, and the
// standard streams in binary mode.
#include "platform/program_start.hpp"

#include <fcntl.h>
#include <io.h>
// All of windows.h, CommandLineToArgvW's shellapi.h with it.
#include <windows.h>

#include "platform/windows/wide_text.hpp"

namespace {
constexpr int STANDARD_STREAMS[] = {0, 1, 2};
}

ProgramArguments::ProgramArguments(int argc, char** argv) {
    int count = 0;
    wchar_t** wide = ::CommandLineToArgvW(::GetCommandLineW(), &count);
    if (wide != nullptr) {
        for (int i = 0; i < count; ++i) texts_.push_back(utf8_text(wide[i]));
        ::LocalFree(wide);
    } else {
        texts_.assign(argv, argv + argc);
    }
    for (std::string& text : texts_) pointers_.push_back(text.data());
    pointers_.push_back(nullptr);
    // What the C runtime writes as well (help, version) goes out with LF line ends as on every
    // other system; the output's own line ends are the command's to choose.
    for (const int stream : STANDARD_STREAMS) ::_setmode(stream, _O_BINARY);
}
