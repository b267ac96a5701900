// quillmark serve's web server: the slots of a game folder, their pages, JSON and changes, read
// only, on loopback unless told otherwise, each open page told of a change as it happens.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct ServeSettings {
    std::string game_folder;
    std::string archive;              // the folder versions are kept in; empty for none
    std::vector<std::string> listen;  // numeric addresses to listen on; empty: 127.0.0.1 and ::1
    std::uint16_t port = 0;           // 0: one the system picks
    int settle_ms = 2000;             // how long a save shorter than a saved game stays unchanged to be taken
};

enum class ServeOutcome {
    stopped,           // served until SIGINT or SIGTERM
    bad_address,       // a --listen address that is no numeric IP address (said on standard error)
    could_not_listen,  // no address could be listened on (said on standard error)
};

// Says on standard error where to open, then serves until SIGINT or SIGTERM.
ServeOutcome serve_game_folder(const ServeSettings& settings);
