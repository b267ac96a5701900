// quillmark layout: the saved game's layout as the loader reads it, as text, JSON or a Kaitai
// Struct description.
#include <CLI/CLI.hpp>
#include <memory>

#include "cli/command.hpp"
#include "cli/command_output.hpp"
#include "cli/exit_status.hpp"
#include "layout/layout_outputs.hpp"

namespace {
struct LayoutOptions {
    bool json = false;
    bool ksy = false;
    std::string output;
};

int run_layout(const LayoutOptions& options) {
    // The list of inputs is empty because no saved game is read: the layout comes from the program
    // itself.
    return write_to_output(options.output, {}, LineEnds::lf, [&](ReportWriter& out) {
        // JSON is tested first, but the order decides nothing: the parser refuses --json together
        // with --ksy. With neither flag, the text form is written.
        out.lines(options.json ? layout_json() : options.ksy ? layout_ksy() : layout_text());
        return WrittenOutput{true, exit_status::DONE};
    });
}
}  // namespace

CommandRun declare_layout_command(CLI::App& command, FilesRun&) {
    // Parsing fills these fields after this function has returned, so the run it returns shares
    // ownership and keeps them alive until then.
    auto options = std::make_shared<LayoutOptions>();
    auto* json = command.add_flag("--json", options->json, "The layout as JSON (quillmark-layout/1)");
    command.add_flag("--ksy", options->ksy, "The layout as a Kaitai Struct description of the file")
        ->excludes(json);
    add_output_option(command, options->output);
    return [options] { return run_layout(*options); };
}
