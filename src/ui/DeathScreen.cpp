/*
 * Builds a hidden 400 by 240 widget with a title, a message and three buttons, and holds those
 * buttons back just after it appears. open() disables them and starts a countdown, process() runs
 * it down and enables them, and close() hides the widget and cancels the countdown. A press
 * reaches the owner as a number from 1 to 3 through on_pressed.
 */
#include "ui/DeathScreen.h"

#include <memory>
#include <string>

#include "platform/widgets/Label.h"
#include "ui/GameButton.h"

namespace stratum {

namespace {
const char* const CAPTIONS[3] = {"RESPAWN", "SAVE_AND_QUIT", "LEAVE_SERVER"};
}  // namespace

DeathScreen::DeathScreen(ButtonSkin::TextureLoader loader) : Widget("DeathUI") {
    size = {400, 240};
    visible = false;
    auto title = std::make_unique<Label>("Title", "YOU_DIED");
    title->font_size = 32;
    add_child(std::move(title));
    message_ = add_child(std::make_unique<Label>("DeathMessage"));
    message_->translate = false;
    message_->position = {0, 48};
    for (int i = 0; i < 3; ++i) {
        auto b = std::make_unique<GameButton>("Button" + std::to_string(i + 1), CAPTIONS[i], loader);
        b->size = {400, 40};
        const int number = i + 1;
        // The captured copy gives each button its own number, and on_pressed is looked up at press
        // time, so it may be set after construction or left empty.
        b->pressed.connect([this, number] {
            if (on_pressed) on_pressed(number);
        });
        buttons_[static_cast<std::size_t>(i)] = add_child(std::move(b));
    }
    apply_role(ScreenRole::single);
}

void DeathScreen::apply_role(ScreenRole role) {
    const bool client = role == ScreenRole::client;
    buttons_[1]->visible = !client;
    buttons_[2]->visible = client;
    // Hidden buttons take no row: a client gets buttons 1 and 3 at y 96 and 144.
    float y = 96;
    for (GameButton* b : buttons_) {
        if (!b->visible) continue;
        b->position = {0, y};
        y += 48;
    }
}

void DeathScreen::set_buttons_enabled(bool enabled) {
    buttons_enabled_ = enabled;
    for (GameButton* b : buttons_) b->disabled = !enabled;
}

void DeathScreen::open(const std::string& message) {
    message_->set_text(message);
    set_buttons_enabled(false);
    timer_ = NO_PRESS_TIME;
    visible = true;
}

void DeathScreen::close() {
    visible = false;
    timer_ = 0;
}

void DeathScreen::process(double dt) {
    Widget::process(dt);
    if (timer_ <= 0) return;
    timer_ -= dt;
    if (timer_ <= 0) {
        // All the buttons come back on the same frame.
        timer_ = 0;
        set_buttons_enabled(true);
    }
}

}  // namespace stratum
