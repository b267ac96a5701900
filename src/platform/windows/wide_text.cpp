// Between UTF-8 and UTF-16 on Windows, through the system's own conversions.
#define WIN32_LEAN_AND_MEAN
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include "platform/windows/wide_text.hpp"

#include <windows.h>

namespace {
constexpr std::wstring_view EXTENDED_PREFIX = L"\\\\?\\";
constexpr std::wstring_view EXTENDED_UNC_PREFIX = L"\\\\?\\UNC\\";
constexpr std::wstring_view UNC_START = L"\\\\";
// The longest full path the old API opens; a folder has 12 fewer, room for an 8.3 name.
constexpr std::size_t OLD_PATH_LIMIT = MAX_PATH - 12;

std::optional<std::wstring> converted(std::string_view utf8, DWORD flags) {
    std::wstring wide;
    if (utf8.empty()) return wide;
    const int length = static_cast<int>(utf8.size());
    const int needed = ::MultiByteToWideChar(CP_UTF8, flags, utf8.data(), length, nullptr, 0);
    if (needed <= 0) return std::nullopt;
    wide.resize(static_cast<std::size_t>(needed));
    ::MultiByteToWideChar(CP_UTF8, flags, utf8.data(), length, wide.data(), needed);
    return wide;
}

std::wstring full_path(const std::wstring& path) {
    const DWORD needed = ::GetFullPathNameW(path.c_str(), 0, nullptr, nullptr);
    if (needed == 0) return path;
    std::wstring full(needed, L'\0');
    const DWORD written = ::GetFullPathNameW(path.c_str(), needed, full.data(), nullptr);
    if (written == 0 || written >= needed) return path;
    full.resize(written);
    return full;
}
}  // namespace

std::wstring wide_text(std::string_view utf8) { return converted(utf8, 0).value_or(std::wstring()); }

std::string utf8_text(std::wstring_view wide) {
    std::string utf8;
    if (wide.empty()) return utf8;
    const int length = static_cast<int>(wide.size());
    const int needed = ::WideCharToMultiByte(CP_UTF8, 0, wide.data(), length, nullptr, 0, nullptr, nullptr);
    if (needed <= 0) return utf8;
    utf8.resize(static_cast<std::size_t>(needed));
    ::WideCharToMultiByte(CP_UTF8, 0, wide.data(), length, utf8.data(), needed, nullptr, nullptr);
    return utf8;
}

std::optional<std::wstring> wide_path(const char* utf8) {
    auto path = converted(utf8, MB_ERR_INVALID_CHARS);
    if (!path || path->starts_with(EXTENDED_PREFIX)) return path;
    std::wstring full = full_path(*path);
    if (full.size() < OLD_PATH_LIMIT) return path;
    // The prefix turns off the old API's rewriting of the path, which the full form has had.
    if (full.starts_with(UNC_START)) return std::wstring(EXTENDED_UNC_PREFIX) + full.substr(UNC_START.size());
    return std::wstring(EXTENDED_PREFIX) + full;
}

std::size_t complete_characters(std::string_view utf8) {
    // A character is at most four bytes: look back at most three for the lead byte of the last.
    constexpr unsigned char CONTINUATION_MASK = 0xC0, CONTINUATION = 0x80;
    std::size_t start = utf8.size();
    for (std::size_t back = 1; back <= 4 && back <= utf8.size(); ++back) {
        const auto byte = static_cast<unsigned char>(utf8[utf8.size() - back]);
        if ((byte & CONTINUATION_MASK) == CONTINUATION) continue;
        start = utf8.size() - back;
        const std::size_t length = byte < 0x80    ? 1
                                   : byte >= 0xF0 ? 4
                                   : byte >= 0xE0 ? 3
                                   : byte >= 0xC0 ? 2
                                                  : 1;
        return back >= length ? utf8.size() : start;
    }
    // Only continuation bytes at the end: nothing to wait for, they are shown as they are.
    return utf8.size();
}
