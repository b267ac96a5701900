// Runs the real quillmark.exe in a folder as a Windows shell does: a command line of UTF-16, the
// standard streams handles to files.
#pragma once

#define WIN32_LEAN_AND_MEAN
#include <windows.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "temp_dir.hpp"

struct ExeRun {
    DWORD exit_status = 0;
    std::string out;  // standard output, as bytes
    std::string err;  // standard error, as bytes
};

struct ExeStreams {
    // The file standard input reads from; NUL when there is none.
    std::optional<std::filesystem::path> input = std::nullopt;
    // The file standard output goes to, appended to; by default a new file that is read back.
    std::optional<std::filesystem::path> output = std::nullopt;
};

inline std::wstring wide(const std::string& utf8) {
    std::wstring text(utf8.size(), L'\0');
    const int length = ::MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()),
                                             text.data(), static_cast<int>(text.size()));
    text.resize(static_cast<std::size_t>(length));
    return text;
}

// One argument as the C runtime and CommandLineToArgvW read it back: in quotes, a quote and the
// backslashes before it or before the closing quote doubled.
inline void append_quoted(std::wstring& line, const std::wstring& argument) {
    line += L'"';
    std::size_t backslashes = 0;
    for (const wchar_t c : argument) {
        if (c == L'\\') {
            ++backslashes;
            continue;
        }
        line.append(c == L'"' ? backslashes * 2 + 1 : backslashes, L'\\');
        backslashes = 0;
        line += c;
    }
    line.append(backslashes * 2, L'\\');
    line += L"\" ";
}

// quillmark.exe, found from this test program: both are in the build tree.
inline std::filesystem::path quillmark_exe() {
    std::wstring self(MAX_PATH, L'\0');
    self.resize(::GetModuleFileNameW(nullptr, self.data(), static_cast<DWORD>(self.size())));
    return std::filesystem::path(self).parent_path() / QUILLMARK_FROM_TEST;
}

inline HANDLE inheritable(const std::filesystem::path& file, DWORD access, DWORD disposition) {
    SECURITY_ATTRIBUTES inherit{sizeof(SECURITY_ATTRIBUTES), nullptr, TRUE};
    return ::CreateFileW(file.c_str(), access, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                         &inherit, disposition, FILE_ATTRIBUTE_NORMAL, nullptr);
}

// quillmark.exe started with the arguments (UTF-8) in dir, its standard error going to a file
// that can be read while it runs; ended when this goes, if it has not ended by then.
class StartedExe {
public:
    StartedExe(const std::filesystem::path& dir, const std::vector<std::string>& arguments,
               const ExeStreams& streams = {})
        : out_file_(streams.output.value_or(logs_ / "out")),
          err_file_(logs_ / "err"),
          writes_out_(!streams.output) {
        const HANDLE input = inheritable(streams.input.value_or(L"NUL"), GENERIC_READ, OPEN_EXISTING);
        const HANDLE output =
            inheritable(out_file_, FILE_APPEND_DATA, streams.output ? OPEN_EXISTING : CREATE_ALWAYS);
        const HANDLE error = inheritable(err_file_, GENERIC_WRITE, CREATE_ALWAYS);
        std::wstring line;
        append_quoted(line, quillmark_exe().wstring());
        for (const std::string& argument : arguments) append_quoted(line, wide(argument));
        STARTUPINFOW startup{};
        startup.cb = sizeof startup;
        startup.dwFlags = STARTF_USESTDHANDLES;
        startup.hStdInput = input;
        startup.hStdOutput = output;
        startup.hStdError = error;
        if (::CreateProcessW(nullptr, line.data(), nullptr, nullptr, TRUE, 0, nullptr, dir.c_str(), &startup,
                             &process_) == 0)
            process_ = {};
        for (const HANDLE handle : {input, output, error}) ::CloseHandle(handle);
    }
    ~StartedExe() {
        if (process_.hProcess == nullptr) return;
        ::TerminateProcess(process_.hProcess, ~DWORD{0});
        ::WaitForSingleObject(process_.hProcess, INFINITE);
        ::CloseHandle(process_.hThread);
        ::CloseHandle(process_.hProcess);
    }
    StartedExe(const StartedExe&) = delete;
    StartedExe& operator=(const StartedExe&) = delete;

    // Standard error so far.
    std::string err() const { return read_file(err_file_); }

    // Waits for the end; a run still going after a generous limit fails the test: that is a
    // hang, not slowness.
    ExeRun finish() {
        ExeRun run;
        run.exit_status = ~DWORD{0};
        if (process_.hProcess != nullptr) {
            constexpr DWORD LIMIT_MS = 120'000;
            if (::WaitForSingleObject(process_.hProcess, LIMIT_MS) != WAIT_OBJECT_0)
                ::TerminateProcess(process_.hProcess, run.exit_status);
            ::GetExitCodeProcess(process_.hProcess, &run.exit_status);
            ::CloseHandle(process_.hThread);
            ::CloseHandle(process_.hProcess);
            process_ = {};
        }
        if (writes_out_) run.out = read_file(out_file_);
        run.err = read_file(err_file_);
        return run;
    }

private:
    const TempDir logs_;
    const std::filesystem::path out_file_, err_file_;
    const bool writes_out_;
    PROCESS_INFORMATION process_{};
};

// Runs quillmark.exe with the arguments (UTF-8) in dir and waits for it.
inline ExeRun run_quillmark_exe(const std::filesystem::path& dir, const std::vector<std::string>& arguments,
                                const ExeStreams& streams = {}) {
    return StartedExe(dir, arguments, streams).finish();
}
