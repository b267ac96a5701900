// A section's complete block, rendered from tables made for it.
#include "page/section_columns.hpp"

#include <memory>
#include <string>

#include "report/report_writer.hpp"
#include "savegame/game_tables.hpp"

std::vector<std::string_view> complete_block_captions(ReportSection section) {
    // Every field is written for every record but two: the wizard in the first place has no
    // personality or objective, and only a hero unit has its items. So the block of the second
    // wizard and of a unit in hero slot 0 have them all.
    auto tables = std::make_unique<GameTables>();
    tables->units[0].hero_slot = 0;
    const std::size_t index = section == ReportSection::wizards ? 1 : 0;

    std::string text;
    std::vector<LineMark> marks;
    ReportWriter out(string_sink(text), LineEnds::lf);
    out.record_lines(&marks);
    write_record(out, section, index, *tables);
    out.finish();

    std::vector<std::string_view> captions;
    for (const LineMark& mark : marks)
        if (mark.kind != LineMark::Kind::list_line) captions.push_back(mark.caption);
    return captions;
}
