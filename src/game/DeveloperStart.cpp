#include "game/DeveloperStart.h"

#include <cctype>

#include "platform/io/ConfigFile.h"
#include "platform/io/Files.h"
#include "platform/util/Random.h"
#include "platform/util/Text.h"
#include "world/StaticLoad.h"

namespace stratum {

namespace {

bool is_whole_number(const std::string& text) {
    std::size_t i = text.size() > 1 && text[0] == '-' ? 1 : 0;
    if (i == text.size() || text.size() > 19) return false;
    for (; i < text.size(); ++i)
        if (!std::isdigit(static_cast<unsigned char>(text[i]))) return false;
    return true;
}

}  // namespace

DeveloperStart::Options DeveloperStart::parse_arguments(const std::vector<std::string>& args) {
    Options out;
    auto fail = [&](std::string why) {
        out.ok = false;
        out.error = std::move(why);
        return out;
    };
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& flag = args[i];
        if (flag != "--world" && flag != "--data-dir" && flag != "--seed" && flag != "--type" && flag != "--tick")
            return fail("unknown argument " + flag);
        if (i + 1 >= args.size()) return fail(flag + " needs a value");
        const std::string& value = args[++i];
        if (flag == "--world") {
            out.world = value;
        } else if (flag == "--data-dir") {
            out.data_dir = value;
        } else if (flag == "--seed") {
            out.seed = value;
        } else if (flag == "--tick") {
            if (!is_whole_number(value) || read_int(value) < 0 || read_int(value) >= 24000)
                return fail("--tick is a tick of the day, 0 to 23999");
            out.tick = read_int(value);
        } else {
            if (value != "default" && value != "flat") return fail("--type is default or flat");
            out.world_type = value;
        }
    }
    if (!is_safe_file_name(out.world)) return fail("the world name cannot be a folder name");
    return out;
}

bool DeveloperStart::create_world_if_missing(const std::string& name, const std::optional<std::string>& seed,
                                             const std::string& world_type) {
    if (!is_safe_file_name(name)) return false;
    StaticLoad& sl = static_load();
    const std::string world = data_dir() + "/worlds/" + name;
    // Creation never leaves less than a whole world; an empty shell of an
    // older build is made again.
    sl.world_store().remove_world_shell(world);
    if (dir_exists(world)) return true;
    std::string seed_text;
    if (seed && is_whole_number(*seed)) {
        seed_text = *seed;
    } else {
        seed_text = std::to_string(Random::from_entropy().randi_range(0, 9999999999LL));
    }
    const WorldCreation made = sl.world_store().create_world(name, seed_text, world_type, "survival");
    if (!made.ok) sl.print_console("The world \"" + name + "\" could not be created: " + made.error);
    return made.ok;
}

}  // namespace stratum
