// quillmark sqlite: every saved game given into one SQLite database, all of a run in one
// transaction, each content once.
#include <CLI/CLI.hpp>
#include <memory>
#include <string>
#include <vector>

#include "cli/command.hpp"
#include "cli/command_output.hpp"
#include "cli/exit_status.hpp"
#include "cli/files_run.hpp"
#include "cli/games_in_order.hpp"
#include "cli/saved_game_input.hpp"
#include "store/sqlite_store.hpp"
#include "store/store_tables.hpp"

namespace {
struct SqliteOptions {
    bool schema = false;
    std::string database;
};

constexpr std::string_view NOTHING_ADDED = "nothing was added";
constexpr std::string_view NOT_A_DATABASE_PATH = "a database is a file: -o takes its path";

// The schema, as a database made now has it, on standard output.
int print_schema(const FilesRun& run) {
    return write_over_files(run, LineEnds::lf, [](ReportWriter& out, unsigned) {
        out.text(store_schema_text());
        return WrittenOutput{true, exit_status::DONE};
    });
}

int run_sqlite(const FilesRun& run, const SqliteOptions& options) {
    if (options.schema) return print_schema(run);
    // "-" is standard output for the other commands; SQLite would make a file of that name.
    if (options.database == STANDARD_INPUT_PATH) {
        say_error(options.database, NOT_A_DATABASE_PATH);
        return exit_status::WRONG_USAGE;
    }
    if (output_is_an_input(options.database, run.files)) return exit_status::WRONG_USAGE;
    std::string error;
    const auto store = SqliteStore::open(options.database, error);
    if (!store) {
        say_error(options.database, error);
        return exit_status::FAILED;
    }
    // Each save is read, digested and, unless the database holds it, made into rows on the thread
    // that read it; the rows go into the database in the order of the files, on this one.
    bool store_failed = false;
    const bool all_read = for_each_saved_game<PreparedSave>(
        run.files, run.job_count(), GameRead::whole_file,
        [&](const SavedGame& game, const std::vector<std::uint8_t>& content) {
            return prepare_save({game.path, content, game.modified_ns}, game.tables, *store);
        },
        [&](const SavedGame&, PreparedSave& prepared) {
            store_failed = store->add(prepared) == SqliteStore::Added::failed;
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

CommandRun declare_sqlite_command(CLI::App& command, FilesRun& run) {
    auto options = std::make_shared<SqliteOptions>();
    CLI::Option* const schema =
        command.add_flag("--schema", options->schema, "Print the database's CREATE statements and views");
    CLI::Option* const output =
        command.add_option("-o,--output", options->database, "The database to add to, created if need be")
            ->type_name("DB");
    // Without --schema, a database and files to add to it; with it, neither.
    run.files_required = false;
    command.callback([schema, output, &command] {
        const CLI::Option* const files = command.get_option("FILE");
        if (schema->count() > 0) {
            if (output->count() > 0) throw CLI::ExcludesError(schema->get_name(), output->get_name());
            if (files->count() > 0) throw CLI::ExcludesError(schema->get_name(), files->get_name());
            return;
        }
        if (output->count() == 0) throw CLI::RequiredError(output->get_name());
        if (files->count() == 0) throw CLI::RequiredError(files->get_name());
    });
    return [&run, options] { return run_sqlite(run, *options); };
}
