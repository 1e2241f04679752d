/*
 * Turns chat text into a verdict without carrying anything out. The text is split into words, the
 * first picks the command, and number words go through a strict reader that reports overflow
 * instead of wrapping. Game mode names and numbers are checked against the static data.
 */
#include "entities/ChatCommand.h"

#include <limits>

#include "platform/util/Text.h"
#include "world/StaticLoad.h"

namespace stratum {

std::vector<std::string> ChatCommand::words(std::string_view command) { return split_text(command, ' '); }

ChatCommand::WholeNumber ChatCommand::read_whole_number(std::string_view word) {
    WholeNumber out;
    bool negative = false;
    if (!word.empty() && (word.front() == '-' || word.front() == '+')) {
        negative = word.front() == '-';
        word.remove_prefix(1);
    }
    // A lone sign leaves nothing behind it and is no number.
    if (word.empty()) return out;
    // Accumulated as a negative number, whose range is the larger one.
    constexpr std::int64_t lowest = std::numeric_limits<std::int64_t>::min();
    std::int64_t value = 0;
    for (const char c : word) {
        if (c < '0' || c > '9') return out;
        const int digit = c - '0';
        // Tests whether the next step would pass the lowest value. With -922337203685477580 so
        // far, digit 8 still fits and 9 does not. The loop goes on after an overflow, so a later
        // letter still makes the word no number.
        if (!out.is_too_large && (value < (lowest + digit) / 10)) out.is_too_large = true;
        if (!out.is_too_large) value = value * 10 - digit;
    }
    out.is_number = true;
    if (out.is_too_large) return out;
    // 9223372036854775808 fits only with a minus sign; negating it here would overflow.
    if (!negative && value == lowest) {
        out.is_too_large = true;
        return out;
    }
    out.value = negative ? value : -value;
    return out;
}

ChatCommand::Verdict ChatCommand::judge(std::string_view command) {
    using A = Verdict::Action;
    const std::vector<std::string> w = words(command);
    Verdict v;
    v.command_word = w.front();
    if (v.command_word == "/help") {
        v.action = A::help;
    } else if (v.command_word == "/tp") {
        // Usage is the answer unless the words fit below, so "/tp 5" or "/tp a b" keeps it.
        v.action = A::usage;
        if (w.size() == 3) {
            const WholeNumber x = read_whole_number(w[1]);
            const WholeNumber y = read_whole_number(w[2]);
            if (x.is_number && y.is_number) {
                const auto out_of_range = [](const WholeNumber& n) {
                    // The overflow flag has to be asked as well, because such a number keeps the
                    // value 0 and would pass the range test. 199999 is allowed, 200000 is not.
                    return n.is_too_large || n.value >= TELEPORT_RANGE || n.value <= -TELEPORT_RANGE;
                };
                v.action = out_of_range(x) || out_of_range(y) ? A::range_limit : A::teleport;
                v.x = x.value;
                v.y = y.value;
            }
        }
    } else if (v.command_word == "/gamemode") {
        v.closes_chat = true;
        v.action = A::usage;
        // A trailing blank gives an empty second word, which also gets the usage line.
        if (w.size() == 2 && !w[1].empty()) {
            v.word = w[1];
            const WholeNumber n = read_whole_number(w[1]);
            const StaticLoad& sl = static_load();
            if (n.is_number) {
                // An overflowing number must not be looked up by its value 0; the empty name goes
                // to the validity check instead.
                v.mode = n.is_too_large ? std::string() : sl.get_gamemode_from_sort(n.value);
            } else if (sl.get_is_valid_gamemode(w[1])) {
                v.mode = w[1];
            }
            v.action = sl.get_is_valid_gamemode(v.mode) ? A::set_gamemode : A::not_valid_mode;
        }
    } else {
        v.action = A::unknown;
    }
    return v;
}

std::string ChatCommand::capped_message(std::string_view message) {
    return truncate_codepoints(message, MAX_MESSAGE_CODEPOINTS);
}

bool ChatCommand::is_bare_command_word(std::string_view command, const Value& commands) {
    // The whole text is the key, so a command followed by arguments does not match.
    return commands.is_object() && commands.contains(std::string(command));
}

}  // namespace stratum
