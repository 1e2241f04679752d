/*
 * Builds, shows, lays out and closes the inventory and crafting screens, which share one
 * controller. set_visible creates the controller and the named screen when they are first needed,
 * and later calls reuse them through node handles. A close button does not hide its screen
 * directly: it goes through request_close, which starts a timer that process runs down before
 * handing over to ScreenProcedures. resize stores the window size that later layouts and the name
 * label depend on.
 */
#include "ui/InventoryScreens.h"

#include <algorithm>
#include <cmath>

#include "entities/Player.h"
#include "game/Game.h"
#include "game/SoundService.h"
#include "platform/gfx/DrawContext.h"
#include "platform/i18n/Translation.h"
#include "ui/InventoryPlayerModel.h"
#include "ui/ScreenProcedures.h"
#include "platform/widgets/Widget.h"
#include "ui/InventoryController.h"
#include "ui/InventoryScreen.h"

namespace stratum {

InventoryScreens::InventoryScreens() = default;
// Defined here and not in the header, because unique_ptr needs the full InventoryController type
// to delete it and the header only declares it.
InventoryScreens::~InventoryScreens() = default;

bool InventoryScreens::set_visible(Game& game, std::string_view screen, bool visible) {
    const bool inventory = screen == "inventory";
    if (!inventory && screen != "crafting") return false;
    if (!controller_) controller_ = std::make_unique<InventoryController>(game);
    NodeHandle<InventoryScreen>& handle = inventory ? inventory_ : crafting_;
    InventoryScreen* s = handle.get();
    if (!s && visible) {
        Node* under = game.interface_root ? game.interface_root : static_cast<Node*>(&game);
        s = under->add_child(std::make_unique<InventoryScreen>(game, *controller_, inventory ? 2 : 3));
        // The callback keeps this object and the game by reference, so both must outlive the
        // screen.
        s->on_close = [this, inventory, &game] {
            game.sound_audio_manager().play_click();
            request_close(inventory ? "inventory" : "crafting");
        };
        handle = s;
    }
    // Hiding a screen that was never built still counts as handled.
    if (!s) return true;
    const bool was = s->visible;
    if (visible) {
        auto* p = dynamic_cast<Player*>(game.get_local_player());
        // Read again at each showing, so a change of gamemode takes effect the next time the
        // screen opens.
        s->set_creative(p && p->gamemode == "creative");
        s->layout(window_);
        if (s->get_parent()) s->get_parent()->move_child(s, s->get_parent()->get_child_count() - 1);
    }
    s->visible = visible;
    // Only a change from shown to hidden reaches the controller, so hiding twice closes once. The
    // 2 and 3 match the numbers the screens were built with.
    if (was && !visible) controller_->close_screen(inventory ? 2 : 3);
    return true;
}

bool InventoryScreens::is_visible(std::string_view screen) const {
    const InventoryScreen* s = screen == "inventory" ? inventory_.get() : screen == "crafting" ? crafting_.get() : nullptr;
    return s && s->visible;
}

const InventoryScreen* InventoryScreens::screen(std::string_view name) const {
    return name == "inventory" ? inventory_.get() : name == "crafting" ? crafting_.get() : nullptr;
}

InventoryScreen* InventoryScreens::screen(std::string_view name) {
    return name == "inventory" ? inventory_.get() : name == "crafting" ? crafting_.get() : nullptr;
}

void InventoryScreens::resize(Vector2 window) {
    window_ = window;
    if (InventoryScreen* s = inventory_.get()) s->layout(window);
    if (InventoryScreen* s = crafting_.get()) s->layout(window);
}

void InventoryScreens::scroll_catalogue(int rows) {
    for (InventoryScreen* s : {inventory_.get(), crafting_.get()})
        if (s && s->visible) s->scroll_catalogue(rows);
}

void InventoryScreens::request_close(std::string_view screen) {
    // There is one pending close for both screens: a new request replaces the old one and restarts
    // the delay.
    close_inventory_ = screen == "inventory";
    close_timer_ = CLOSE_DELAY;
}

void InventoryScreens::process(Game& game, double dt, Vector2 look_target) {
    // A NaN would slip past both timer tests below and close the screen early.
    if (!std::isfinite(dt) || dt < 0) dt = 0;
    if (controller_) controller_->tick(dt);
    if (InventoryScreen* s = inventory_.get(); s && s->visible && s->player_model())
        s->player_model()->look_at(look_target);
    if (close_timer_ < 0) return;
    // With 4 ms frames the 0.01 s delay goes 0.006, 0.002, -0.002 and closes on the third; a 16 ms
    // frame closes at once.
    close_timer_ -= dt;
    if (close_timer_ > 0) return;
    // Switched off before the close runs, so a request made during it is kept.
    close_timer_ = -1;
    InterfaceState& ui = game.interface_state();
    // The screen may have been closed by other means during the delay, hence the check of its
    // state.
    if (close_inventory_ && ui.is_inventory) ScreenProcedures::close_inventory(game);
    if (!close_inventory_ && ui.is_crafting) ScreenProcedures::close_crafting(game);
}

void InventoryScreens::draw_name_label(DrawContext& context, Vector2 pointer) const {
    if (!controller_ || !controller_->name_label().shown()) return;
    if (!is_visible("inventory") && !is_visible("crafting")) return;
    const std::string text = tr(controller_->name_label().item());
    // Big enough to read at every window size: the font's own 16 px or more.
    const int size = std::max(16, static_cast<int>(std::lround(std::min(window_.x, window_.y) / 40.0)) / 8 * 8);
    // For a 1280 x 720 window the size is 720 / 40 = 18, cut down to the multiple 16; a height of
    // 1080 gives 27, cut to 24.
    const TextMetrics m = context.measure_text(text, size);
    const float pad = static_cast<float>(size) * 0.35f;
    const float w = static_cast<float>(m.width) + pad * 2;
    const float h = static_cast<float>(m.height) + pad * 2;
    // Up and right of the pointer, kept inside the window.
    float x = static_cast<float>(pointer.x) + static_cast<float>(size);
    float y = static_cast<float>(pointer.y) - h - static_cast<float>(size) * 0.5f;
    // The inner max keeps the upper bound from falling below 0, which std::clamp does not allow; a
    // label wider than the window starts at its left edge.
    x = std::clamp(x, 0.0f, std::max(0.0f, static_cast<float>(window_.x) - w));
    y = std::clamp(y, 0.0f, std::max(0.0f, static_cast<float>(window_.y) - h));
    context.fill_rect({x, y, w, h}, Color(0.06f, 0.02f, 0.12f, 0.92f));
    context.draw_rect_outline({x, y, w, h}, Color(0.35f, 0.2f, 0.7f, 1.0f), 2.0f);
    context.draw_text(text, x + pad + 1, y + pad + 1, size, Color(0.25f, 0.25f, 0.25f, 1.0f));
    context.draw_text(text, x + pad, y + pad, size, Color(1, 1, 1, 1));
}

}  // namespace stratum
