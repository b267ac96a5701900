// A section's table: a column per field that some record in use has,
// a row per record in use, each row in its owner's colours and marked with its owner for the
// filter.
#include "page/record_tables.hpp"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "page/field_codes.hpp"
#include "page/record_bytes.hpp"
#include "report/record_view.hpp"
#include "report/report.hpp"
#include "vocabulary/vocabulary.hpp"
#include "web/markup_text.hpp"
#include "web/owner_colors.hpp"

namespace {
// The page's own words.
constexpr std::string_view OWNER_FILTER_LABEL = "Owner";
constexpr std::string_view ALL_OWNERS = "All";
constexpr std::string_view NO_OWNER = "No owner";
constexpr std::string_view SHOWN_OF = " of ";
constexpr std::string_view NO_RECORDS = "None in use.";
constexpr std::string_view INDEX_HEADING = "#";
constexpr std::string_view SHOW_ALL = "Show all ";
// A city's buildings: the built ones first and counted, the others folded under their number.
constexpr std::string_view BUILDINGS_LIST = "buildings";
constexpr std::string_view BUILT_START = "Built ";
constexpr std::string_view BUILT_OF = " of ";
constexpr std::string_view NOT_BUILT_START = "Not built, replaced or destroyed: ";

// A row's owner for the filter: its record kind's owner (RecordOwner), or none.
using RowOwner = RecordOwner;
constexpr std::string_view NO_OWNER_VALUE = "none";

// The colours of a row: a wizard's own banner, or its owner's.
const OwnerColors* row_colors(GameTable section, std::size_t index, RowOwner owner,
                              const GameTables& tables) {
    if (section == GameTable::wizards) return &banner_colors(tables.wizards[index].banner_color);
    return owner ? &owner_colors(*owner, tables) : nullptr;
}

std::int16_t number_of(std::size_t value) { return static_cast<std::int16_t>(value); }

void write_owner_value(OutputWriter& out, RowOwner owner) {
    if (owner) {
        out.number(*owner);
    } else {
        out.text(NO_OWNER_VALUE);
    }
}

// The owner filter: every owner some row has, wizards and rebels first in owner order.
void write_owner_filter(OutputWriter& out, std::string_view table, const std::vector<RowOwner>& owners,
                        const GameTables& tables) {
    std::array<bool, 256> present{};
    bool nobody = false;
    for (const RowOwner& owner : owners) {
        if (owner) {
            present[*owner] = true;
        } else {
            nobody = true;
        }
    }
    out.text("<label class=\"filter\">");
    out.text(OWNER_FILTER_LABEL);
    out.text(" <select class=\"owner-filter\" data-table=\"");
    out.text(table);
    out.text("-table\"><option value=\"\">");
    out.text(ALL_OWNERS);
    out.text("</option>");
    for (std::size_t code = 0; code < present.size(); ++code) {
        if (!present[code]) continue;
        out.text("<option value=\"");
        out.number(number_of(code));
        out.text("\">");
        const std::string_view name = owner_name(number_of(code), tables);
        write_markup_text(out, name);
        if (name == UNKNOWN_CODE_TEXT) {  // "Error" alone would not tell two such owners apart
            out.text(" (");
            out.number(number_of(code));
            out.text(")");
        }
        out.text("</option>");
    }
    if (nobody) {
        out.text("<option value=\"");
        out.text(NO_OWNER_VALUE);
        out.text("\">");
        out.text(NO_OWNER);
        out.text("</option>");
    }
    out.text("</select></label> <output class=\"shown\">");
    out.number(number_of(owners.size()));
    out.text(SHOWN_OF);
    out.number(number_of(owners.size()));
    out.text("</output>");
}

// The columns whose words do not sort by their meaning: each cell carries a number to sort by.
// The captions are the report's.
struct SortKey {
    GameTable section;
    std::string_view caption;
    std::int32_t (*key)(const GameTables& tables, std::size_t index);
};
constexpr std::array<SortKey, 2> SORT_KEYS = {{
    // A rank by its place among the ranks, then by the experience within it.
    {GameTable::units, "Level:",
     [](const GameTables& tables, std::size_t index) {
         return tables.units[index].level * 65536 + tables.units[index].experience;
     }},
    {GameTable::cities, "Size:",
     [](const GameTables& tables, std::size_t index) -> std::int32_t { return tables.cities[index].size; }},
}};

const SortKey* sort_key(GameTable section, std::string_view caption) {
    for (const SortKey& key : SORT_KEYS)
        if (key.section == section && key.caption == caption) return &key;
    return nullptr;
}

// A list line that says a bonus is nothing ("Defense:          +0"): left out of the cell.
bool zero_bonus(std::string_view line) { return line.ends_with(" +0") || line.ends_with(" -0"); }

void write_list_line(OutputWriter& out, const ViewLine& line) {
    out.text("<li");
    write_code_title(out, line.codes);
    out.text(">");
    out.text(line.value);
    out.text("</li>");
}

// The building state a city's building line is in ("state" among its codes): Built is state 1.
constexpr std::int64_t BUILT_STATE = 1;
bool is_built(const ViewLine& line) {
    return std::any_of(line.codes.begin(), line.codes.end(), [](const FieldCode& code) {
        return code.name == "state" && code.value == BUILT_STATE;
    });
}

// "Built 12 of 33", the built buildings beneath in their order, then the others folded.
void write_buildings(OutputWriter& out, std::span<const ViewLine> lines) {
    std::vector<bool> built_lines(lines.size());  // each line looked at once
    std::size_t built = 0;
    for (std::size_t k = 0; k < lines.size(); ++k) {
        built_lines[k] = is_built(lines[k]);
        if (built_lines[k]) ++built;
    }
    out.text("<p class=\"built\">");
    out.text(BUILT_START);
    out.number(number_of(built));
    out.text(BUILT_OF);
    out.number(number_of(lines.size()));
    out.text("</p><ul>");
    for (std::size_t k = 0; k < lines.size(); ++k)
        if (built_lines[k]) write_list_line(out, lines[k]);
    out.text("</ul>");
    if (built == lines.size()) return;
    out.text("<details><summary>");
    out.text(NOT_BUILT_START);
    out.number(number_of(lines.size() - built));
    out.text("</summary><ul>");
    for (std::size_t k = 0; k < lines.size(); ++k)
        if (!built_lines[k]) write_list_line(out, lines[k]);
    out.text("</ul></details>");
}

void write_cell(OutputWriter& out, GameTable section, const ViewField* field, const GameTables& tables,
                std::size_t index) {
    if (field == nullptr) {
        out.text("<td></td>");
        return;
    }
    out.text("<td");
    if (const SortKey* key = sort_key(section, field->caption)) {
        out.text(" data-key=\"");
        out.number(key->key(tables, index));
        out.text("\"");
    }
    write_code_title(out, field->codes);
    out.text(">");
    out.text(field->value);  // markup already
    const std::span<const ViewLine> lines = field->lines;
    if (!lines.empty() && lines.front().list == BUILDINGS_LIST) {
        write_buildings(out, lines);
    } else if (!lines.empty()) {
        const bool folded = is_long_list(*field);
        if (folded) {
            out.text("<details><summary>");
            out.text(SHOW_ALL);
            out.number(number_of(lines.size()));
            out.text("</summary>");
        }
        out.text("<ul>");
        for (const ViewLine& line : lines)
            if (!zero_bonus(line.value)) write_list_line(out, line);
        out.text("</ul>");
        if (folded) out.text("</details>");
    }
    out.text("</td>");
}

// Whether two captions are the same. A caption is the description's own text, so the same caption
// is most often the same bytes in memory, which is looked at before the bytes themselves.
bool same_caption(std::string_view a, std::string_view b) {
    return (a.data() == b.data() && a.size() == b.size()) || a == b;
}

// Each field of a record in the column of its caption; nullptr where the record has none.
void place_fields(std::vector<const ViewField*>& cells, std::span<const ViewField> fields,
                  const std::vector<std::string_view>& captions) {
    cells.assign(captions.size(), nullptr);
    std::size_t column = 0;
    for (const ViewField& field : fields) {
        while (column < captions.size() && !same_caption(captions[column], field.caption)) ++column;
        if (column == captions.size()) return;
        cells[column++] = &field;
    }
}

// A column for every caption some record's description writes, in the descriptions' order: each
// caption a record has that no column has yet goes right after the column of the caption before
// it in that record.
void add_columns(std::vector<std::string_view>& columns, const std::vector<std::string_view>& captions) {
    std::size_t after = 0;
    for (const std::string_view caption : captions) {
        std::size_t column = after;
        while (column < columns.size() && !same_caption(columns[column], caption)) ++column;
        if (column == columns.size()) {
            column = 0;
            while (column < after && !same_caption(columns[column], caption)) ++column;
            if (column == after)
                columns.insert(columns.begin() + static_cast<std::ptrdiff_t>(after), caption);
        }
        after = column + 1;
    }
}

// A caption without its colon, for a column's heading.
std::string_view heading_of(std::string_view caption) {
    if (!caption.empty() && caption.back() == ':') caption.remove_suffix(1);
    return caption;
}
}  // namespace

void write_record_table(OutputWriter& out, GameTable section, const GameTables& tables,
                        const RecordView& view) {
    const std::string_view table = section_name(section);

    // The records in use with their owners, and the columns their fields fill.
    const std::size_t records = view.records();
    std::vector<RowOwner> owners;
    std::vector<std::string_view> captions, record_fields;
    for (std::size_t r = 0; r < records; ++r) {
        owners.push_back(record_kind(section).owner(tables, view.record_index(r)));
        record_fields.clear();
        for (const ViewField& field : view.record_fields(r)) record_fields.push_back(field.caption);
        add_columns(captions, record_fields);
    }
    std::vector<const ViewField*> cells;

    out.text("<section class=\"records\" id=\"");
    out.text(table);
    out.text("\">\n<div class=\"section-head\"><h2>");
    out.text(section_title(section));
    out.text(" <span class=\"count\">");
    out.number(number_of(records));
    out.text("</span></h2>");
    if (records == 0) {
        out.text("</div>\n<p class=\"empty\">");
        out.text(NO_RECORDS);
        out.text("</p>\n</section>\n");
        return;
    }
    write_owner_filter(out, table, owners, tables);
    out.text("</div>\n<div class=\"table-wrap\"><table class=\"sortable\" id=\"");
    out.text(table);
    out.text("-table\"><thead><tr><th scope=\"col\"><button type=\"button\">");
    out.text(INDEX_HEADING);
    out.text("</button></th>");
    for (std::size_t column = 0; column < captions.size(); ++column) {
        out.text("<th scope=\"col\"><button type=\"button\">");
        write_markup_text(out, heading_of(captions[column]));
        out.text("</button></th>");
    }
    out.text("</tr></thead>\n<tbody>\n");

    for (std::size_t r = 0; r < records; ++r) {
        const std::size_t index = view.record_index(r);
        place_fields(cells, view.record_fields(r), captions);
        out.text("<tr id=\"");
        out.text(table);
        out.text("-");
        out.number(number_of(index));
        out.text("\" data-owner=\"");
        write_owner_value(out, owners[r]);
        out.text("\"");
        if (const OwnerColors* colors = row_colors(section, index, owners[r], tables)) {
            out.text(" class=\"");
            out.text(colors->class_name);
            out.text("\"");
        }
        write_row_bytes(out, section, index, tables);
        // The index shows the record's bytes.
        out.text(
            "><td class=\"index\"><button type=\"button\" class=\"show-bytes\" title=\"Show the bytes of ");
        out.text(table);
        out.text("[");
        out.number(number_of(index));
        out.text("]\">");
        out.number(number_of(index));
        out.text("</button></td>");
        for (const ViewField* cell : cells) write_cell(out, section, cell, tables, index);
        out.text("</tr>\n");
    }
    out.text("</tbody></table></div>\n</section>\n");
}
