// Files by UTF-8 path through the wide API.
#include "platform/windows/handles.hpp"

#include "platform/windows/wide_text.hpp"

// Converts the path through wide_path, which prefixes full paths of 248 characters or more, then
// opens it; the caller closes the handle.
HANDLE open_path(const char* path, DWORD access, DWORD share, DWORD disposition, DWORD flags) {
    const auto wide = wide_path(path);
    if (!wide) {
        ::SetLastError(ERROR_NO_UNICODE_TRANSLATION);
        return INVALID_HANDLE_VALUE;
    }
    // Null security attributes keep child processes from inheriting the handle.
    return ::CreateFileW(wide->c_str(), access, share, nullptr, disposition, flags, nullptr);
}
