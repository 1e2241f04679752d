/*
 * Handles a start from the command line. parse_arguments turns the flags into Options, whose
 * world, seed and world_type are the kind of values create_world_if_missing takes to make the
 * world's folder when there is none. touch_emulation settles the one choice that an environment
 * variable can also make. The world's path is built from data_dir() at the time of the call, so
 * the data folder must be settled before a world is created.
 */
#include "game/DeveloperStart.h"

#include <algorithm>
#include <cctype>

#include "platform/io/ConfigFile.h"
#include "platform/io/Files.h"
#include "platform/util/Text.h"
#include "world/ProgramFlags.h"
#include "world/StaticLoad.h"

namespace stratum {

namespace {

// Accepts digits with an optional leading minus, so "007" and "-5" pass while "+5", " 5" and an
// empty text do not. A lone "-" fails too: the sign is skipped only when something follows it. The
// limit of 19 characters counts the sign.
bool is_whole_number(const std::string& text) {
    std::size_t i = text.size() > 1 && text[0] == '-' ? 1 : 0;
    if (i == text.size() || text.size() > 19) return false;
    for (; i < text.size(); ++i)
        if (!std::isdigit(static_cast<unsigned char>(text[i]))) return false;
    return true;
}

}  // namespace

// The text is kept by hand: a flag, range or default changed in parse_arguments or Options has to
// be changed here as well.
const char* DeveloperStart::usage() {
    return "usage: stratum [--world NAME] [--data-dir DIR] [--seed TEXT] [--type default|flat] [--tick T]\n"
           "              [--hunger N] [--give NAME[:N]]... [--allow-cheat] [--chat LINE]... [--touch-emulation]\n"
           "              [--help] [--version]\n"
           "Starts at the main menu; with --world it enters the world NAME at once, creating it\n"
           "when it does not exist.\n"
           "  --world NAME       the world's folder name under <data folder>/worlds\n"
           "  --data-dir DIR     the data folder (default $STRATUM_DATA_DIR, else ~/.local/share/stratum)\n"
           "  --seed TEXT        the seed of a new world: a whole number is the seed, other text gives\n"
           "                     a seed derived from it; without it the seed is random (always printed)\n"
           "  --type default|flat  the terrain of a new world\n"
           "  --tick T           the time of day once in, 0 to 23999 (12000 is noon)\n"
           "  --allow-cheat      every player may use commands in this run\n"
           "  --chat LINE        a chat line or command of the local player, one a second once in\n"
           "  --hunger N         the local player's hunger once in, 0 to 20 (a test of starving)\n"
           "  --give NAME[:N]    puts N of an item (default 1; a tool comes new) in the first empty slot once in\n"
           "  --touch-emulation  the mouse acts as a finger: the left button touches, dragging slides\n"
           "                     (also with STRATUM_TOUCH_EMULATION=1; --no-touch-emulation turns it off)\n"
           "  --help             this text\n"
           "  --version          the version\n"
           "Closing the window, Ctrl+C, SIGTERM and SIGHUP save the world and end the game.\n";
}

bool DeveloperStart::touch_emulation(const Options& options, const char* variable_value) {
    // The option has three states. --no-touch-emulation stores false, which is still a given value
    // and so wins over a variable set to "1".
    if (options.touch_emulation) return *options.touch_emulation;
    if (!variable_value) return false;
    std::string v(variable_value);
    std::transform(v.begin(), v.end(), v.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return v == "1" || v == "on" || v == "yes" || v == "true";
}

DeveloperStart::Options DeveloperStart::parse_arguments(const std::vector<std::string>& args) {
    Options out;
    // Returns a copy of what was read so far with the reason added, so fields from earlier flags
    // may be filled in a failed result. Look at ok before using them.
    auto fail = [&](std::string why) {
        out.ok = false;
        out.error = std::move(why);
        return out;
    };
    // Flags are read from left to right. A repeated flag replaces its earlier value, except --chat
    // and --give, which add to their lists in the order given.
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& flag = args[i];
        if (flag == "--help" || flag == "--version") {
            (flag == "--help" ? out.help : out.version) = true;
            continue;
        }
        if (flag == "--allow-cheat") {
            out.allow_cheat = true;
            continue;
        }
        if (flag == "--touch-emulation" || flag == "--no-touch-emulation") {
            out.touch_emulation = flag == "--touch-emulation";
            continue;
        }
        // Flags that take a value must be listed here and also have a branch below. The last
        // branch is a plain else for --type, so a flag listed without a branch of its own would be
        // read as a terrain type.
        if (flag != "--chat" && flag != "--world" && flag != "--data-dir" && flag != "--seed" && flag != "--type" &&
            flag != "--tick" && flag != "--hunger" &&
            flag != "--give")
            return fail("unknown argument " + flag);
        if (i + 1 >= args.size()) return fail(flag + " needs a value");
        // Steps past the value so that the loop does not read it as a flag. It is taken as it
        // stands, even with leading dashes: "--seed --help" sets the seed to "--help".
        const std::string& value = args[++i];
        if (flag == "--chat") {
            out.chat.push_back(value);
        } else if (flag == "--world") {
            out.world = value;
            out.world_given = true;
        } else if (flag == "--data-dir") {
            std::string error;
            out.data_dir = ProgramFlags::data_dir(value, error);
            if (!out.data_dir) return fail(error);
        } else if (flag == "--seed") {
            out.seed = value;
        } else if (flag == "--tick") {
            // The form is tested first, so read_int sees only whole numbers. "-1" passes that test
            // and is refused by the range.
            if (!is_whole_number(value) || read_int(value) < 0 || read_int(value) >= 24000)
                return fail("--tick is a tick of the day, 0 to 23999");
            out.tick = read_int(value);
        } else if (flag == "--give") {
            // NAME or NAME:AMOUNT; the amount 1 to 64.
            const std::size_t colon = value.find(':');
            // Cuts at the first colon. "stone:5" gives "stone" and "5", and "stone" alone gets the
            // amount "1". "stone:" leaves an empty amount and "a:b:3" leaves "b:3", and both are
            // refused as not whole numbers.
            const std::string name = value.substr(0, colon);
            const std::string amount = colon == std::string::npos ? "1" : value.substr(colon + 1);
            if (name.empty() || !is_whole_number(amount) || read_int(amount) < 1 || read_int(amount) > 64)
                return fail("--give is NAME or NAME:AMOUNT, the amount 1 to 64");
            out.give.emplace_back(name, read_int(amount));
        } else if (flag == "--hunger") {
            if (!is_whole_number(value) || read_int(value) < 0 || read_int(value) > 20)
                return fail("--hunger is a hunger of 0 to 20");
            out.hunger = read_int(value);
        } else {
            if (value != "default" && value != "flat") return fail("--type is default or flat");
            out.world_type = value;
            // Tells an explicit "--type default" from the same value left standing by default.
            out.type_given = true;
        }
    }
    // Checked after the loop, so it covers the default name too, and of several --world flags only
    // the last one counts.
    if (!is_safe_file_name(out.world)) return fail("the world name cannot be a folder name");
    return out;
}

DeveloperStart::Creation DeveloperStart::create_world_if_missing(const std::string& name,
                                                                 const std::optional<std::string>& seed,
                                                                 const std::string& world_type) {
    Creation result;
    // The name becomes part of a path below, so it is tested here again for callers that did not
    // come through parse_arguments. This refusal prints nothing.
    if (!is_safe_file_name(name)) return result;
    StaticLoad& sl = static_load();
    const std::string world = data_dir() + "/worlds/" + name;
    // Creation never leaves less than a whole world; an empty shell of an
    // older build is made again.
    sl.world_store().remove_world_shell(world);
    if (dir_exists(world)) {
        // The seed and terrain asked for are not used for a world that exists, and result.seed
        // stays empty, so read seed and seed_source only when existed is false.
        result.ok = result.existed = true;
        return result;
    }
    const WorldSeed chosen = WorldSeed::from_text(seed);
    // The same text is reported and handed to create_world, so the seed shown to the user is the
    // one the world is made from, also when it was picked at random. It stays filled in when
    // creation fails.
    result.seed = chosen.text();
    result.seed_source = chosen.source();
    const WorldCreation made = sl.world_store().create_world(name, chosen.text(), world_type, "survival");
    if (!made.ok) sl.print_console("The world \"" + name + "\" could not be created: " + made.error);
    result.ok = made.ok;
    return result;
}

}  // namespace stratum
