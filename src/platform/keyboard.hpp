// Reading single keys from standard input, without echo and without waiting for Enter.
#pragma once

enum class KeyKind {
    character,     // an ordinary key: its byte is in Key::character
    ignored,       // a key with no character of its own: an escape sequence, a function key
    end_of_input,  // no more keys will come: end of file or a read error
};

struct Key {
    KeyKind kind;
    char character;

    bool operator==(const Key&) const = default;
};

// While it lives, a terminal on standard input has echo and line buffering off: the keyboard
// mode. The terminal's own settings are back whenever the program lets go of it: when the
// session ends, when a signal ends the program (SIGINT, SIGTERM, SIGHUP, SIGQUIT, SIGPIPE), and
// while a job-control signal has it stopped (SIGTSTP, SIGTTIN, SIGTTOU); the keyboard mode is
// set again when it continues in the foreground. A signal ignored at start stays ignored.
// When standard input is not a terminal, keys are read byte by byte under the same rules.
class KeyboardSession {
public:
    KeyboardSession();
    ~KeyboardSession();
    KeyboardSession(const KeyboardSession&) = delete;
    KeyboardSession& operator=(const KeyboardSession&) = delete;

    Key read_key();
};
