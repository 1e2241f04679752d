#pragma once
// ResourcePack: the screen that chooses the resource pack. Saving stores
// "resource_pack", re-points the default skin, and then returns to the main
// menu (which shows the new skin) or, in a game, puts the pack's tiles, sky
// pictures and items on the running game at once.
#include "menus/MenuScreen.h"
#include "platform/core/Task.h"

namespace stratum {

class Button;
class Game;
class OptionButton;

class ResourcePack : public MenuScreen {
public:
    explicit ResourcePack(MenuContext& ctx, Game* game = nullptr);

    void back_request() override { _on_options_button_2_pressed(); }

    // Selects the stored pack (an unknown one: the default pack); nothing
    // when the file does not load.
    void load_options();
    void _on_options_button_1_pressed();
    void _on_options_button_2_pressed();

    // The pack the choice shows now.
    std::string chosen_pack() const;
    OptionButton* choice() const { return choice_; }
    bool is_saving() const { return saving_; }

protected:
    void place_parts() override;

private:
    Task save_pack(std::string pack);

    Game* game_ = nullptr;
    OptionButton* choice_ = nullptr;
    Button* save_ = nullptr;
    Button* cancel_ = nullptr;
    bool saving_ = false;
};

}  // namespace stratum
