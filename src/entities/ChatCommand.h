#pragma once
// What a chat command asks for, judged from its text alone: the command word,
// its words, and the verdict that the player then carries out; and the length
// every peer cuts a chat line to.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/io/Value.h"

namespace stratum {

class ChatCommand {
public:
    // "/tp" takes coordinates strictly inside this bound.
    static constexpr std::int64_t TELEPORT_RANGE = 200000;
    // Longer chat lines are cut to this many code points.
    static constexpr std::size_t MAX_MESSAGE_CODEPOINTS = 256;

    // The text split at every single blank ("a  b" gives "a", "", "b").
    static std::vector<std::string> words(std::string_view command);

    // A whole number: digits with one optional leading sign and nothing else.
    struct WholeNumber {
        bool is_number = false;
        // Too many digits for an integer: a range error, never a wrapped value.
        bool is_too_large = false;
        std::int64_t value = 0;
    };
    static WholeNumber read_whole_number(std::string_view word);

    struct Verdict {
        enum class Action {
            help,            // list the commands
            teleport,        // to (x, y), y counting upward
            set_gamemode,    // to `mode`
            usage,           // the usage line of `command_word`
            range_limit,     // a "/tp" coordinate out of range
            not_valid_mode,  // `word` names no game mode
            unknown,
        };
        Action action = Action::unknown;
        std::string command_word;
        std::int64_t x = 0, y = 0;
        std::string mode;
        std::string word;
        // "/gamemode" closes the commander's chat in any form.
        bool closes_chat = false;
    };
    static Verdict judge(std::string_view command);

    // The chat line as every peer shows it: at most MAX_MESSAGE_CODEPOINTS.
    static std::string capped_message(std::string_view message);
    // Whether the text is a command word of the table alone.
    static bool is_bare_command_word(std::string_view command, const Value& commands);
};

}  // namespace stratum
