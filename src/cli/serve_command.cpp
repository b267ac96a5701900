// quillmark serve: the saved games of a game folder in a browser, kept up to date as they change.
#include <CLI/CLI.hpp>
#include <memory>
#include <string>
#include <string_view>

#include "archive/save_archive.hpp"
#include "cli/command.hpp"
#include "cli/exit_status.hpp"
#include "cli/game_folder_argument.hpp"
#include "serve/http_server.hpp"

namespace {
constexpr std::uint16_t DEFAULT_PORT = 8437;

// The game folder is looked at through the platform, which reads a name as the UTF-8 it is on
// every system (CLI11's own check of a folder reads it in Windows's ANSI code page), and said as
// watch says it.
int run_serve(ServeSettings settings, double settle_seconds) {
    settings.settle_ms = static_cast<int>(settle_seconds * 1000);
    if (!game_folder_is_there(settings.game_folder)) return exit_status::FAILED;
    if (!settings.archive.empty() && archive_in_game_folder(settings.game_folder, settings.archive)) {
        say_error(settings.archive, IN_THE_GAME_FOLDER);
        return exit_status::WRONG_USAGE;
    }
    switch (serve_game_folder(settings)) {
        case ServeOutcome::stopped:
            return exit_status::DONE;
        case ServeOutcome::bad_address:
            return exit_status::WRONG_USAGE;
        case ServeOutcome::could_not_listen:
            return exit_status::FAILED;
    }
    return exit_status::FAILED;
}
}  // namespace

CommandRun declare_serve_command(CLI::App& command, FilesRun&) {
    auto settings = std::make_shared<ServeSettings>();
    settings->port = DEFAULT_PORT;
    auto settle_seconds = std::make_shared<double>(DEFAULT_SETTLE_MS / 1000.0);
    command
        .add_option("GAMEDIR", settings->game_folder, "The game's folder, where SAVE1.GAM to SAVE9.GAM are")
        ->required()
        ->type_name("");
    command
        .add_option("--archive", settings->archive,
                    "Keep every version of each save in DIR/SAVEn/, as watch does")
        ->type_name("DIR");
    command.add_option("--port", settings->port, "The port to listen on (default 8437; 0: any free port)")
        ->type_name("N");
    // One argument each time, as every list option takes (several addresses separated by commas),
    // so that GAMEDIR after it is never taken for an address.
    command
        .add_option("--listen", settings->listen,
                    "Listen on ADDR (numeric addresses, comma-separated) rather than on 127.0.0.1 and ::1 "
                    "only: anyone who can reach it can then read the saves")
        ->type_name("ADDR")
        ->expected(1)
        ->delimiter(',')
        ->multi_option_policy(CLI::MultiOptionPolicy::TakeAll);
    command
        .add_option("--settle", *settle_seconds,
                    "How long a save shorter than a saved game must stay unchanged before it is shown and "
                    "kept, in seconds (default 2)")
        ->type_name("SECONDS")
        ->check(CLI::Range(0.0, 3600.0));
    return [settings, settle_seconds] { return run_serve(*settings, *settle_seconds); };
}
