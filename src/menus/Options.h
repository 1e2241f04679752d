#pragma once
// Options: the settings screen. In the menus it is a scene of its own, built
// on each visit and filled from the options file; in a game the game screen
// builds it once, shows and hides it, and a save applies every setting to
// the running game at once. Cancel (and the back request) saves nothing and
// reverts nothing: in a game the controls keep their unsaved values.
//
// Controls: the player name, five sliders with labels (render distance,
// zoom, music and sound volume, mini-map zoom), the selection-box mode and
// seven switches (index 0 "on", 1 "off").
#include <memory>
#include <string>

#include "menus/MenuScreen.h"
#include "menus/OptionsValues.h"

namespace stratum {

class Button;
class Game;
class GameSettingsTarget;
class Label;
class LineEdit;
class OptionButton;
class Slider;

class Options : public MenuScreen {
public:
    // With `game` the screen is the game's copy: it starts hidden.
    explicit Options(MenuContext& ctx, Game* game = nullptr);
    ~Options() override;

    void back_request() override { _on_options_button_2_pressed(); }

    // Fills the controls from the file; nothing when the file does not load.
    void load_options();
    // In a game: the mini-map zoom slider takes the game's zoom now.
    void load_in_game_options();
    void _on_options_button_1_pressed();
    void _on_options_button_2_pressed();

    // What the controls hold now, and putting values into them.
    OptionsValues values() const;
    void set_values(const OptionsValues& values);

    // The whole save, the name checks first: false (with a notice under
    // `notice_root`) when the name is refused, and then nothing is done.
    // `in_game` receives the game's steps; without it the save returns to
    // the main menu.
    static bool save(const OptionsValues& values, MenuContext& ctx, GameSettingsTarget* in_game, Node* notice_root);

    // A slider's label: `dragging` words a volume at 0 as "OFF".
    enum class SliderKind { plain, percent, volume };
    static std::string slider_text(SliderKind kind, int value, bool dragging);

    // The controls, for tests and the interface.
    LineEdit* name_field() const { return name_; }
    Slider* slider(const std::string& key) const;
    Label* slider_label(const std::string& key) const;
    OptionButton* choice(const std::string& key) const;
    Button* save_button() const { return save_; }
    Button* cancel_button() const { return cancel_; }

protected:
    void place_parts() override;

private:
    struct Row;
    void add_slider(const std::string& key, const char* caption, SliderKind kind, int min, int max);
    void add_choice(const std::string& key, const char* caption, std::vector<std::string> items);

    Game* game_ = nullptr;
    std::unique_ptr<GameSettingsTarget> in_game_;
    std::vector<Row> rows_;
    LineEdit* name_ = nullptr;
    Label* title_ = nullptr;
    Button* save_ = nullptr;
    Button* cancel_ = nullptr;
};

}  // namespace stratum
