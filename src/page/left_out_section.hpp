// What the page cannot show as it is: a banner when the file is not a saved game's length, and
// the records a load left out although they hold something, as `quillmark check` lists them.
#pragma once

// Private to page, a piece of the page: other modules call page.hpp.
#if !defined(QMARK_MODULE_PAGE) && !defined(QMARK_TESTS)
#error "page/left_out_section.hpp is private to its module"
#endif

#include <cstddef>
#include <cstdint>

#include "output/output_writer.hpp"
#include "savegame/game_tables.hpp"

// A <p class="file-warning"> when a file of `file_bytes` bytes is too short or too long, in the
// words of `check`; nothing otherwise.
void write_file_warning(OutputWriter& out, std::uint64_t file_bytes);

// The section id="left-out": a row for each record left out (table, index, offset, the
// condition that failed), folded away when there are many.
void write_left_out_section(OutputWriter& out, const GameTables& tables);

// How many records the section lists, for the page's links.
std::size_t left_out_count(const GameTables& tables);
