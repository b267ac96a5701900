// Files by UTF-8 path through the wide API.
#include "platform/windows/handles.hpp"

#include <algorithm>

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

ByteReader handle_reader(HANDLE& handle) {
    return {[](void* context, std::uint8_t* into, std::size_t room) {
                // ReadFile reads at most a DWORD's worth in one call; far less is plenty.
                constexpr std::size_t LARGEST_READ = 1U << 30;
                DWORD got = 0;
                if (::ReadFile(*static_cast<HANDLE*>(context), into,
                               static_cast<DWORD>(std::min(room, LARGEST_READ)), &got, nullptr) != 0)
                    return ReadStep{got, 0};
                const DWORD error = ::GetLastError();
                return error == ERROR_BROKEN_PIPE ? ReadStep{} : ReadStep{0, static_cast<int>(error)};
            },
            &handle};
}
