// quillmark sqlite: every saved game given into one SQLite database, all of a run in one
// transaction, each content once.
#include <CLI/CLI.hpp>
#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "cli/command.hpp"
#include "cli/command_output.hpp"
#include "cli/exit_status.hpp"
#include "cli/games_in_order.hpp"
#include "cli/jobs_option.hpp"
#include "cli/ordered_work.hpp"
#include "cli/saved_game_input.hpp"
#include "platform/input_files.hpp"
#include "store/sqlite_store.hpp"
#include "store/store_tables.hpp"

namespace {
struct SqliteOptions {
    JobsOption jobs;
    bool schema = false;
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

// The schema, as a database made now has it.
int print_schema() {
    int status = exit_status::DONE;
    const auto output = CommandOutput::open("", {}, status);
    if (!output) return status;
    ReportWriter out(output->sink(), LineEnds::lf);
    out.text(store_schema_text());
    return output->finish(out, true, exit_status::DONE);
}

int run_sqlite(const SqliteOptions& options) {
    if (options.schema) return print_schema();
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
    // Each save is read, digested and, unless the database holds it, made into rows on the thread
    // that read it; the rows go into the database in the order of the files, on this one.
    struct Slot {
        SavedGame game;
        std::vector<std::uint8_t> content;
        bool read = false;
        std::string failure;
        std::optional<PreparedSave> prepared;
    };
    const std::vector<std::string>& files = options.files;
    const std::size_t threads = std::min<std::size_t>(std::max(options.jobs.count(files.size()), 1U),
                                                      std::max<std::size_t>(files.size(), 1));
    std::vector<std::unique_ptr<Slot>> slots(games_at_a_time(threads));
    for (auto& slot : slots) slot.reset(new Slot);
    bool all_read = true;
    bool store_failed = false;
    work_in_order(
        files.size(), static_cast<unsigned>(threads), slots.size(),
        [&](std::size_t place, std::size_t slot_number) {
            Slot& slot = *slots[slot_number];
            slot.read = read_whole_saved_game(files[place], slot.game, slot.content, slot.failure);
            if (slot.read)
                slot.prepared.emplace(prepare_save({files[place], slot.content, slot.game.modified_ns},
                                                   slot.game.tables, *store));
        },
        [&](std::size_t place, std::size_t slot_number) {
            Slot& slot = *slots[slot_number];
            if (!slot.read) {
                say_error(files[place], slot.failure);
                all_read = false;
            } else if (store->add(*slot.prepared) == SqliteStore::Added::failed) {
                store_failed = true;
            }
            slot.prepared.reset();
            return !store_failed;
        });
    if (store_failed) {
        say_error(options.database, store->error());
        say_error(options.database, NOTHING_ADDED);
        return exit_status::FAILED;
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
    CLI::Option* const schema =
        command.add_flag("--schema", options->schema, "Print the database's CREATE statements and views");
    CLI::Option* const output =
        command.add_option("-o,--output", options->database, "The database to add to, created if need be")
            ->type_name("DB");
    add_jobs_option(command, options->jobs);
    add_files_argument(command, options->files);
    // Without --schema, a database and files to add to it; with it, neither.
    CLI::Option* const files = command.get_option("FILE")->required(false);
    command.callback([schema, output, files] {
        if (schema->count() > 0) {
            if (output->count() > 0) throw CLI::ExcludesError(schema->get_name(), output->get_name());
            if (files->count() > 0) throw CLI::ExcludesError(schema->get_name(), files->get_name());
            return;
        }
        if (output->count() == 0) throw CLI::RequiredError(output->get_name());
        if (files->count() == 0) throw CLI::RequiredError(files->get_name());
    });
    return [options] { return run_sqlite(*options); };
}
