// How every copy of a player looks and sounds, on every peer: the sound step,
// the presentation step (blends, name fading, fire, sensors, turning, the
// sweep, the punch, the pending jump), the timed effects, the skin and the
// drawing of the model.
#include <algorithm>
#include <cmath>

#include "entities/Player.h"
#include "entities/PlayerModel.h"
#include "game/Game.h"
#include "platform/gfx/DrawContext.h"
#include "platform/image/Png.h"
#include "platform/io/Files.h"
#include "platform/model/HumanoidModel.h"
#include "platform/physics/TileCells.h"
#include "platform/core/Tween.h"
#include "world/StaticLoad.h"

namespace stratum {

namespace {

// Divides eat_timer into numbered bites: at 0.5 s, 0.5 / 0.24 rounds down to bite 2.
constexpr double CHEW_PERIOD = 0.24;
// Has to reach at least 0.75, where the name's fade ends (0.5 s of delay plus 0.25 s of fading); a
// lower cap would leave a sneaking player's name partly visible.
constexpr double SNEAK_TIMER_MAX = 0.75;

// value + (target - value) * factor, the factor held at 1 so that a long
// frame lands on the target instead of past it.
double blend_toward(double value, double target, double factor) {
    // Called each frame, it closes a share of what remains: from 0 toward 1 at factor 0.25 it
    // gives 0.25, then 0.4375.
    return value + (target - value) * std::min(factor, 1.0);
}

bool is_screen_open(const Game& g) {
    const InterfaceState& s = g.interface_state();
    return s.is_map || s.is_pause || s.is_chat || s.is_inventory || s.is_crafting || s.is_sign_edit;
}

// A plain skin for when neither the chosen nor the packaged one loads: a
// face, a shirt and trousers in our own layout.
Image fallback_skin() {
    Image skin(SKIN_SIZE, SKIN_SIZE);
    // The far edges x1 and y1 are left out, so the hair's 0, 0, 8, 2 covers 8 by 2 pixels.
    auto fill = [&](int x0, int y0, int x1, int y1, Rgba c) {
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x) skin.set(x, y, c);
    };
    fill(0, 0, 48, 8, {214, 168, 132, 255});   // head
    fill(0, 8, 40, 20, {52, 140, 190, 255});   // body
    fill(0, 20, 48, 32, {214, 168, 132, 255}); // arms
    fill(0, 32, 48, 44, {56, 56, 115, 255});   // legs
    // Hair and eyes lie inside the head's rectangle, so they must be filled after it or the head
    // colour would cover them.
    fill(0, 0, 8, 2, {80, 50, 30, 255});       // hair over the face
    fill(1, 3, 3, 4, {30, 30, 30, 255});       // eyes
    fill(5, 3, 7, 4, {30, 30, 30, 255});
    return skin;
}

}  // namespace

// ---- the sound step ----

void Player::update_sound_by_data(double dt) {
    Game* g = game();
    if (!g) return;
    SoundService& sound = g->sound_audio_manager();
    const GameData& data = static_load().game_data();
    const bool busy = is_sneaking || is_pulling || is_eating;

    // Chewing: seven bites over a food's 1.5 s.
    if (is_eating && eat_blend > 0.9 && data.food_dict.is_object() && data.food_dict.contains(in_hand_item_name)) {
        const auto stage = static_cast<std::int64_t>(std::floor(eat_timer / CHEW_PERIOD));
        // This runs many times within one bite; remembering the stage gives a single burst of
        // crumbs and a single sound for each.
        if (stage != last_eat_stage) {
            last_eat_stage = stage;
            g->summon_destroy_particle(position - Vector2(0, 38), "item", in_hand_item_name);
            sound.play_random_audio_at_position("random", "eat", position, 1.0);
        }
    }

    show_breaking_tool();

    // Landing.
    if (std::fabs(current_velocity.y) < StaticLoad::FLOAT_DELTA && last_velocity.y > 1100.0)
        sound.play_random_audio_at_position("damage", last_velocity.y > 1300.0 ? "fallbig" : "fallsmall", position, 1.0);

    // Steps.
    if (!is_flying && is_on_ladder) {
        // Hanging still on a ladder is silent, as only vertical speed counts here.
        if (step_sound_timer <= 0.0 && current_velocity.y != 0.0) {
            step_sound_timer = walk_period;
            sound.play_random_audio_at_position("step", "ladder", position, 1.0);
        }
    } else if (move_state != "idle") {
        // Position is the point between the feet, so 30 px lower falls in the ground and not in
        // the player's own cell.
        const Vector2 under = position + Vector2(0, 30);
        if (std::isfinite(under.x) && std::isfinite(under.y) && std::fabs(under.x) < PHYSICS_WORLD_LIMIT_PX &&
            std::fabs(under.y) < PHYSICS_WORLD_LIMIT_PX && step_sound_timer <= 0.0) {
            const std::int64_t id = g->get_block_id({cell_of(under.x), cell_of(under.y)}, BlockLayer::solid);
            // With air or an untouchable block below, the timer is not restarted, so the step
            // sounds on the first later call that finds ground.
            if (id != 0 && !static_load().block_info().at(id).untouchable) {
                step_sound_timer = move_state == "run" ? run_period : walk_period;
                sound.play_random_audio_at_position("step", data.get_step_type_by_name(data.get_block_name_by_id(id)),
                                                    position, 1.0);
            }
        }
    } else if (step_sound_timer > 0.0 && !busy) {
        // The first step of the next walk sounds at once.
        step_sound_timer = 0.0;
    }
    // Sneaking, pulling or eating holds the timer: one step, then silence.
    if (step_sound_timer > 0.0 && !busy) step_sound_timer -= dt;
}

// ---- the presentation step ----

void Player::update_animation_by_data(double dt) {
    // The blends, timers and turn hold their values meanwhile, and a pending is_jumping stays set
    // until a step gets past this line.
    if (is_frozen || is_dead) return;
    Game* g = game();
    const bool own = is_owned_here();
    const bool screen_open = g && is_screen_open(*g);

    stride_time_ += dt;
    // A negative time means that no punch is playing; the count goes back to -1 once it reaches
    // PUNCH_TIME.
    if (punch_time_ >= 0.0) punch_time_ = punch_time_ + dt < PlayerModel::PUNCH_TIME ? punch_time_ + dt : -1.0;
    fire_time_ = is_on_fire ? fire_time_ + dt : 0.0;

    if (is_sneaking) {
        sneak_timer = sneak_timer < SNEAK_TIMER_MAX ? std::min(sneak_timer + dt, SNEAK_TIMER_MAX) : SNEAK_TIMER_MAX;
    } else {
        // No fade back in: standing up resets the timer, and the name regains its full alpha in
        // this same step.
        sneak_timer = 0.0;
    }

    // Only the owner rewrites move_state; copies receive it by synchronisation. A run left in
    // place would also hold the run and walk blends still below, since that branch skips a busy
    // player.
    if (own && !screen_open && (is_pulling || is_eating) && move_state == "run") move_state = "walk";
    if (own && g) {
        const bool shift = g->interface().is_action_held(*g, "shift");
        // An open screen blocks the start of sneaking but not its end: letting go of shift stands
        // the player up even then, unless is_mobile_sneaking holds the pose.
        if (!screen_open && shift && !is_sneaking) {
            is_sneaking = true;
            // The run branch of update_local_move_by_data does not look at is_sneaking, so a
            // sneaking runner would keep double speed and would not stop at an edge.
            if (move_state == "run") move_state = "walk";
        } else if (!shift && is_sneaking && !g->interface_state().is_mobile_sneaking) {
            is_sneaking = false;
        }
    }

    const bool busy = is_sneaking || is_pulling || is_eating;
    const double k = StaticLoad::BLEND_SPEED * dt;
    if (move_state == "run") {
        if (!busy) {
            run_blend = blend_toward(run_blend, 1.0, k);
            walk_blend = blend_toward(walk_blend, 0.0, k);
        }
    } else if (move_state == "walk") {
        // Both blends use the same factor, so a sum of 1 stays 1: run 0.6 and walk 0.4 at k = 0.5
        // become 0.3 and 0.7.
        run_blend = blend_toward(run_blend, 0.0, k);
        walk_blend = blend_toward(walk_blend, 1.0, k);
    } else {
        run_blend = blend_toward(run_blend, 0.0, k);
        walk_blend = blend_toward(walk_blend, 0.0, k);
    }
    // The poses blend at twice the rate of the gait, and blend_toward limits the doubled factor as
    // well.
    sneak_blend = blend_toward(sneak_blend, is_sneaking ? 1.2 : 0.0, 2.0 * k);
    pull_blend = blend_toward(pull_blend, is_pulling ? 1.0 : 0.0, 2.0 * k);
    // update_sound_by_data waits for this to pass 0.9, so chewing starts only when the eating pose
    // is nearly complete.
    eat_blend = blend_toward(eat_blend, is_eating ? 1.0 : 0.0, 2.0 * k);

    // Full for the first 0.5 s of sneaking, gone at 0.75 s: at 0.55 s it is 1 - 0.05 / 0.25 = 0.8.
    name_fade_alpha = std::max(0.0, 1.0 - std::max(sneak_timer - 0.5, 0.0) / 0.25);
    is_burning_shown = is_on_fire;
    // Uses turn_state as the previous step left it, because the turn below comes afterwards.
    place_sensors();

    const double facing = static_cast<double>(face_state);
    if (std::fabs(turn_state - facing) > 0.01) {
        update_player_face_rotation();
        const double a = std::min(dt / StaticLoad::TURN_TIME, 1.0);
        // Each step covers a share of the remaining turn, so TURN_TIME is not the whole duration:
        // from -1 to 1 with a = 0.5 the values run 0, 0.5, 0.75.
        turn_state = turn_state * (1.0 - a) + facing * a;
        // The snap ends the approach. The yaw above was computed before turn_state moved, so it is
        // computed again here; otherwise the outer test would stop the updates with the model
        // slightly off its final angle.
        if (std::fabs(turn_state - facing) < 0.01) {
            turn_state = facing;
            update_player_face_rotation();
        }
    }

    // The sweep and the attack area follow face_state and change sides at once, while the body is
    // still turning.
    is_sweep_flipped = face_state > 0;
    sweep_x = face_state > 0 ? 72.0 : -72.0;
    attack_area_x = face_state > 0 ? 66.0 : -66.0;

    if (sweep_timer > 0.0) sweep_timer = std::max(sweep_timer - dt, 0.0);
    // A swing request: the punch animation, and with a sword the swing.
    if (is_punching) update_swing();

    update_animation_tree();

    // The jump asked for last frame, if the body still stands after this
    // frame's move; a request that finds the player in the air is dropped.
    if (is_jumping) {
        if (own && !is_flying && is_on_floor()) {
            // Both calls must precede add_velocity: a landing that kills leaves is_dead set and
            // cancels the jump. A dt of 0.0 takes nothing off the step timer.
            update_local_fall_damage_by_data(0.0);
            update_sound_by_data(0.0);
            // Speeds combine by signed squares, so leftover fall speed weakens the jump: 300
            // downward with a jump of -500 gives -400, since 90000 - 250000 = -160000.
            if (!is_dead) add_velocity({0.0, jump_velocity});
        }
        is_jumping = false;
    }
}

// The body areas set the flags that update_local_move_by_data reads: up, down and top decide the
// automatic jump, ground stops a sneaking player at an edge.
void Player::place_sensors() {
    using S = PlayerBody::Sensor;
    const bool busy = is_sneaking || is_pulling || is_eating;
    // A runner looks twice as far ahead as a walker, so a step is noticed in time for the faster
    // approach; a busy player gets the short reach whatever its move_state.
    const double front = busy ? 28.0 : (move_state == "run" ? 120.0 : 60.0);
    // Follows the turning body and not face_state: the sensors change sides only once turn_state
    // crosses 0, and exactly 0 counts as left.
    const double side = turn_state > 0.0 ? 1.0 : -1.0;
    body_.place_sensor(S::up, side * 30.0, 60.0);
    body_.place_sensor(S::down, side * front / 2.0, front);
    body_.place_sensor(S::top, side * front / 2.0, front);
    body_.place_sensor(S::ground, side * 6.0, PlayerBody::GROUND_WIDTH);
}

// Must run after the blends of the step are updated. model_pose reads only "pull" back from here
// and takes the other blends from their fields.
void Player::update_animation_tree() {
    animation_tree_parameters["walk"] = walk_blend;
    animation_tree_parameters["run"] = run_blend;
    animation_tree_parameters["sneak"] = sneak_blend;
    animation_tree_parameters["eat"] = eat_blend;
    // The drawn bow bends further the longer it is held.
    animation_tree_parameters["pull"] = pull_blend * (1.0 + (shoot_timer + 0.0001) / 6.0) * pull_amplify_factor;
}

// ---- the effect setters and the timed effects ----

void Player::set_z_rotation(double got_rotation) { model_roll = got_rotation; }
// draw uses only the alpha of this colour; the name itself is drawn white.
void Player::set_name_label_modulate(const Color& color) { name_label_modulate = color; }
void Player::set_shader_blink_intensity(double value) { blink_intensity = value; }
void Player::set_shader_dissolve_intensity(double value) { dissolve_intensity = value; }
void Player::set_shader_transparent_intensity(double value) { transparent_intensity = value; }

// Each channel has one tween slot. A new track stops the one running there, so two tweens do not
// write the same field; tracks on other channels play on. If an effect names a channel twice, the
// later track wins.
void Player::play_effect(PlayerEffect effect) {
    for (const EffectTrack& track : effect_tracks(effect)) {
        const auto channel = static_cast<std::size_t>(track.channel);
        std::function<void(const double&)> set;
        switch (track.channel) {
            case EffectChannel::roll: set = [this](const double& v) { set_z_rotation(v); }; break;
            case EffectChannel::name_alpha:
                set = [this](const double& v) { set_name_label_modulate(Color(1, 1, 1, static_cast<float>(v))); };
                break;
            case EffectChannel::blink: set = [this](const double& v) { set_shader_blink_intensity(v); }; break;
            case EffectChannel::dissolve: set = [this](const double& v) { set_shader_dissolve_intensity(v); }; break;
            case EffectChannel::transparent:
                set = [this](const double& v) { set_shader_transparent_intensity(v); };
                break;
        }
        if (Node* running = effect_tweens_[channel].get()) {
            if (auto* tween = dynamic_cast<Tween*>(running)) tween->kill();
        }
        // Emptied before the check for a zero duration, so that path does not leave a handle to
        // the killed tween behind.
        effect_tweens_[channel] = {};
        set(track.from);
        // A track without length goes straight to its end value and needs no tween.
        if (track.duration <= 0.0) {
            set(track.to);
            continue;
        }
        Tween* tween = Tween::create(*this);
        tween->tween_property<double>(set, track.from, track.to, track.duration);
        effect_tweens_[channel] = NodeHandle<Node>(tween);
    }
}

// ---- skins ----

bool Player::is_skin_picture(const Image& image) {
    // Sides must be equal and a whole multiple of SKIN_SIZE: twice that size fits, one and a half
    // times does not. The last test requires exactly four bytes for each pixel.
    return !image.empty() && image.width == image.height && image.width % SKIN_SIZE == 0 &&
           image.width <= MAX_SKIN_SIDE &&
           image.pixels.size() == static_cast<std::size_t>(image.width) * static_cast<std::size_t>(image.height) * 4;
}

bool Player::set_player_model_skin_by_texture_buffer(std::string_view bytes) {
    if (bytes.empty() || bytes.size() > MAX_SKIN_BYTES) return false;
    // The byte limit alone is not enough, since a small PNG can unpack into a huge picture; these
    // caps give the decoder a limit on side and pixel count too.
    const PngLimits caps{MAX_SKIN_BYTES, MAX_SKIN_SIDE,
                         static_cast<std::size_t>(MAX_SKIN_SIDE) * static_cast<std::size_t>(MAX_SKIN_SIDE)};
    return set_player_model_skin_by_texture(decode_png(bytes, caps));
}

bool Player::set_player_model_skin_by_texture(const Image& image) {
    if (!is_skin_picture(image)) return false;
    // Kept even when no model exists yet: model() builds from this picture later. A refused
    // picture returns above and leaves the earlier skin in place.
    skin_image_ = image;
    if (model_) model_->set_skin(skin_image_);
    if (Game* g = game()) g->interface().show_player_skin(*g, player_name, skin_image_, is_owned_here());
    return true;
}

void Player::change_skin(const Value& bytes) {
    if (!bytes.is_binary()) return;
    const auto& binary = bytes.get_binary();
    // The binary value holds unsigned bytes while the decoder takes text, hence the copy.
    const std::string buffer(binary.begin(), binary.end());
    // Bytes that do not make a skin are not kept either: they would only be
    // passed on to the next peer that joins.
    if (set_player_model_skin_by_texture_buffer(buffer)) skin_texture_buffer = buffer;
}

// ---- the model and its drawing ----

PlayerModel& Player::model() {
    // Built on first use. The skin is sought in order: the picture already set, the stored bytes,
    // the default file, then the plain one. model_ is still null during this, so the setter only
    // stores the picture and the constructor receives it.
    if (!model_) {
        if (skin_image_.empty() && skin_texture_buffer) set_player_model_skin_by_texture_buffer(*skin_texture_buffer);
        if (skin_image_.empty()) {
            std::string bytes;
            const std::string& fallback = static_load().options_store().default_skin_path;
            if (fallback.empty() || !read_file(fallback, bytes, MAX_SKIN_BYTES) ||
                !set_player_model_skin_by_texture_buffer(bytes))
                skin_image_ = fallback_skin();
        }
        model_ = std::make_unique<PlayerModel>(skin_image_);
    }
    if (model_->item_in_hand().item_name() != in_hand_item_name) {
        const Game* g = game();
        model_->item_in_hand().set_item_in_hand(in_hand_item_name, g ? g->resource_pack : StaticLoad::default_resource_pack);
    }
    return *model_;
}

PlayerModel::Pose Player::model_pose() const {
    PlayerModel::Pose pose;
    pose.walk = walk_blend;
    pose.run = run_blend;
    pose.sneak = sneak_blend;
    pose.eat = eat_blend;
    // Falls back to 0 until update_animation_tree has run for the first time.
    pose.pull = value_real(value_at(animation_tree_parameters, "pull"), 0.0);
    pose.stride_time = stride_time_;
    pose.punch_time = punch_time_;
    pose.yaw = model_yaw;
    // A dying player falls backward, away from where it faced.
    pose.roll = face_state > 0 ? model_roll : -model_roll;
    pose.blink = blink_intensity;
    pose.dissolve = dissolve_intensity;
    pose.transparency = transparent_intensity;
    return pose;
}

const Image& Player::render_model() { return model().render(model_pose()); }

void Player::draw(DrawContext& context) {
    // One pose serves both the picture and the feet offsets below; taking two could shift the feet
    // away from the player's position.
    const PlayerModel::Pose pose = model_pose();
    const Image& picture = model().render(pose);
    // The texture is reused only in the context that made it. The order of the tests matters: the
    // pointer is checked before it is dereferenced, and a failed update leads to a new texture.
    if (!model_texture_ || model_texture_context_ != &context || !context.update_texture(*model_texture_, picture)) {
        model_texture_ = context.create_texture(picture);
        model_texture_context_ = &context;
    }
    if (model_texture_) {
        // Over the world's baked light the body darkens itself by its cell's.
        const Color light = game() ? game()->light_tint_at(position) : Color();
        // Shifted by the feet's place in the picture, so that they land on the local origin.
        context.draw_texture(*model_texture_, {static_cast<float>(-PlayerModel::feet_x(pose)),
                                               static_cast<float>(-PlayerModel::feet_y(pose)),
                                               static_cast<float>(PlayerModel::PICTURE_WIDTH),
                                               static_cast<float>(PlayerModel::PICTURE_HEIGHT)},
                             light);
    }
    if (is_burning_shown) {
        // Tongues of flame rising over the body, each on its own beat.
        for (int i = 0; i < 6; ++i) {
            // Runs between 0 and 1, and the 1.7 per tongue sets them out of step; the height below
            // therefore lies between 18 and 48.
            const double beat = std::sin(fire_time_ * 9.0 + i * 1.7) * 0.5 + 0.5;
            const float h = static_cast<float>(18.0 + 30.0 * beat);
            const float x = static_cast<float>(-18 + i * 6);
            // Depends on i alone, so each tongue keeps its own root, between 3 and 13 above the
            // feet, while its height flickers.
            const float base = static_cast<float>(-8.0 - 10.0 * std::sin(i * 2.3 + 1.0) * 0.5);
            context.fill_rect({x, base - h, 6.0f, h}, Color(1.0f, 0.45f + 0.3f * static_cast<float>(beat), 0.05f, 0.75f));
            // The bright core is half as wide, centred by the 1.5 inset, and 0.6 as high; it
            // shares the root of the outer flame and must be drawn over it.
            context.fill_rect({x + 1.5f, base - h * 0.6f, 3.0f, h * 0.6f}, Color(1.0f, 0.9f, 0.3f, 0.8f));
        }
    }
    // The effect's alpha and the sneaking fade multiply, so either one at 0 hides the name and its
    // box.
    const double alpha = static_cast<double>(name_label_modulate.a) * name_fade_alpha;
    if (alpha > 0.0 && !player_name.empty()) {
        constexpr int size = 16;
        const TextMetrics m = context.measure_text(player_name, size);
        // Centres the text on the player: a width of 80 starts at -40.
        const float x = -static_cast<float>(m.width) / 2.0f;
        // The feet are at 0 and y grows downward, so this is 30 above the top of the body.
        const float y = -PlayerBody::HEIGHT - 30.0f;
        context.fill_rect({x - 3, y - 1, static_cast<float>(m.width) + 6, static_cast<float>(m.height) + 2},
                          Color(0, 0, 0, static_cast<float>(0.35 * alpha)));
        context.draw_text(player_name, x, y, size, Color(1, 1, 1, static_cast<float>(alpha)));
    }
}

}  // namespace stratum
