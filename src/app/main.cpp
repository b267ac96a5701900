// qmark: dumps one saved game of the nine, SAVE1.GAM to SAVE9.GAM, as a plain-text report.
#include "app/game_selection.hpp"
#include "platform/console.hpp"

int main(int argc, char** argv) {
    const int status = qmark_main(argc, argv);
    console_flush_at_end();
    return status;
}
