#pragma once
// OptionsValues: the fourteen settings the settings screen edits, as its
// controls hold them, and their stored texts. Every reader of a stored text
// goes through from_stored, which never fails: a number that does not read
// is taken as 0 and then held in its range, and a choice or switch it does
// not know is the packaged default.
#include <string>

#include "platform/io/Value.h"

namespace stratum {

struct OptionsValues {
    static constexpr int RENDER_CHUNK_MIN = 1;
    static constexpr int RENDER_CHUNK_MAX = 4;
    static constexpr int FOV_ZOOM_MAX = 100;
    static constexpr int VOLUME_MAX = 100;
    static constexpr int MINI_MAP_ZOOM_MIN = 10;
    static constexpr int MINI_MAP_ZOOM_MAX = 100;

    std::string player_name;
    int render_chunk = 2;
    int fov_zoom = 50;
    int bgm_volume = 50;
    int sound_volume = 50;
    std::string block_selection_box = "show_when_changing";
    bool mini_map = true;
    int mini_map_zoom = 50;
    bool auto_jump = false;
    bool new_music = true;
    bool smooth_lighting = true;
    bool particle_effect = true;
    bool v_sync = true;
    bool full_screen = false;

    // The whole-number part of a stored number ("50.0" is 50, "abc" is 0).
    static int whole_number(const std::string& text);
    // Holds each number in its range (volumes 0 or more, render distance 1-4,
    // mini-map zoom 10-100, zoom 0-100) and unknown choices at their default.
    void clamp();

    // From stored texts: `stored` is the options section (keys may be missing
    // or hold anything), `defaults` the packaged defaults.
    static OptionsValues from_stored(const Value& stored, const Value& defaults);
    // The fourteen keys with their stored texts.
    Value to_change_value() const;
};

}  // namespace stratum
