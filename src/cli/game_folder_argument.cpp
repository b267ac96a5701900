// One message for a game folder that is not there, whichever command was given it.
#include "cli/game_folder_argument.hpp"

#include <string_view>

#include "cli/exit_status.hpp"
#include "platform/archive_files.hpp"
#include "platform/input_files.hpp"

namespace {
constexpr std::string_view NO_SUCH_FOLDER = "no such folder";
constexpr std::string_view NOT_A_FOLDER = "not a folder";
}  // namespace

bool game_folder_is_there(const std::string& path) {
    if (is_folder(path.c_str())) return true;
    say_error(path, file_identity(path.c_str()) ? NOT_A_FOLDER : NO_SUCH_FOLDER);
    return false;
}
