// Single keys from standard input on Windows.
#include "platform/keyboard.hpp"

#define WIN32_LEAN_AND_MEAN
#include <fcntl.h>
#include <io.h>
#include <windows.h>

#include "platform/console.hpp"
#include "platform/key_decoder.hpp"

namespace {
constexpr int STDIN_DESCRIPTOR = 0;
constexpr DWORD ALT_PRESSED = LEFT_ALT_PRESSED | RIGHT_ALT_PRESSED;
constexpr DWORD CTRL_PRESSED = LEFT_CTRL_PRESSED | RIGHT_CTRL_PRESSED;
constexpr char ESCAPE = 0x1B;

bool is_console(HANDLE input) {
    DWORD mode = 0;
    return ::GetConsoleMode(input, &mode) != 0;
}

// Console input arrives as events, not bytes: nothing is echoed and nothing waits for Enter
// unless the console is read as a stream, so its mode is left as it is. Ctrl-C is still
// handled by the console and ends the program.
Key read_console_key(HANDLE input) {
    for (;;) {
        INPUT_RECORD event{};
        DWORD count = 0;
        if (::ReadConsoleInputA(input, &event, 1, &count) == 0) return {KeyKind::end_of_input, 0};
        if (count != 1 || event.EventType != KEY_EVENT || !event.Event.KeyEvent.bKeyDown) continue;
        const KEY_EVENT_RECORD& key = event.Event.KeyEvent;
        const char character = key.uChar.AsciiChar;
        // A key with no character (an arrow, a function key, Shift alone), Escape, and a key
        // pressed with Alt are ignored, as their escape sequences are on a terminal. AltGr
        // reports Ctrl and Alt together and gives ordinary characters.
        const bool with_alt =
            (key.dwControlKeyState & ALT_PRESSED) != 0 && (key.dwControlKeyState & CTRL_PRESSED) == 0;
        if (character == 0 || character == ESCAPE || with_alt) return {KeyKind::ignored, 0};
        return {KeyKind::character, character};
    }
}

// What one key of redirected input leaves for the next; a session begins afresh.
KeyDecoder decoder;

int read_byte() {
    unsigned char byte;
    return ::_read(STDIN_DESCRIPTOR, &byte, 1) == 1 ? byte : BYTE_END;
}
}  // namespace

// A console's settings are not changed, so there is nothing to restore. Input that is not a
// console is read in binary mode, so its bytes reach the decoder as they are, CR and Ctrl-Z too.
KeyboardSession::KeyboardSession() {
    decoder = KeyDecoder{};
    if (!is_console(::GetStdHandle(STD_INPUT_HANDLE))) ::_setmode(STDIN_DESCRIPTOR, _O_BINARY);
}

KeyboardSession::~KeyboardSession() = default;

Key KeyboardSession::read_key() {
    console_flush();
    const HANDLE input = ::GetStdHandle(STD_INPUT_HANDLE);
    if (is_console(input)) return read_console_key(input);
    // Nothing follows an escape late from a file or a pipe: it is read as it comes.
    return decode_key(decoder, [](ByteWait) { return read_byte(); });
}
