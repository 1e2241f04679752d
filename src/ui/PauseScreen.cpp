/*
 * Builds the pause menu's widgets once in the constructor and leaves showing, disabling and
 * stacking them to apply_role, which can run again whenever the role changes. buttons_for holds
 * the rules and touches no widget. Presses reach the owner as plain numbers through on_pressed.
 */
#include "ui/PauseScreen.h"

#include <memory>
#include <string>

#include "platform/widgets/Label.h"
#include "ui/GameButton.h"
#include "ui/MiddleButton.h"

namespace stratum {

namespace {
// The order is fixed by use: index i is button i + 1, and buttons_for picks entries 4, 5 and 6 by
// index.
const char* const CAPTIONS[PauseScreen::BUTTON_COUNT] = {
    "BACK_TO_GAME", "SETTINGS", "LANGUAGE", "ACHIEVEMENT", "OPEN_TO_LAN", "SAVE_AND_QUIT", "LEAVE_SERVER",
};
constexpr float TOP = 56;   // below the title
constexpr float STEP = 48;  // one button and its gap
constexpr int PACK_NUMBER = 8;
}  // namespace

std::array<PauseScreen::ButtonState, PauseScreen::BUTTON_COUNT> PauseScreen::buttons_for(ScreenRole role) {
    std::array<ButtonState, BUTTON_COUNT> out{};
    for (int i = 0; i < BUTTON_COUNT; ++i) out[static_cast<std::size_t>(i)] = {i < 6, i < 6};
    if (role == ScreenRole::host) out[4].enabled = false;
    if (role == ScreenRole::client) {
        out[4] = {false, false};
        out[5] = {false, false};
        out[6] = {true, true};
    }
    return out;
}

PauseScreen::PauseScreen(ButtonSkin::TextureLoader loader) : Widget("PauseUI") {
    size = {400, TOP + 7 * STEP + 40};
    mouse_filter = MouseFilter::stop;
    auto title = std::make_unique<Label>("Title", "GAME_PAUSED");
    title->font_size = 28;
    title->autosize = false;
    title->h_align = Label::Align::center;
    title->size = {400, 40};
    add_child(std::move(title));
    for (int i = 0; i < BUTTON_COUNT; ++i) {
        auto b = std::make_unique<GameButton>("Button" + std::to_string(i + 1), CAPTIONS[i], loader);
        b->size = {400, 40};
        b->position = {0, static_cast<float>(i * 48)};
        const int number = i + 1;
        // on_pressed is tested at the press, so it may be set after construction or left empty.
        b->pressed.connect([this, number] {
            if (on_pressed) on_pressed(number);
        });
        buttons_[static_cast<std::size_t>(i)] = add_child(std::move(b));
    }
    auto pack = std::make_unique<MiddleButton>("PackButton", "RESOURCE_PACK", loader);
    pack->size = {240, 32};
    pack->pressed.connect([this] {
        if (on_pressed) on_pressed(PACK_NUMBER);
    });
    pack_ = add_child(std::move(pack));
    apply_role(ScreenRole::single);
}

// Hidden buttons take no row, so the ones below move up. A client sees five: y ends at 56 + 5 * 48
// = 296, the pack button sits at 300 and the height becomes 332; in single player the height is
// 380.
void PauseScreen::apply_role(ScreenRole role) {
    const auto states = buttons_for(role);
    float y = TOP;
    for (std::size_t i = 0; i < states.size(); ++i) {
        buttons_[i]->visible = states[i].shown;
        buttons_[i]->disabled = !states[i].enabled;
        if (states[i].shown) {
            buttons_[i]->position = {0, y};
            y += STEP;
        }
    }
    pack_->position = {(size.x - pack_->size.x) / 2, y + 4};
    size.y = y + 4 + pack_->size.y;
}

}  // namespace stratum
