#pragma once
// MainMenu: the screen an interactive run opens with and to which the other
// screens and a left game return. Every visit runs the whole start sequence
// again (MenuStartup), shows the release note when its rule says so, and
// puts the player model in the chosen skin before the turning panorama.
//
// Buttons: 1 the world list, 2 the server list (not built yet: a notice says
// so), 3 settings, 4 language, 5 resource packs, 6 quit once the click has
// sounded; change skin (our own file chooser), clear skin, help and release
// note.
#include <string>

#include "menus/MenuScreen.h"
#include "platform/core/Task.h"

namespace stratum {

class BigNotice;
class Button;
class FileChooser;
class Label;
class Panorama;
class Background;
class PlayerModelView;
class Slogan;

class MainMenu : public MenuScreen {
public:
    explicit MainMenu(MenuContext& ctx);

    void back_request() override;
    void process(double dt) override;

    void _on_menu_button_1_pressed();
    void _on_menu_button_2_pressed();
    void _on_menu_button_3_pressed();
    void _on_menu_button_4_pressed();
    void _on_menu_button_5_pressed();
    void _on_menu_button_6_pressed();
    void _on_menu_change_skin_button_pressed();
    void _on_menu_clear_skin_button_pressed();
    void _on_menu_help_button_pressed();
    void _on_menu_info_button_pressed();
    void _on_change_skin_file_dialog_file_selected(const std::string& path);

    // The default skin of the pack, replaced by the chosen one when that loads.
    void update_player_model_skin();
    // What update_player_model_skin puts on the model: the chosen skin's path
    // when it loads as a picture, else the pack's default skin.
    static std::string skin_to_show();

    bool release_note_shown() const { return release_note_shown_; }
    bool is_quitting() const { return quitting_; }
    Button* button(int number) const;
    FileChooser* skin_chooser() const { return chooser_; }
    Panorama* panorama() const { return panorama_; }
    PlayerModelView* player_model() const { return model_; }

protected:
    void ready() override;
    void place_parts() override;

private:
    Task start_sequence_end();
    Task quit_after_click();
    Task reapply_skin(bool with_default_path);
    void notice(const std::string& text);
    Button* add_button(const std::string& name, const std::string& caption, void (MainMenu::*handler)());

    Panorama* panorama_ = nullptr;
    Background* background_ = nullptr;
    Label* title_ = nullptr;
    Label* title_shadow_ = nullptr;
    Slogan* slogan_ = nullptr;
    Label* version_ = nullptr;
    PlayerModelView* model_ = nullptr;
    FileChooser* chooser_ = nullptr;
    Button* buttons_[6] = {};
    Button* change_skin_ = nullptr;
    Button* clear_skin_ = nullptr;
    Button* help_ = nullptr;
    Button* info_ = nullptr;
    bool release_note_shown_ = false;
    bool quitting_ = false;
};

}  // namespace stratum
