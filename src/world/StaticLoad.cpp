/*
 * Builds the program's global object and answers small lookups between stored words, screen
 * indexes, block ids and atlas cells. The constructor wires the data, run state and stores
 * together; start_up then fills the pictures, tables and flags, so lookups that read the tables
 * have to wait for it. Notices all pass through one sink pointer that is kept non-null. The
 * conversions change no state, and an input they do not know gives a fixed fallback instead of an
 * error.
 */
#include "world/StaticLoad.h"

#include <algorithm>

#include <iostream>
#include <utility>

#include "platform/io/Files.h"
#include "platform/util/Text.h"

namespace stratum {

namespace {

const std::string kNull = "null";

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

}  // namespace

// Members are built in the order of their declaration, not of this list. world_store_ takes data_,
// run_ and CONFIG_PASSWORD, so it has to stay declared after them.
StaticLoad::StaticLoad()
    : CONFIG_PASSWORD(config_password()),
      colors(make_colors()),
      console_sink_([this](const std::string& line) { print_console(line); }),
      data_(console),
      world_store_(data_, run_, CONFIG_PASSWORD, console),
      options_store_(data_, console) {
    notice_sink_ = &console_sink_;
    // print_console reads this member on each call, so replacing it later also redirects the
    // notices that console_sink_ prints.
    console = [](const std::string& line) { std::cout << line << std::endl; };
}

std::optional<Rgba> StaticLoad::get_color(const std::string& word) const {
    auto it = colors.find(word);
    if (it == colors.end()) return std::nullopt;
    return it->second;
}

void StaticLoad::start_up(bool dedicated_server_build) {
    assets_.load();
    data_.load_data_tables(asset_path("Data"));
#ifdef STRATUM_PHONE
    run_.is_on_mobile_platform = true;
#endif
    run_.is_dedicated_server = dedicated_server_build;
}

std::string StaticLoad::get_time_string(bool is_return_day) const {
    return is_return_day ? local_date_time_text_one_blank() : local_time_text();
}

std::string StaticLoad::get_last_modified_string() const { return local_date_time_text_two_blanks(); }

// The fallback keeps the pointer usable, which the three pop methods rely on: they call through it
// without a check.
void StaticLoad::set_notice_sink(NoticeSink* sink) { notice_sink_ = sink ? sink : &console_sink_; }

void StaticLoad::pop_notification(Node* root, const std::string& title, const std::string& info, bool is_destroying) {
    notice_sink_->notification(root, title, info, is_destroying);
}

void StaticLoad::pop_big_notification(Node* root, const std::string& title, const std::string& info,
                                      const std::string& button_text) {
    notice_sink_->big_notification(root, title, info, button_text);
}

void StaticLoad::pop_secondary_confirmation(Node* root, const std::string& info, std::function<void()> function) {
    notice_sink_->secondary_confirmation(root, info, std::move(function));
}

AtlasCoords StaticLoad::get_atlas_coords_by_block_id(std::int64_t block_id) const {
    // Id 0 (and anything below, which names no block) has no cell: (-1, 0).
    if (block_id <= 0) return {-1, 0};
    // Ids start at 1 and fill rows of ten: 10 is (9, 0), 11 is (0, 1) and 23 is (2, 2).
    return {(block_id - 1) % 10, (block_id - 1) / 10};
}

std::int64_t StaticLoad::get_block_id_by_atlas_coords(AtlasCoords atlas_coords) const {
    // An empty tile cell reports (-1, -1); coordinates past the id range are no
    // cell of the atlas either.
    if (atlas_coords.x < 0 || atlas_coords.y < 0 || atlas_coords.x > 9 || atlas_coords.y > (INT64_MAX / 10) - 1)
        return 0;
    // Undoes get_atlas_coords_by_block_id: (2, 2) gives 2 * 10 + 2 + 1 = 23. The bound on y above
    // keeps this sum from overflowing.
    return atlas_coords.y * 10 + atlas_coords.x + 1;
}

std::string StaticLoad::get_block_selection_box_by_selected(std::int64_t selected) const {
    // The sign is tested before the cast below, which would turn -1 into a huge index.
    if (selected < 0 || selected >= static_cast<std::int64_t>(block_selection_box_dictionary.size())) return kNull;
    return block_selection_box_dictionary[static_cast<std::size_t>(selected)];
}

std::optional<std::int64_t> StaticLoad::get_selected_by_block_selection_box(const std::string& block_selection_box) const {
    for (std::size_t i = 0; i < block_selection_box_dictionary.size(); ++i)
        if (block_selection_box_dictionary[i] == block_selection_box) return static_cast<std::int64_t>(i);
    return std::nullopt;
}

bool StaticLoad::get_is_valid_gamemode(const std::string& gamemode) const {
    return gamemode == "creative" || gamemode == "survival";
}

std::string StaticLoad::get_gamemode_from_sort(std::int64_t sort) const {
    // The numbers match the order of gamemode_dictionary, so a change there has to be made here
    // too.
    if (sort == 0) return "survival";
    if (sort == 1) return "creative";
    return kNull;
}

bool StaticLoad::get_can_fly_from_gamemode(const Value& gamemode) const {
    if (gamemode.is_string()) {
        const std::string& text = gamemode.get_ref<const std::string&>();
        // The mode may come as its word or as its number written as text; 1 stands for creative,
        // as in get_gamemode_from_sort.
        return text == "creative" || read_int(text) == 1;
    }
    if (gamemode.is_number()) return value_int(gamemode) == 1;
    return false;
}

std::string StaticLoad::get_on_or_off_by_selection(std::int64_t selected, const std::string& default_text) const {
    if (selected == 0) return "on";
    if (selected == 1) return "off";
    return default_text;
}

std::int64_t StaticLoad::get_selection_by_on_or_off(const std::string& on_or_off, const std::string& default_text) const {
    if (on_or_off == "on") return 0;
    if (on_or_off == "off") return 1;
    // Only the default "off" selects 1; an unknown text with any other default selects 0.
    return default_text == "off" ? 1 : 0;
}

std::int64_t StaticLoad::get_level_by_ping(double ping) const {
    // Upper bounds are inclusive: 50 gives 5, 50.5 gives 4, and anything over 200 gives 1, never
    // 0.
    if (ping <= 50) return 5;
    if (ping <= 100) return 4;
    if (ping <= 150) return 3;
    if (ping <= 200) return 2;
    return 1;
}

std::string StaticLoad::known_resource_pack(const std::string& pack) {
    // Being static, it reaches the table through the global instance, so it must not be called
    // while that instance is still being constructed.
    const auto& packs = static_load().resource_pack_dictionary;
    return std::find(packs.begin(), packs.end(), pack) != packs.end() ? pack : default_resource_pack;
}

}  // namespace stratum
