// quillmark bytes: a saved game's bytes beside the fields they hold; one record, or the field
// that holds one byte.
#include <CLI/CLI.hpp>
#include <memory>
#include <optional>
#include <vector>

#include "cli/command.hpp"
#include "cli/command_output.hpp"
#include "cli/exit_status.hpp"
#include "cli/saved_game_input.hpp"
#include "layout/save_bytes.hpp"

namespace {
// Prints a saved game's bytes with their fields, as text or JSON, for the whole file, one record
// or the field at one offset. The declaring function binds the options to a shared BytesOptions,
// which the run it returns reads once the command line is parsed. The run checks the record's
// name, then reads the file, and only then writes the output.
struct BytesOptions {
    std::optional<std::uint64_t> at;
    std::string record;
    bool json = false;
    std::string output;
    std::string file;
};

int run_bytes(const BytesOptions& options) {
    std::optional<RecordName> record;
    // An empty name counts as no record asked for. A bad one ends the run here, before the file is
    // read, so that a mistyped name is told as wrong usage even when the file cannot be read.
    if (!options.record.empty()) {
        record = parse_record_name(options.record);
        if (!record) {
            say_error("--record " + options.record +
                      ": not a record; name one as TABLE[INDEX], such as units[12] (tables: wizards, heroes, "
                      "items, cities, units)");
            return exit_status::WRONG_USAGE;
        }
    }
    const auto game = std::make_unique<SavedGame>();
    std::vector<std::uint8_t> content;
    if (std::string failure; !read_whole_saved_game(options.file, *game, content, failure)) {
        say_error(options.file, failure);
        return exit_status::FAILED;
    }
    warn_of_file_length(*game);
    const SaveBytes save{game->path, content, game->tables};
    return write_to_output(options.output, {options.file}, LineEnds::lf, [&](ReportWriter& out) {
        if (options.at) {
            out.lines(options.json ? byte_at_json(save, *options.at) : byte_at_text(save, *options.at));
        } else {
            // The range runs from `from` up to, but not including, `to`: the whole content unless
            // a record narrows it to its own offset and size.
            std::uint32_t from = 0;
            auto to = static_cast<std::uint32_t>(content.size());
            if (record) {
                from = record->table->record_offset(record->index);
                to = from + record->table->record_size;
            }
            out.lines(options.json ? bytes_json(save, from, to) : bytes_text(save, from, to));
        }
        return WrittenOutput{true, exit_status::DONE};
    });
}
}  // namespace

// The options are shared because CLI11 writes to them after this function has returned; the
// returned run holds them too, which keeps them alive until it is done.
CommandRun declare_bytes_command(CLI::App& command, FilesRun&) {
    auto options = std::make_shared<BytesOptions>();
    auto* at = command.add_option("--at", options->at, "Only the field that holds the byte at OFFSET")
                   ->type_name("OFFSET");
    command.add_option("--record", options->record, "Only the bytes of one record, named as TABLE[INDEX]")
        ->type_name("TABLE[INDEX]")
        ->excludes(at);
    command.add_flag("--json", options->json, "The same as JSON (quillmark-bytes/1)");
    add_output_option(command, options->output);
    command.add_option("FILE", options->file, "The saved game; - is standard input")
        ->required()
        ->type_name("");
    return [options] { return run_bytes(*options); };
}
