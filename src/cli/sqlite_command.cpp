// quillmark sqlite: every saved game given into one SQLite database, all of a run in one
// transaction, each content once.
#include <CLI/CLI.hpp>
#include <memory>
#include <string>
#include <vector>

#include "cli/command.hpp"
#include "cli/exit_status.hpp"
#include "cli/saved_game_input.hpp"
#include "platform/input_files.hpp"
#include "store/sqlite_store.hpp"

namespace {
struct SqliteOptions {
    std::string database;
    std::vector<std::string> files;
};

constexpr std::string_view IS_AN_INPUT = "is also one of the files read; it would be changed";
constexpr std::string_view NOTHING_ADDED = "nothing was added";
constexpr std::string_view NOT_A_DATABASE_PATH = "a database is a file: -o takes its path";

bool is_one_of(const FileIdentity& identity, const std::vector<std::string>& files) {
    for (const std::string& file : files) {
        const auto other =
            file == STANDARD_INPUT_PATH ? standard_input_identity() : file_identity(file.c_str());
        if (other && *other == identity) return true;
    }
    return false;
}

int run_sqlite(const SqliteOptions& options) {
    // "-" is standard output for the other commands; SQLite would make a file of that name.
    if (options.database == STANDARD_INPUT_PATH) {
        say_error(options.database, NOT_A_DATABASE_PATH);
        return exit_status::WRONG_USAGE;
    }
    if (const auto identity = file_identity(options.database.c_str());
        identity && is_one_of(*identity, options.files)) {
        say_error(options.database, IS_AN_INPUT);
        return exit_status::WRONG_USAGE;
    }
    std::string error;
    const auto store = SqliteStore::open(options.database, error);
    if (!store) {
        say_error(options.database, error);
        return exit_status::FAILED;
    }
    const auto game = std::make_unique<SavedGame>();
    std::vector<std::uint8_t> content;
    bool all_read = true;
    for (const std::string& file : options.files) {
        if (!read_whole_saved_game(file, *game, content)) {
            all_read = false;
            continue;
        }
        if (store->add({file, content, game->modified_ns}, game->tables) == SqliteStore::Added::failed) {
            say_error(options.database, store->error());
            say_error(options.database, NOTHING_ADDED);
            return exit_status::FAILED;
        }
    }
    // A run that could not read one of its files adds none of them: run again, it adds them all.
    if (!all_read) {
        say_error(options.database, NOTHING_ADDED);
        return exit_status::FAILED;
    }
    if (!store->commit()) {
        say_error(options.database, store->error());
        return exit_status::FAILED;
    }
    return exit_status::DONE;
}
}  // namespace

CommandRun declare_sqlite_command(CLI::App& command) {
    auto options = std::make_shared<SqliteOptions>();
    command.add_option("-o,--output", options->database, "The database to add to, created if need be")
        ->required()
        ->type_name("DB");
    command.add_option("FILE", options->files, "Saved games to add; - is standard input")
        ->required()
        ->type_name("");
    return [options] { return run_sqlite(*options); };
}
