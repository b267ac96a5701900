// Each record's bytes on the page: the row's bytes as the loader read them, and the panel that
// shows them in hexadecimal with the fields marked, drawn from the layout's one table.
#pragma once

// Private to page, its pieces: other modules write a page through page.hpp.
#if !defined(QMARK_MODULE_PAGE) && !defined(QMARK_TESTS)
#error "page/record_bytes.hpp is private to its module"
#endif

#include <cstddef>
#include <string_view>

#include "output/output_writer.hpp"
#include "savegame/game_tables.hpp"

// ` data-hex="..."` for a record's row: two digits a byte, ".." for a byte not read.
void write_row_bytes(OutputWriter& out, GameTable table, std::size_t index, const GameTables& tables);

// The layout as data for the page's script, and the panel the bytes of a row are shown in.
void write_bytes_panel(OutputWriter& out);

extern const std::string_view BYTES_STYLE;
extern const std::string_view BYTES_SCRIPT;
