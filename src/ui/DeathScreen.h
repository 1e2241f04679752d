#pragma once
// DeathScreen: shown when the local player dies: the death message and the
// respawn, save-and-quit and leave buttons, which ignore presses for the
// first second (and show their disabled look meanwhile).
#include <array>
#include <functional>
#include <string>

#include "platform/widgets/Widget.h"
#include "ui/ButtonSkin.h"
#include "ui/ScreenRole.h"

namespace stratum {

class GameButton;
class Label;

class DeathScreen : public Widget {
public:
    static constexpr double NO_PRESS_TIME = 1.0;

    explicit DeathScreen(ButtonSkin::TextureLoader loader = {});

    // Button1 respawn, Button2 save and quit (single player, host), Button3 leave (client).
    void apply_role(ScreenRole role);
    // Shows the screen with its buttons disabled for NO_PRESS_TIME.
    void open(const std::string& message);
    void close();
    bool buttons_enabled() const { return buttons_enabled_; }
    double die_no_press_timer() const { return timer_; }
    GameButton& button(int number) { return *buttons_.at(static_cast<std::size_t>(number - 1)); }
    Label& message_label() { return *message_; }
    std::function<void(int)> on_pressed;

    void process(double dt) override;

private:
    void set_buttons_enabled(bool enabled);

    std::array<GameButton*, 3> buttons_{};
    Label* message_ = nullptr;
    double timer_ = 0;
    bool buttons_enabled_ = true;
};

}  // namespace stratum
