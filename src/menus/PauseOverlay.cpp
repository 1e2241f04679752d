/*
 * Builds a dimmed layer with a title and one centred column of five buttons, and ties each button
 * to a handler. The handlers keep no state of their own: they pass the request on to the game, its
 * interface or its menus. Save and quit is the path that ends this object's own life, so the order
 * of its steps matters.
 */
#include "menus/PauseOverlay.h"

#include "game/Game.h"
#include "game/MusicService.h"
#include "menus/MenuContext.h"
#include "menus/MenuLook.h"
#include "platform/widgets/Button.h"
#include "platform/widgets/Label.h"
#include "platform/widgets/Panel.h"
#include "world/StaticLoad.h"

namespace stratum {

PauseOverlay::PauseOverlay(MenuContext& ctx, Game& game) : GuiRoot("PauseOverlay"), ctx_(ctx), game_(game) {
    const double w = ctx.viewport.x, h = ctx.viewport.y;
    auto* shade = add_child(std::make_unique<Panel>("Shade"));
    shade->color = Color(0, 0, 0, 0.5f);
    shade->size = {w, h};
    auto* title = add_child(std::make_unique<Label>("Title", "GAME_PAUSED"));
    title->font_size = 28;
    title->autosize = false;
    title->h_align = Label::Align::center;
    title->position = {0, h / 2 - 120};
    title->size = {w, 40};
    back_ = add_child(MenuLook::button(ctx, "BackToGame", "BACK_TO_GAME", {320, 40}));
    back_->position = {w / 2 - 160, h / 2 - 50};
    quit_ = add_child(MenuLook::button(ctx, "SaveAndQuit", "SAVE_AND_QUIT", {320, 40}));
    quit_->position = {w / 2 - 160, h / 2 + 4};
    const std::pair<const char*, const char*> screens[] = {
        {"options", "SETTINGS"}, {"language", "LANGUAGE"}, {"resource_pack", "RESOURCE_PACK"}};
    for (std::size_t i = 0; i < std::size(screens); ++i) {
        const char* screen = screens[i].first;
        Button* b = add_child(MenuLook::button(ctx, screens[i].second, screens[i].second, {320, 40}));
        // These rows carry on the 54-pixel spacing of the two buttons above: with h = 720 the five
        // tops are 310, 364, 418, 472 and 526.
        b->position = {w / 2 - 160, h / 2 + 58 + static_cast<double>(i) * 54};
        // The pointer is captured by value and refers to a string literal, so it stays good after
        // the screens array is gone.
        b->pressed.connect([this, screen] { _on_screen_button_pressed(screen); });
    }
    back_->pressed.connect([this] { _on_back_to_game_pressed(); });
    quit_->pressed.connect([this] { _on_save_and_quit_pressed(); });
}

void PauseOverlay::_on_back_to_game_pressed() {
    // The back request with its click closes the pause screen as Esc does.
    game_.back_request(true);
}

void PauseOverlay::_on_save_and_quit_pressed() {
    ctx_.click();
    visible = false;
    // Leaving frees the game and this overlay with it: keep what is needed after.
    auto* music = ctx_.music;
    // From here on no member may be read, ctx_ included; the lines below use just the local
    // pointer and the global state.
    game_.menus().leave_game(game_);
    // Left for the menus: the next track comes from a menu list.
    if (music && !static_load().run().is_in_game) music->refresh_bgm();
}

void PauseOverlay::_on_screen_button_pressed(const char* screen) {
    ctx_.click();
    game_.interface().set_screen_visible(game_, screen, true);
}

}  // namespace stratum
