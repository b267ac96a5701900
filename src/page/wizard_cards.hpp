// The wizards at a glance: a card for each wizard in use, in its banner colour, with the figures
// a player compares wizards by. Any page in the page style can show it.
#pragma once

// Private to page, a piece of the page: other modules call page.hpp.
#if !defined(QMARK_MODULE_PAGE) && !defined(QMARK_TESTS)
#error "page/wizard_cards.hpp is private to its module"
#endif

#include "output/output_writer.hpp"
#include "savegame/game_tables.hpp"

// The cards as one <div class="wizard-cards">; each card is an <article> with id
// "summary-N" (N the wizard's index) that holds its figures as a <dl>, and links to the
// wizard's row of the Wizards table.
void write_wizard_cards(OutputWriter& out, const GameTables& tables);
