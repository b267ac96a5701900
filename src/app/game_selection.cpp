// Choosing the game to dump: from the first argument or from a one-key prompt.
#include "app/game_selection.hpp"

#include <algorithm>
#include <string>

#include "app/dump_run.hpp"
#include "platform/console.hpp"
#include "platform/keyboard.hpp"

namespace {
constexpr std::string_view BANNER = "\n Quillmark 1.0, Copyright (C) 2026 the Quillmark authors\n";
constexpr std::string_view PROMPT = " Which game should have its contents dumped (1-9, 0 to exit)? ";
constexpr std::string_view USAGE = "\n Usage: qmark <Any number from 1 to 9>\n";

constexpr int EXIT_DONE = 0;
constexpr int EXIT_NO_INPUT = 1;
constexpr int EXIT_USAGE = 2;

constexpr std::string_view WHITE_SPACE = " \t\n\v\f\r";

bool is_digit(char c) { return c >= '0' && c <= '9'; }

// What the prompt settled: a game number 1..9, 0 for the key 0, or nothing at end of input.
std::optional<std::uint16_t> game_number_from_keyboard() {
    // The keyboard is set up before the prompt shows, so no key typed after it is echoed.
    KeyboardSession keyboard;
    console_write(PROMPT);
    for (;;) {
        const Key key = keyboard.read_key();
        if (key.kind == KeyKind::end_of_input) return std::nullopt;
        if (key.kind == KeyKind::character && is_digit(key.character)) {
            console_write(std::string_view(&key.character, 1));
            return static_cast<std::uint16_t>(key.character - '0');
        }
    }
}
}  // namespace

std::optional<std::uint16_t> game_number_from_argument(std::string_view argument) {
    const std::size_t start = argument.find_first_not_of(WHITE_SPACE);
    argument.remove_prefix(start == std::string_view::npos ? argument.size() : start);
    bool negative = false;
    if (!argument.empty() && (argument.front() == '+' || argument.front() == '-')) {
        negative = argument.front() == '-';
        argument.remove_prefix(1);
    }
    std::size_t digits = 0;
    while (digits < argument.size() && is_digit(argument[digits])) ++digits;
    std::string_view number = argument.substr(0, digits);
    // The value is 1..9 exactly when one non-zero digit is left once leading zeros are gone.
    number.remove_prefix(std::min(number.find_first_not_of('0'), number.size()));
    if (negative || number.size() != 1) return std::nullopt;
    return static_cast<std::uint16_t>(number.front() - '0');
}

int qmark_main(int argc, const char* const* argv) {
    console_write(BANNER);
    if (argc < 2) {
        const auto chosen = game_number_from_keyboard();
        if (!chosen) return EXIT_NO_INPUT;
        if (*chosen == 0) return EXIT_DONE;
        return dump_game(*chosen);
    }
    const auto chosen = game_number_from_argument(argv[1]);
    if (!chosen) {
        console_write(USAGE);
        return EXIT_USAGE;
    }
    return dump_game(*chosen);
}
