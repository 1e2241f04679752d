#include "game/DeveloperStart.h"

#include <cctype>

#include "platform/io/ConfigFile.h"
#include "platform/io/Files.h"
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
            out.world_given = true;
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
    WorldStore::NewWorld world;
    world.name = name;
    world.seed_text = seed.value_or("");
    world.world_type = world_type;
    // The world list makes worlds the same way; an existing one is entered as it is.
    std::string error;
    switch (static_load().world_store().create_world(world, nullptr, &error)) {
        case WorldStore::CreateResult::created:
        case WorldStore::CreateResult::exists:
            return true;
        case WorldStore::CreateResult::bad_name:
            return false;
        case WorldStore::CreateResult::write_failed:
            break;
    }
    static_load().print_console("The world \"" + name + "\" could not be created: " + error);
    return false;
}

}  // namespace stratum
