/*
 * Drives one wait per instance, chosen by its role, from process() until waiting_done_ is set. The
 * scene role tries the change to the game once and falls back to the main menu, or to quitting, if
 * that fails. The terrain role covers the game in ready(), follows its chunk counts, and ends
 * through complete() and load_finished(), which uncover and unfreeze it.
 */
#include "menus/WorldLoadingScreen.h"

#include <algorithm>
#include <limits>
#include <utility>

#include "game/Game.h"
#include "game/Sky.h"
#include "menus/MenuContext.h"
#include "menus/MenuLook.h"
#include "platform/core/MainLoop.h"
#include "platform/core/Wait.h"
#include "platform/image/Png.h"
#include "platform/util/Random.h"
#include "platform/widgets/Label.h"
#include "platform/widgets/Panel.h"
#include "platform/widgets/ProgressBar.h"
#include "world/StaticLoad.h"

namespace stratum {

WorldLoadingScreen::WorldLoadingScreen(MenuContext& ctx, Role role, Game* game, bool headless)
    : MenuScreen(ctx, role == Role::scene ? "LoadingWorldUI" : "LoadingTerrainUI"), role_(role), headless_(headless) {
    if (game) game_ = NodeHandle<Game>(game);
    // Headless, all widget pointers stay null, which is why the setters below test them. Title and
    // bar value are still recorded for the getters.
    if (headless_) return;
    backdrop_ = add_child(std::make_unique<Panel>("Backdrop"));
    backdrop_->color = Color(0.12f, 0.09f, 0.07f, 1);
    backdrop_->texture = ctx.packaged_texture("Textures/GUI/backdrop_dirt.png");
    title_ = add_child(std::make_unique<Label>("Title"));
    title_->font_size = 28;
    title_->autosize = false;
    title_->h_align = Label::Align::center;
    bar_ = add_child(std::make_unique<ProgressBar>("ProgressBar"));
    bar_->show_percentage = true;
    tip_ = add_child(std::make_unique<Label>("Tip"));
    tip_->autosize = false;
    tip_->wrap = true;
    tip_->h_align = Label::Align::center;
    tip_->color = Color(0.85f, 0.85f, 0.85f, 1);
    place_parts();
}

void WorldLoadingScreen::place_parts() {
    if (headless_) return;
    const double w = ctx_.viewport.x, h = ctx_.viewport.y;
    backdrop_->size = {w, h};
    title_->position = {0, h / 2 - 90};
    title_->size = {w, 40};
    bar_->position = {w / 2 - 250, h / 2 - 20};
    bar_->size = {500, 28};
    tip_->position = {w / 2 - 350, h / 2 + 30};
    tip_->size = {700, 80};
}

std::optional<int> WorldLoadingScreen::terrain_percent(std::int64_t loaded, std::int64_t total) {
    // A total of zero would divide by zero below, and it means there is nothing to measure yet.
    if (total <= 0) return std::nullopt;
    // Integers only; more loaded than counted is held at 100.
    const std::int64_t held = std::clamp<std::int64_t>(loaded, 0, total);
    // Above this limit held * 100 could overflow, so the total is divided first.
    if (total > std::numeric_limits<std::int64_t>::max() / 100)
        return static_cast<int>(std::min<std::int64_t>(held / (total / 100), 100));
    // Rounds down: 1 of 3 gives 33 and 199 of 200 gives 99, so 100 is not shown here before the
    // last chunk is in.
    return static_cast<int>(held * 100 / total);
}

void WorldLoadingScreen::set_title(const std::string& key) {
    title_text_ = key;
    if (title_) title_->set_text(key);
}

void WorldLoadingScreen::set_bar(int value) {
    bar_value_ = std::clamp(value, 0, 100);
    if (bar_) bar_->set_value(bar_value_);
}

void WorldLoadingScreen::update_tip() {
    if (headless_ || static_load().run().is_dedicated_server) return;
    tip_text_ = "TIP_" + std::to_string(Random::from_entropy().randi_range(0, 1));
    if (tip_) tip_->set_text(tip_text_);
}

void WorldLoadingScreen::ready() {
    MenuScreen::ready();
    if (bar_) bar_->set_range(0, 100);
    update_tip();
    if (role_ == Role::terrain) cover_game(true);
    if (role_ != Role::scene) return;
    RunState& run = static_load().run();
    // Has to run before world_path is read for the icon.
    run.update_select_world_path();
    const Image icon = load_png_file(run.world_path + "/icon.png");
    if (icon.empty()) {
        run.world_icon_buffer.reset();
    } else {
        run.world_icon_buffer = encode_png_scaled(icon, 256, 256);
        // A missing icon and a failed encoding end alike, so a buffer that is set always holds
        // data.
        if (run.world_icon_buffer->empty()) run.world_icon_buffer.reset();
    }
}

void WorldLoadingScreen::process(double dt) {
    MenuScreen::process(dt);
    if (waiting_done_) return;
    if (role_ == Role::scene) {
        load_scene();
    } else {
        load_terrain();
    }
}

void WorldLoadingScreen::load_scene() {
    set_title("LOADING_SCENE");
    // The game scene is made whole by its factory: once this screen runs, it
    // can be made, so the bar is full and the change follows at once.
    set_bar(100);
    // Set before the change is tried, so a failure is not repeated on every frame.
    waiting_done_ = true;
    RunState& run = static_load().run();
    run.is_in_game = true;
    if (!ctx_.change_scene(MenuScene::game)) {
        run.is_in_game = false;
        // Nothing to wait for: back to the menu with the reason.
        if (ctx_.change_scene(MenuScene::main_menu)) {
            static_load().pop_notification(nullptr, "WARNING", "WORLD_LOAD_FAILED");
        } else if (MainLoop* loop = get_loop()) {
            loop->request_quit();
        }
    }
}

void WorldLoadingScreen::load_terrain() {
    // The handle is asked anew on each call, as the game may be gone by then.
    Game* game = game_.get();
    if (!game || !game->start_failure.empty()) {
        // The start failed: the menus take over from here; nothing waits.
        waiting_done_ = true;
        return;
    }
    set_title("LOADING_TERRAIN");
    // Every chunk asked for comes in (a damaged one generated again).
    if (const auto percent = terrain_percent(game->loaded_chunk_num, game->total_chunk_num)) {
        set_bar(*percent);
        // Latched: if the total grows later and the percentage drops, the terrain still counts as
        // loaded.
        if (*percent >= 100) is_loaded_terrain_ = true;
    }
    const PlayerEntity* player = game->get_local_player();
    if (is_loaded_terrain_ && player && !player->is_frozen) {
        // Stops process() from starting a second complete() during the pause.
        waiting_done_ = true;
        start_task(complete());
    }
}

Task WorldLoadingScreen::complete() {
    set_title("COMPLETED");
    co_await seconds(COMPLETED_TIME);
    load_finished();
}

void WorldLoadingScreen::load_finished() {
    // load_finished() is public, so this guard keeps a repeated call from unfreezing the game
    // again.
    if (completed_) return;
    completed_ = true;
    cover_game(false);
    if (Game* game = game_.get()) game->unfreeze_game();
    visible = false;
}

// Remembers what was visible and restores exactly that: a sky hidden beforehand stays hidden. The
// test against covering_ matters, because covering twice would record the already hidden state and
// the world would never come back.
void WorldLoadingScreen::cover_game(bool covered) {
    // Headless nothing is drawn; the screen's backdrop is what covers.
    Game* game = game_.get();
    if (headless_ || !game || covered == covering_) return;
    covering_ = covered;
    if (covered) {
        if (game->world) world_was_visible_ = std::exchange(game->world->visible, false);
        if (game->sky) sky_was_visible_ = std::exchange(game->sky->visible, false);
    } else {
        if (game->world) game->world->visible = world_was_visible_;
        if (game->sky) game->sky->visible = sky_was_visible_;
    }
}

}  // namespace stratum
