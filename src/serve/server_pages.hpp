// The server's own pages: the nine slots, a slot's live view, what changed in a save, and the
// short texts of its answers. Each page's style sheet and script are in it, fixed texts, so that
// the Content-Security-Policy can name them by their hashes.
#pragma once

// Private to serve, a piece of its server: other modules call http_server.hpp.
#if !defined(QMARK_MODULE_SERVE) && !defined(QMARK_TESTS)
#error "serve/server_pages.hpp is private to its module"
#endif

#include <string>
#include <string_view>

#include "output/output_writer.hpp"
#include "savegame/game_tables.hpp"
#include "serve/game_folder.hpp"

// The versions of the nine slots as the pages compare them: "ID-V1 ID-V2 ... ID-V9", ID being
// the server's start, so that a page open across a restart still sees a change.
std::string slot_versions(const GameFolder& games, std::string_view server_start);

// /: each slot, whether it holds a save, its size and time and its wizards at a glance, linked.
void write_index_page(OutputWriter& out, const GameFolder& games, std::string_view server_start);
// /saves/N: the page of the saved game in a frame that is loaded again, at the same scroll
// place, whenever the save changes.
void write_view_page(OutputWriter& out, const GameFolder& games, std::size_t slot,
                     std::string_view server_start);
// /saves/N/changes: the differences between the version kept before and this one, with a link
// back to the slot's page.
void write_changes_page(OutputWriter& out, const SlotState& slot, const GameTables& before);
// An answer other than 200: the status's title, what went wrong (one sentence or two, for a
// person), and a way back: a link to back_href in back_words.
void write_error_page(OutputWriter& out, std::string_view title, std::string_view text,
                      std::string_view back_href, std::string_view back_words);

// What a page may do besides running its own style sheets and scripts.
inline constexpr std::string_view INDEX_ALLOWED = "connect-src 'self'; img-src data:; frame-ancestors 'none'";
inline constexpr std::string_view VIEW_ALLOWED =
    "connect-src 'self'; frame-src 'self'; img-src data:; frame-ancestors 'none'";
inline constexpr std::string_view SAVED_GAME_PAGE_ALLOWED = "img-src data:; frame-ancestors 'self'";
inline constexpr std::string_view CHANGES_ALLOWED = "img-src data:; frame-ancestors 'none'";
// The history page listens to the event stream, to load itself again when a version is kept.
inline constexpr std::string_view HISTORY_ALLOWED =
    "connect-src 'self'; img-src data:; frame-ancestors 'none'";
// An error page is framed by the slot's live page when its save is gone.
inline constexpr std::string_view ERROR_ALLOWED = "img-src data:; frame-ancestors 'self'";
