#include "world/StaticLoad.h"

#include <iostream>
#include <utility>

#include "platform/image/Png.h"
#include "platform/io/ConfigFile.h"
#include "platform/io/Files.h"
#include "platform/util/Text.h"

namespace stratum {

namespace {

// The default skin keeps one file name in every folder that holds one.
constexpr const char* kDefaultSkinFile = "default_skin.png";

std::map<std::string, Rgba> make_colors() {
    return {
        {"red", {255, 0, 0, 255}},
        {"yellow", {255, 255, 0, 255}},
        {"blue", {0, 0, 255, 255}},
        {"green", {0, 255, 0, 255}},
        {"crimson", {220, 20, 60, 255}},
        {"violet", {238, 130, 238, 255}},
        {"pink", {255, 192, 203, 255}},
        {"gold", {255, 215, 0, 255}},
        {"light_sky_blue", {135, 206, 250, 255}},
        {"deep_sky_blue", {0, 191, 255, 255}},
        {"cornflower_blue", {100, 149, 237, 255}},
        {"chartreuse", {127, 255, 0, 255}},
    };
}

// One value of a section made whole: reals cut toward zero, texts read the
// game's way, anything else 0.
Value to_whole(const Value& v) {
    if (v.is_number_integer() || v.is_number_unsigned()) return Value(value_int(v));
    if (v.is_number_float()) return Value(to_int64_saturated(v.get<double>()));
    if (v.is_string()) return Value(read_int(v.get_ref<const std::string&>()));
    if (v.is_boolean()) return Value(v.get<bool>() ? 1 : 0);
    return Value(0);
}

void make_section_whole(Value& section) {
    if (section.is_object()) {
        for (auto& [key, val] : section.items()) val = to_whole(val);
    } else if (section.is_array()) {
        for (auto& val : section) val = to_whole(val);
    }
}

// A section of a loaded file, or the empty value of the table's kind when the
// file or the section is missing or holds another kind.
Value section_or_empty(const std::optional<Value>& file, const std::string& name, const Value& empty) {
    if (!file) return empty;
    auto it = file->find(name);
    if (it == file->end()) return empty;
    if (empty.is_object() && !it->is_object()) return empty;
    if (empty.is_array() && !it->is_array()) return empty;
    return *it;
}

}  // namespace

StaticLoad::StaticLoad() : CONFIG_PASSWORD(config_password()), colors(make_colors()),
      console_sink_([this](const std::string& line) { print_console(line); }) {
    notice_sink_ = &console_sink_;
    console = [](const std::string& line) { std::cout << line << std::endl; };
    port_probe = [](std::int64_t port) { return udp_port_bindable(port); };
    default_skin_path = asset_path(std::string("Textures/Skins/") + kDefaultSkinFile);
}

StaticLoad& StaticLoad::instance() {
    static StaticLoad the_one;
    return the_one;
}

std::optional<Rgba> StaticLoad::get_color(const std::string& word) const {
    auto it = colors.find(word);
    if (it == colors.end()) return std::nullopt;
    return it->second;
}

void StaticLoad::print_console(const std::string& line) const {
    if (console) console(line);
}

const std::vector<std::string>& StaticLoad::game_table_names() {
    static const std::vector<std::string> names = {
        "default_item_bar_names", "default_item_bar_amounts", "transparent_block_names", "step_types",
        "dig_types", "block_destroy_times", "block_name_alternatives", "tab_panels",
        "light_colors", "untouchable_blocks", "block_types", "item_model_types",
        "dropped_items", "entity_dropped_loots", "undead_mob_list", "common_mob_list",
        "item_max_amounts", "tools_efficiency", "tools_type", "food_dict",
        "spawn_egg_colors", "special_block_destroy_time", "achievement_progress_dict", "achievement_icon_dict",
        "commands", "clinging_block_dict", "special_place_dict", "moon_phase_dict"};
    return names;
}

std::optional<Value> StaticLoad::load_json_file(const std::string& file_path,
                                                const std::map<std::string, std::string>& data_type_dict) {
    if (!file_exists(file_path)) {
        print_console("文件未找到");
        return std::nullopt;
    }
    std::optional<Value> doc = read_json_file(file_path);
    if (!doc || !doc->is_object()) {
        print_console("读取出错");
        return std::nullopt;
    }
    const bool all = data_type_dict.count("all") != 0;
    for (auto& [name, section] : doc->items()) {
        auto it = data_type_dict.find(name);
        if (all || (it != data_type_dict.end() && it->second == "int")) make_section_whole(section);
    }
    return doc;
}

void StaticLoad::load_data_tables(const std::string& data_folder) {
    const std::string dir = data_folder.empty() ? std::string(".") : data_folder;
    // Step 2: the id tables, every value whole.
    auto ids = load_json_file(dir + "/block_id.json", {{"all", "int"}});
    block_ids_initial = section_or_empty(ids, "initial", Value::object());
    block_ids_0_1 = section_or_empty(ids, "0.1.x", Value::object());
    block_ids_0_2 = section_or_empty(ids, "0.2.x", Value::object());

    // Step 3: option and world defaults; the world's stamp is now.
    auto opts = load_json_file(dir + "/options.json");
    options = section_or_empty(opts, "options", Value::object());
    world_level_infos = section_or_empty(opts, "world_level_infos", Value::object());
    world_level_infos["last_modified"] = get_last_modified_string();

    // Step 4: recipes.
    auto recipes = load_json_file(dir + "/recipe.json");
    crafting_recipe_dict = section_or_empty(recipes, "crafting_recipe_dict", Value::object());

    // Step 5: the game rules.
    auto rules = load_json_file(dir + "/game.json", {{"default_item_bar_amounts", "int"},
                                                     {"item_model_types", "int"},
                                                     {"item_max_amounts", "int"}});
    Value moon_phases = section_or_empty(rules, "moon_phase_dict", Value::object());
    default_item_bar_names = section_or_empty(rules, "default_item_bar_names", Value::array());
    default_item_bar_amounts = section_or_empty(rules, "default_item_bar_amounts", Value::array());
    transparent_block_names = section_or_empty(rules, "transparent_block_names", Value::array());
    step_types = section_or_empty(rules, "step_types", Value::object());
    dig_types = section_or_empty(rules, "dig_types", Value::object());
    block_destroy_times = section_or_empty(rules, "block_destroy_times", Value::object());
    block_name_alternatives = section_or_empty(rules, "block_name_alternatives", Value::array());
    tab_panels = section_or_empty(rules, "tab_panels", Value::object());
    light_colors = section_or_empty(rules, "light_colors", Value::object());
    untouchable_blocks = section_or_empty(rules, "untouchable_blocks", Value::array());
    block_types = section_or_empty(rules, "block_types", Value::object());
    item_model_types = section_or_empty(rules, "item_model_types", Value::object());
    dropped_items = section_or_empty(rules, "dropped_items", Value::object());
    entity_dropped_loots = section_or_empty(rules, "entity_dropped_loots", Value::object());
    undead_mob_list = section_or_empty(rules, "undead_mob_list", Value::array());
    common_mob_list = section_or_empty(rules, "common_mob_list", Value::array());
    item_max_amounts = section_or_empty(rules, "item_max_amounts", Value::object());
    tools_efficiency = section_or_empty(rules, "tools_efficiency", Value::object());
    tools_type = section_or_empty(rules, "tools_type", Value::object());
    food_dict = section_or_empty(rules, "food_dict", Value::object());
    spawn_egg_colors = section_or_empty(rules, "spawn_egg_colors", Value::object());
    special_block_destroy_time = section_or_empty(rules, "special_block_destroy_time", Value::object());
    achievement_progress_dict = section_or_empty(rules, "achievement_progress_dict", Value::object());
    achievement_icon_dict = section_or_empty(rules, "achievement_icon_dict", Value::object());
    commands = section_or_empty(rules, "commands", Value::object());
    clinging_block_dict = section_or_empty(rules, "clinging_block_dict", Value::object());
    special_place_dict = section_or_empty(rules, "special_place_dict", Value::object());

    // Step 6: the moon sheet positions.
    moon_phase_dict.clear();
    for (const auto& [key, text] : moon_phases.items()) {
        if (!text.is_string()) continue;
        const auto parts = split_text(text.get<std::string>(), '-');
        if (parts.size() != 3) continue;
        MoonPhase phase;
        phase.x = 12 + 32 * read_int(parts[0]);
        phase.y = 12 + 32 * read_int(parts[1]);
        phase.brightness = value_real(parse_json(parts[2]).value_or(Value()), 1.0);
        moon_phase_dict[read_int(key)] = phase;
    }

    // Step 8: the current ids.
    block_ids = block_ids_0_2;
    rebuild_indexes();
}

void StaticLoad::rebuild_indexes() {
    id_by_name_.clear();
    name_by_small_id_.assign(4096, std::string());
    name_by_large_id_.clear();
    if (block_ids.is_object()) {
        for (const auto& [name, id_value] : block_ids.items()) {
            const std::int64_t id = value_int(id_value);
            id_by_name_.emplace(name, id);
            // The first name in table order keeps the id.
            if (id >= 0 && id < static_cast<std::int64_t>(name_by_small_id_.size())) {
                auto& slot = name_by_small_id_[static_cast<std::size_t>(id)];
                if (slot.empty()) slot = name;
            } else {
                name_by_large_id_.emplace(id, name);
            }
        }
    }

    transparent_block_ids.clear();
    transparent_ids_.clear();
    if (transparent_block_names.is_array()) {
        for (const auto& name : transparent_block_names) {
            const std::int64_t id = name.is_string() ? get_block_id_by_name(name.get<std::string>()) : 0;
            transparent_block_ids.push_back(id);
            transparent_ids_.insert(id);
        }
    }

    untouchable_names_.clear();
    if (untouchable_blocks.is_array())
        for (const auto& name : untouchable_blocks)
            if (name.is_string()) untouchable_names_.insert(name.get<std::string>());

    default_achievement_progress_dict = Value::object();
    if (achievement_progress_dict.is_object()) {
        for (const auto& [name, keys] : achievement_progress_dict.items()) {
            Value progress = Value::object();
            if (keys.is_array())
                for (const auto& k : keys)
                    if (k.is_string()) progress[k.get<std::string>()] = false;
            default_achievement_progress_dict[name] = progress;
        }
    }
}

void StaticLoad::load_pictures_and_templates() {
    missing_images.clear();
    auto gui = [this](const std::string& file) {
        std::string path = asset_path("Textures/GUI/" + file);
        if (!file_exists(path)) missing_images.push_back(path);
        return path;
    };
    empty_heart_texture = gui("empty_heart.png");
    flash_heart_texture = gui("flash_heart.png");
    flash_hunger_texture = gui("flash_hunger.png");
    run_button_texture = gui("run.png");
    run_button_pressed_texture = gui("run_pressed.png");
    sneak_button_texture = gui("sneak.png");
    sneak_button_pressed_texture = gui("sneak_pressed.png");
    switch_layer_button_texture = gui("switch_layer.png");
    switch_layer_button_pressed_texture = gui("switch_layer_pressed.png");

    auto scene = [](const std::string& name) { return name; };
    notice_scene = scene("Notice");
    big_notice_scene = scene("BigNotice");
    secondary_confirmation_scene = scene("SecondaryConfirmation");
    achievement_get_scene = scene("AchievementGet");
    achievement_info_scene = scene("AchievementInfo");
    ping_scene = scene("Ping");
    online_info_scene = scene("OnlineInfo");
    mouse_item_name_label_scene = scene("MouseItemNameLabel");
    player_icon_scene = scene("PlayerIcon");
    server_detect_scene = scene("ServerDetect");
    sign_info_scene = scene("SignInfo");
    item_scene = scene("Item");
    arrow_scene = scene("Arrow");
    pig_scene = scene("Pig");
    cow_scene = scene("Cow");
    sheep_scene = scene("Sheep");
    chicken_scene = scene("Chicken");
    zombie_scene = scene("Zombie");
    skeleton_scene = scene("Skeleton");
    entity_scene_dict = {{"pig", "Pig"},       {"cow", "Cow"},         {"sheep", "Sheep"}, {"chicken", "Chicken"},
                         {"zombie", "Zombie"}, {"skeleton", "Skeleton"}, {"arrow", "Arrow"}};

    destroy_light_textures.clear();
    for (int stage = 1; stage <= 8; ++stage) destroy_light_textures[stage] = gui("destroy" + std::to_string(stage) + ".png");
    button_normal = gui("button_normal.png");
    button_chosen = gui("button_chosen.png");
    button_disabled = gui("button_disabled.png");
    small_button_normal = gui("small_button.png");
    small_button_chosen = gui("small_button_chosen.png");
    middle_button_normal = gui("middle_button.png");
    middle_button_chosen = gui("middle_button_chosen.png");
    default_icon_gray_image = load_png_file(gui("default_icon_gray.png"), PngLimits::packaged());
    game_icon_image = load_png_file(gui("icon.png"), PngLimits::packaged());
}

void StaticLoad::start_up(bool dedicated_server_build) {
    load_pictures_and_templates();
    load_data_tables(asset_path("Data"));
#ifdef STRATUM_PHONE
    is_on_mobile_platform = true;
#endif
    is_dedicated_server = dedicated_server_build;
}

std::string StaticLoad::get_time_string(bool is_return_day) const {
    return is_return_day ? local_date_time_text_one_blank() : local_time_text();
}

std::string StaticLoad::get_last_modified_string() const { return local_date_time_text_two_blanks(); }

void StaticLoad::update_default_skin_path() {
    ConfigFile file;
    if (file.load(options_file_path()) != ConfigFile::LoadResult::ok) return;
    std::string pack = value_string(file.get_value("options", "resource_pack"), default_resource_pack);
    // The pack name comes from a file the user may edit: it must stay a folder
    // of ResourcePacks/.
    if (!is_safe_file_name(pack)) pack = default_resource_pack;
    default_skin_path = asset_path("ResourcePacks/" + pack + "/Skins/" + kDefaultSkinFile);
}

void StaticLoad::update_select_world_path() {
    if (!select_world || !is_safe_file_name(*select_world)) return;
    world_path = data_dir() + "/worlds/" + *select_world;
    region_path = world_path + "/regions";
    player_path = world_path + "/players";
}

void StaticLoad::change_scene(const std::string& path) {
    last_scene_path = path;
    if (scene_path_changer) scene_path_changer(path);
}

void StaticLoad::change_scene(std::shared_ptr<void> loaded_template) {
    if (scene_template_changer) scene_template_changer(std::move(loaded_template));
}

void StaticLoad::process_frame() {
    if (stored_entity_rpc_replayer) stored_entity_rpc_replayer();
}

}  // namespace stratum
