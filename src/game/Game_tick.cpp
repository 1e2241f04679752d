// The world clock: one tick every 0.05 s, a day of 24,000 ticks, the sky that
// follows it and the moon's phase. The host is the clock's authority and tells
// the other peers the time every 1000 ticks; they run the same clock between.
#include <memory>

#include "game/DayCycle.h"
#include "game/ChunkPictures.h"
#include "game/Game.h"
#include "game/Sky.h"
#include "game/WorldLightPass.h"
#include "platform/core/MainLoop.h"
#include "world/StaticLoad.h"

namespace stratum {

void Game::make_sky() {
    sky = add_child(std::make_unique<Sky>());
    move_child(sky, 0);
    // The sky is drawn first: a frame that drew it again leaves the light's
    // picture redraws to the next one.
    if (chunk_pictures) chunk_pictures->set_frame_is_busy([this] { return sky && sky->redrew_last_frame(); });
    world_light_pass_ = WorldLightPass::wrap(*this, *world);
}

void Game::tick_once() {
    update_day_night_cycle();
    // Growth runs beside the clock: a growing tree makes it wait a frame,
    // and the clock does not wait for it.
    if (is_authority()) {
        if (MainLoop* loop = get_loop()) tick_cycle_thread.start(loop->scheduler(), update_nature_growth(), get_id());
    }
    const WorldClock::Step step = clock_.advance();
    if (step.is_new_day) update_moon_phase();
    if (step.is_broadcast && is_host())
        network().reply_for_world_info(step.tick, clock_.day(), sky ? sky->cloud_offset : 0.0, true);
}

void Game::update_day_night_cycle() {
    const double night = calculate_current_sky_light(false);
    if (!sky) return;
    const double clouds = DayCycle::cloud_darkness(clock_.tick());
    sky->backdrop = Sky::backdrop_for(static_cast<double>(clock_.sky_light()));
    sky->sky_tint = DayCycle::sky_color(night);
    sky->sky_opacity = 1.0 - night;
    sky->cloud_opacity = 1.0 - clouds;
    sky->star_opacity = night;
    sky->mini_map_sky_color = DayCycle::mini_map_sky_color(night);
    sky->mini_map_star_opacity = night;
}

double Game::calculate_current_sky_light(bool is_init) {
    if (sky) {
        const double moon = DayCycle::moon_progress(clock_.tick());
        if (moon != sky->moon_progress) sky->moon_progress = moon;
        const double sun = DayCycle::sun_progress(clock_.tick());
        if (sun != sky->sun_progress) sky->sun_progress = sun;
    }
    if (clock_.step_sky_light(is_init)) refresh_all_light();
    return clock_.night_ratio();
}

void Game::update_moon_phase() {
    if (!sky) return;
    const auto& phases = static_load().game_data().moon_phase_dict;
    const auto it = phases.find(clock_.moon_phase());
    // A pack without this phase keeps showing the moon it had.
    if (it == phases.end()) return;
    sky->moon_x = static_cast<int>(it->second.x);
    sky->moon_y = static_cast<int>(it->second.y);
    sky->moon_brightness = it->second.brightness;
}

void Game::set_tick_timer(std::int64_t tick) {
    clock_.set_tick(tick);
    calculate_current_sky_light(true);
    update_day_night_cycle();
}

void Game::update_path_2d() {
    if (sky) sky->update_path_2d(static_cast<double>(viewport_width));
}

}  // namespace stratum
