/*
 * Shows the stored settings as controls, then saves and applies what the controls hold. rows_ ties
 * a setting's key to its widgets; filling, reading and layout all go through it. Values travel
 * from the file through OptionsValues::from_stored into set_values(), and back through values()
 * into the static save(), which touches no control. Its target pointer decides the ending: a
 * running game receives the values, while a null target leads back to the main menu.
 */
#include "menus/Options.h"

#include "game/Game.h"
#include "game/MusicService.h"
#include "game/SoundService.h"
#include "menus/GameSettings.h"
#include "menus/MenuContext.h"
#include "menus/MenuLook.h"
#include "platform/audio/AudioGain.h"
#include "platform/gfx/Window.h"
#include "platform/i18n/Translation.h"
#include "platform/io/ConfigFile.h"
#include "platform/widgets/Button.h"
#include "platform/widgets/Label.h"
#include "platform/widgets/LineEdit.h"
#include "platform/widgets/OptionButton.h"
#include "platform/widgets/Panel.h"
#include "platform/widgets/Slider.h"
#include "world/PlayerName.h"
#include "world/StaticLoad.h"

namespace stratum {

// The widgets of one setting, as plain pointers to nodes handed to add_child. A slider row fills
// slider, value and kind, a choice row fills choice, and the player name row has just its key and
// caption. Code that walks rows_ therefore has to test the pointers before use.
struct Options::Row {
    std::string key;
    Label* caption = nullptr;
    Slider* slider = nullptr;
    Label* value = nullptr;
    SliderKind kind = SliderKind::plain;
    OptionButton* choice = nullptr;
};

namespace {

// Paired by index with the switches array in set_values(). A key added, removed or moved here
// needs the same change there, or a value lands on another setting's control.
constexpr const char* kSwitches[] = {"mini_map", "auto_jump", "new_music", "smooth_lighting",
                                     "particle_effect", "v_sync", "full_screen"};
// x is the width of a column and y the height of a row in place_parts().
constexpr Vector2 kRow{560, 34};

// The options section of the file, or null when it does not load.
Value stored_options() {
    ConfigFile file;
    if (file.load(static_load().options_store().options_file_path()) != ConfigFile::LoadResult::ok) return Value();
    Value out = Value::object({});
    // Walks the packaged keys, not the file's: a stray key in the file is ignored, and a missing
    // one stays absent, so from_stored can take its default.
    for (const auto& [key, def] : static_load().game_data().options.items())
        if (file.has_section_key("options", key)) out[key] = file.get_value("options", key);
    return out;
}

}  // namespace

Options::Options(MenuContext& ctx, Game* game) : MenuScreen(ctx, "Options"), game_(game) {
    auto* shade = add_child(std::make_unique<Panel>("Shade"));
    // Opaque in the menus; in a game the alpha of 0.8 lets the picture behind show through.
    shade->color = Color(0.05f, 0.05f, 0.08f, game ? 0.8f : 1.0f);
    title_ = add_child(std::make_unique<Label>("Title", "SETTINGS"));
    title_->font_size = 28;
    title_->color = MenuLook::title_color();

    auto* name_caption = add_child(std::make_unique<Label>("PlayerNameCaption", "PLAYER_NAME"));
    rows_.push_back({"player_name", name_caption});
    name_ = add_child(std::make_unique<LineEdit>("PlayerName"));
    name_->size = {240, 30};

    // The order of these calls is the order on the screen, because place_parts() works from the
    // index in rows_.
    add_slider("render_chunk", "RENDER_DISTANCE", SliderKind::plain, OptionsValues::RENDER_CHUNK_MIN,
               OptionsValues::RENDER_CHUNK_MAX);
    add_slider("fov_zoom", "FOV_ZOOM", SliderKind::percent, 0, OptionsValues::FOV_ZOOM_MAX);
    add_slider("bgm_volume", "BGM_VOLUME", SliderKind::volume, 0, OptionsValues::VOLUME_MAX);
    add_slider("sound_volume", "SOUND_VOLUME", SliderKind::volume, 0, OptionsValues::VOLUME_MAX);
    // values() uses the selected index to look into block_selection_box_dictionary, so these items
    // have to stand in the order of that table.
    add_choice("block_selection_box", "BLOCK_SELECTION_BOX", {"SHOW_WHEN_CHANGING", "ALWAYS_SHOW", "NEVER_SHOW"});
    add_choice("mini_map", "MINI_MAP", {"ON", "OFF"});
    add_slider("mini_map_zoom", "MINI_MAP_ZOOM", SliderKind::percent, OptionsValues::MINI_MAP_ZOOM_MIN,
               OptionsValues::MINI_MAP_ZOOM_MAX);
    add_choice("auto_jump", "AUTO_JUMP", {"ON", "OFF"});
    add_choice("new_music", "NEW_MUSIC", {"ON", "OFF"});
    add_choice("smooth_lighting", "SMOOTH_LIGHTING", {"ON", "OFF"});
    add_choice("particle_effect", "PARTICLE_EFFECT", {"ON", "OFF"});
    add_choice("v_sync", "V_SYNC", {"ON", "OFF"});
    add_choice("full_screen", "FULL_SCREEN", {"ON", "OFF"});

    save_ = add_child(MenuLook::button(ctx, "OptionsButton1", "SAVE", {200, 40}));
    cancel_ = add_child(MenuLook::button(ctx, "OptionsButton2", "CANCEL", {200, 40}));
    save_->pressed.connect([this] { _on_options_button_1_pressed(); });
    cancel_->pressed.connect([this] { _on_options_button_2_pressed(); });

    if (game_) {
        in_game_ = std::make_unique<GameSettings>(*game_, this);
        visible = false;
    }
    // The template's values stand until the file fills them.
    set_values(OptionsValues::from_stored(Value(), static_load().game_data().options));
    load_options();
    // Runs last, since it positions the title, the rows and both buttons, which must exist by
    // then.
    place_parts();
}

// Defined here because the header only declares Row and GameSettingsTarget, and destroying rows_
// and in_game_ needs the complete types.
Options::~Options() = default;

void Options::add_slider(const std::string& key, const char* caption, SliderKind kind, int min, int max) {
    Row row;
    row.key = key;
    row.kind = kind;
    row.caption = add_child(std::make_unique<Label>(key + "_caption", caption));
    row.slider = add_child(std::make_unique<Slider>(key + "_scroll_bar"));
    row.slider->set_range(min, max);
    // Whole steps mean that the casts to int, here and in values(), cut nothing off.
    row.slider->set_step(1);
    row.slider->size = {200, 24};
    row.value = add_child(std::make_unique<Label>(key + "_label"));
    // slider_text() has already put the "OFF" word through tr, so the label shows its text as
    // given.
    row.value->translate = false;
    Slider* s = row.slider;
    Label* v = row.value;
    // Captures the label pointer and the kind by value, since row is a local that is gone when the
    // slider is dragged. A drag changes the label alone; nothing is stored or applied before a
    // save.
    s->dragged.connect([v, kind](double value) { v->set_text(slider_text(kind, static_cast<int>(value), true)); });
    rows_.push_back(row);
}

void Options::add_choice(const std::string& key, const char* caption, std::vector<std::string> items) {
    Row row;
    row.key = key;
    row.caption = add_child(std::make_unique<Label>(key + "_caption", caption));
    auto choice = std::make_unique<OptionButton>(key);
    choice->set_items(std::move(items));
    choice->select(0);
    choice->size = {200, 30};
    MenuLook::style_button(ctx_, *choice);
    row.choice = add_child(std::move(choice));
    rows_.push_back(row);
}

void Options::place_parts() {
    const double w = ctx_.viewport.x, h = ctx_.viewport.y;
    if (auto* shade = dynamic_cast<Panel*>(get_node("Shade"))) shade->size = {w, h};
    title_->position = {w / 2 - 60, 20};
    // Two columns of rows below the title.
    const std::size_t per_column = (rows_.size() + 1) / 2;
    for (std::size_t i = 0; i < rows_.size(); ++i) {
        const double x = i < per_column ? w / 2 - kRow.x - 20 : w / 2 + 20;
        const double y = 80 + static_cast<double>(i % per_column) * (kRow.y + 12);
        Row& r = rows_[i];
        r.caption->position = {x, y + 6};
        Vector2 at{x + 200, y};
        if (r.key == "player_name") name_->position = at;
        if (r.slider) {
            r.slider->position = at + Vector2{0, 4};
            r.value->position = at + Vector2{210, 6};
        }
        if (r.choice) r.choice->position = at;
    }
    save_->position = {w / 2 - 210, h - 70};
    cancel_->position = {w / 2 + 10, h - 70};
}

std::string Options::slider_text(SliderKind kind, int value, bool dragging) {
    switch (kind) {
        case SliderKind::plain: return std::to_string(value);
        case SliderKind::percent: return std::to_string(value) + "%";
        case SliderKind::volume:
            if (dragging && value <= 0) return tr("OFF");
            return std::to_string(value) + "%";
    }
    // Reached only by a kind outside the enum, as each listed case has returned.
    return std::to_string(value);
}

// Null for an unknown key and also for a row without a slider, such as "mini_map". values() and
// set_values() use the result unchecked, so the keys they name must match those given to
// add_slider() in the constructor.
Slider* Options::slider(const std::string& key) const {
    for (const Row& r : rows_)
        if (r.key == key) return r.slider;
    return nullptr;
}

Label* Options::slider_label(const std::string& key) const {
    for (const Row& r : rows_)
        if (r.key == key) return r.value;
    return nullptr;
}

OptionButton* Options::choice(const std::string& key) const {
    for (const Row& r : rows_)
        if (r.key == key) return r.choice;
    return nullptr;
}

OptionsValues Options::values() const {
    OptionsValues v;
    v.player_name = name_->get_text();
    auto number = [&](const char* key) { return static_cast<int>(slider(key)->get_value()); };
    auto on = [&](const char* key) { return choice(key)->get_selected() == 0; };
    v.render_chunk = number("render_chunk");
    v.fov_zoom = number("fov_zoom");
    v.bgm_volume = number("bgm_volume");
    v.sound_volume = number("sound_volume");
    v.mini_map_zoom = number("mini_map_zoom");
    const int box = choice("block_selection_box")->get_selected();
    const auto& modes = static_load().block_selection_box_dictionary;
    // An index outside the table, such as -1 for no selection, takes the first mode. The sign is
    // tested before the cast, which would turn -1 into a huge number. The table must not be empty,
    // as front() needs an element.
    v.block_selection_box = box >= 0 && static_cast<std::size_t>(box) < modes.size() ? modes[static_cast<std::size_t>(box)]
                                                                                      : modes.front();
    v.mini_map = on("mini_map");
    v.auto_jump = on("auto_jump");
    v.new_music = on("new_music");
    v.smooth_lighting = on("smooth_lighting");
    v.particle_effect = on("particle_effect");
    v.v_sync = on("v_sync");
    v.full_screen = on("full_screen");
    return v;
}

void Options::set_values(const OptionsValues& v) {
    name_->set_text(v.player_name);
    auto number = [&](const char* key, int value) {
        slider(key)->set_value(value);
        // The label is written here with dragging false, so a stored volume of 0 reads "0%", while
        // dragging the slider to 0 shows the "OFF" word.
        for (const Row& r : rows_)
            if (r.key == key) r.value->set_text(slider_text(r.kind, value, false));
    };
    number("render_chunk", v.render_chunk);
    number("fov_zoom", v.fov_zoom);
    number("bgm_volume", v.bgm_volume);
    number("sound_volume", v.sound_volume);
    number("mini_map_zoom", v.mini_map_zoom);
    const auto& modes = static_load().block_selection_box_dictionary;
    // A mode that is not in the table leaves the present selection alone.
    for (std::size_t i = 0; i < modes.size(); ++i)
        if (modes[i] == v.block_selection_box) choice("block_selection_box")->select(static_cast<int>(i));
    const bool switches[] = {v.mini_map, v.auto_jump, v.new_music, v.smooth_lighting,
                             v.particle_effect, v.v_sync, v.full_screen};
    for (std::size_t i = 0; i < std::size(kSwitches); ++i) choice(kSwitches[i])->select(switches[i] ? 0 : 1);
}

void Options::load_options() {
    const Value stored = stored_options();
    if (stored.is_null()) return;
    set_values(OptionsValues::from_stored(stored, static_load().game_data().options));
}

void Options::load_in_game_options() {
    if (!game_ || !in_game_) return;
    // Slider and label both take the whole part, so they agree. The other controls are not touched
    // and keep what they held.
    const int zoom = static_cast<int>(in_game_->mini_map_zoom_percent());
    slider("mini_map_zoom")->set_value(zoom);
    slider_label("mini_map_zoom")->set_text(slider_text(SliderKind::percent, zoom, false));
}

void Options::_on_options_button_1_pressed() {
    ctx_.click();
    // The result is not needed: a refused name leaves this screen open with the notice under it,
    // and an accepted one has already hidden the screen or asked for the main menu.
    save(values(), ctx_, in_game_.get(), this);
}

void Options::_on_options_button_2_pressed() {
    ctx_.click();
    if (game_) {
        // Through the interface, so the game's Esc cascade knows it is gone.
        game_->interface().set_screen_visible(*game_, "options", false);
        return;
    }
    ctx_.change_scene(MenuScene::main_menu);
}

bool Options::save(const OptionsValues& in, MenuContext& ctx, GameSettingsTarget* in_game, Node* notice_root) {
    StaticLoad& sl = static_load();
    const PlayerName::Verdict verdict = PlayerName::check(in.player_name);
    if (verdict != PlayerName::Verdict::ok) {
        sl.pop_notification(notice_root, "WARNING", PlayerName::warning_key(verdict));
        return false;
    }
    const Value& defaults = sl.game_data().options;
    // Has to be read before save_options() below writes the file. The window settings are compared
    // with it, so an unchanged mode is not sent to the window again.
    const OptionsValues before = OptionsValues::from_stored(stored_options(), defaults);
    OptionsValues v = in;
    // Works on a copy, so the caller's values stay as given while everything stored and applied
    // below is in range.
    v.clamp();

    if (ctx.music) {
        // Judged from the gain in use, so it must come before set_volume_db further down. Going
        // from audible to 0 stops the music, going from silent to 30 refreshes it, and 30 to 80
        // needs neither.
        const bool silent = is_silent_db(ctx.music->volume_db);
        if (!silent && v.bgm_volume <= 0) {
            ctx.music->stop();
        } else if (silent && v.bgm_volume > 0) {
            ctx.music->refresh_bgm();
        }
    }
    sl.options_store().save_options(v.to_change_value());
    if (ctx.sound) ctx.sound->volume_db = volume_to_db(v.sound_volume);
    if (ctx.window) {
        if (v.full_screen != before.full_screen) ctx.window->set_fullscreen(v.full_screen);
        if (v.v_sync != before.v_sync) ctx.window->set_vsync(v.v_sync);
    }
    RunState& run = sl.run();
    if (v.new_music != run.is_new_music_on) {
        // Set before refresh_bgm(), so the run state already holds the new choice during that
        // call.
        run.is_new_music_on = v.new_music;
        if (ctx.music) ctx.music->refresh_bgm();
    }
    // Follows the stop and refresh calls, so the chosen volume is set after them.
    if (ctx.music) ctx.music->set_volume_db(volume_to_db(v.bgm_volume));

    if (!in_game) {
        ctx.change_scene(MenuScene::main_menu);
        return true;
    }
    in_game->set_render_chunk(v.render_chunk);
    // Maps 0-100 linearly onto a camera zoom of 1.0 to 2.6; the middle value 50 gives 1.0 + 1.6 *
    // 0.5 = 1.8.
    in_game->set_camera_zoom(1.0 + 1.6 * v.fov_zoom / 100.0);
    in_game->set_sound_volume_db(volume_to_db(v.sound_volume));
    in_game->set_block_selection_box(v.block_selection_box);
    in_game->set_mini_map_on(v.mini_map);
    in_game->set_auto_jump(v.auto_jump);
    in_game->set_smooth_lighting(v.smooth_lighting);
    in_game->set_particle_effect(v.particle_effect);
    in_game->set_mini_map_zoom(v.mini_map_zoom);
    in_game->show_mini_map(v.mini_map);
    in_game->hide_settings();
    // This and the chunk update come after all the setters, so they run with the new values in
    // place.
    in_game->update_state_dict();
    in_game->update_new_chunk();
    return true;
}

}  // namespace stratum
