#pragma once
// PauseScreen: the seven buttons over play, shown by the role of the game:
// back, settings, language, achievements, open to others, save and quit,
// leave the server. Pausing freezes only the player's input; the world goes on.
// Below them a smaller button shows the resource-pack screen (number 8).
#include <array>
#include <functional>

#include "platform/widgets/Widget.h"
#include "ui/ButtonSkin.h"
#include "ui/ScreenRole.h"

namespace stratum {

class GameButton;
class MiddleButton;

class PauseScreen : public Widget {
public:
    static constexpr int BUTTON_COUNT = 7;
    struct ButtonState {
        bool shown = false;
        bool enabled = false;
        friend bool operator==(const ButtonState&, const ButtonState&) = default;
    };
    // Button1 .. Button7 for a role; a host's world is already open, so
    // "open to others" stays disabled.
    static std::array<ButtonState, BUTTON_COUNT> buttons_for(ScreenRole role);

    explicit PauseScreen(ButtonSkin::TextureLoader loader = {});

    void apply_role(ScreenRole role);
    // Button 1..7.
    GameButton& button(int number) { return *buttons_.at(static_cast<std::size_t>(number - 1)); }
    MiddleButton& pack_button() { return *pack_; }
    // Called with the button's number when one is pressed.
    std::function<void(int)> on_pressed;

private:
    std::array<GameButton*, BUTTON_COUNT> buttons_{};
    MiddleButton* pack_ = nullptr;
};

}  // namespace stratum
