/*
 * Converts settings between stored texts and typed values. from_stored() looks a text up in the
 * stored table and then in the defaults, parses it and finishes with clamp(). to_change_value()
 * writes the same keys back as texts that from_stored() understands, but does not clamp, so values
 * from elsewhere need clamp() first.
 */
#include "menus/OptionsValues.h"

#include <algorithm>
#include <array>

#include "platform/util/Text.h"

namespace stratum {

namespace {

// The first entry is the last resort in clamp(), so the order matters.
constexpr std::array<const char*, 3> kBoxModes = {"show_when_changing", "always_show", "never_show"};

bool known_box_mode(const std::string& mode) {
    return std::find(kBoxModes.begin(), kBoxModes.end(), mode) != kBoxModes.end();
}

std::string text_of(const Value& table, const char* key, const std::string& fallback) {
    return value_text(value_at(table, key), fallback);
}

}  // namespace

int OptionsValues::whole_number(const std::string& text) {
    // The game's one integer reading: never fails, stops at the '.', saturates.
    const std::int64_t v = read_int(text);
    // Held in range before narrowing: a stored 4294967297 cast straight to int would typically
    // wrap to 1, while here it becomes 1000000 and clamp() then brings it to the setting's
    // maximum.
    return static_cast<int>(std::clamp<std::int64_t>(v, -1000000, 1000000));
}

void OptionsValues::clamp() {
    render_chunk = std::clamp(render_chunk, RENDER_CHUNK_MIN, RENDER_CHUNK_MAX);
    fov_zoom = std::clamp(fov_zoom, 0, FOV_ZOOM_MAX);
    // The gain is held at +6 dB anyway; what is stored stays what was shown.
    bgm_volume = std::clamp(bgm_volume, 0, VOLUME_MAX);
    sound_volume = std::clamp(sound_volume, 0, VOLUME_MAX);
    mini_map_zoom = std::clamp(mini_map_zoom, MINI_MAP_ZOOM_MIN, MINI_MAP_ZOOM_MAX);
    if (!known_box_mode(block_selection_box)) block_selection_box = kBoxModes[0];
}

OptionsValues OptionsValues::from_stored(const Value& stored, const Value& defaults) {
    OptionsValues v;
    auto text = [&](const char* key) { return text_of(stored, key, text_of(defaults, key, "")); };
    // A number that is present but unreadable does not get its default: "abc" for render_chunk
    // reads as 0, which clamp() raises to 1.
    auto number = [&](const char* key) { return whole_number(text(key)); };
    auto on = [&](const char* key) {
        const std::string t = text(key);
        // Only the two exact texts count. A stored "yes" takes the packaged default, and a default
        // other than "on" means false.
        if (t == "on" || t == "off") return t == "on";
        return text_of(defaults, key, "off") == "on";
    };
    v.player_name = text("player_name");
    v.render_chunk = number("render_chunk");
    v.fov_zoom = number("fov_zoom");
    v.bgm_volume = number("bgm_volume");
    v.sound_volume = number("sound_volume");
    v.block_selection_box = text("block_selection_box");
    // If the default is unknown too, clamp() below settles on the first mode.
    if (!known_box_mode(v.block_selection_box)) v.block_selection_box = text_of(defaults, "block_selection_box", "");
    v.mini_map = on("mini_map");
    v.mini_map_zoom = number("mini_map_zoom");
    v.auto_jump = on("auto_jump");
    v.new_music = on("new_music");
    v.smooth_lighting = on("smooth_lighting");
    v.particle_effect = on("particle_effect");
    v.v_sync = on("v_sync");
    v.full_screen = on("full_screen");
    v.clamp();
    return v;
}

Value OptionsValues::to_change_value() const {
    // Gives the exact texts that from_stored() accepts for a switch.
    auto sw = [](bool b) { return std::string(b ? "on" : "off"); };
    return Value::object({
        {"player_name", player_name},
        {"render_chunk", std::to_string(render_chunk)},
        {"fov_zoom", std::to_string(fov_zoom)},
        {"bgm_volume", std::to_string(bgm_volume)},
        {"sound_volume", std::to_string(sound_volume)},
        {"block_selection_box", block_selection_box},
        {"mini_map", sw(mini_map)},
        {"mini_map_zoom", std::to_string(mini_map_zoom)},
        {"auto_jump", sw(auto_jump)},
        {"new_music", sw(new_music)},
        {"smooth_lighting", sw(smooth_lighting)},
        {"particle_effect", sw(particle_effect)},
        {"v_sync", sw(v_sync)},
        {"full_screen", sw(full_screen)},
    });
}

}  // namespace stratum
