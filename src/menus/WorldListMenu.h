#pragma once
// WorldListMenu: the single-player worlds of the data folder, with a create
// panel, an edit panel (name and the two switches), deleting to the trash
// after a guarded confirmation, and entering: an older world is converted
// after a guarded confirmation, a newer one refused, an equal one opened
// through the world loading screen. Refusals and failures are notices; a
// failed write keeps its panel open.
#include <string>
#include <vector>

#include "menus/MenuScreen.h"

namespace stratum {

class Button;
class DragScroll;
class GridContainer;
class Label;
class LineEdit;
class OptionButton;
class Panel;
class SecondaryConfirmation;
class Selection;

class WorldListMenu : public MenuScreen {
public:
    explicit WorldListMenu(MenuContext& ctx);

    void back_request() override;

    void update_world_list();
    void create_world(const std::string& world_name);
    void delete_world(const std::string& world_name);
    void convert_world_version(const std::string& old_version);
    void enter_world();

    void _on_single_menu_button_1_pressed();  // enter
    void _on_single_menu_button_2_pressed();  // edit
    void _on_single_menu_button_3_pressed();  // back
    void _on_single_menu_button_4_pressed();  // create panel
    void _on_single_menu_button_5_pressed();  // delete
    void _on_create_world_button_1_pressed();
    void _on_create_world_button_2_pressed();
    void _on_edit_world_button_1_pressed();
    void _on_edit_world_button_2_pressed();

    // ---- parts, for the tests and the layout ----
    const std::vector<Selection*>& entries() const { return entries_; }
    Panel* create_panel() const { return create_panel_; }
    Panel* edit_panel() const { return edit_panel_; }
    LineEdit* create_name_field() const { return create_name_; }
    LineEdit* seed_field() const { return seed_; }
    OptionButton* world_type_choice() const { return world_type_; }
    OptionButton* gamemode_choice() const { return gamemode_; }
    OptionButton* create_cheat_choice() const { return create_cheat_; }
    OptionButton* create_achievement_choice() const { return create_achievement_; }
    LineEdit* edit_name_field() const { return edit_name_; }
    OptionButton* edit_cheat_choice() const { return edit_cheat_; }
    OptionButton* edit_achievement_choice() const { return edit_achievement_; }
    // The dialogs of this screen still open (notices and confirmations).
    std::vector<SecondaryConfirmation*> open_confirmations() const;

protected:
    void ready() override;
    void place_parts() override;

private:
    void warn(const std::string& key);
    void mark_selected(const std::string& name);
    SecondaryConfirmation* open_guarded(const std::string& text, std::function<void()> action);
    Button* add_button(Node* parent, const std::string& name, const std::string& caption, Vector2 size,
                       void (WorldListMenu::*handler)());

    Label* title_ = nullptr;
    DragScroll* list_ = nullptr;
    GridContainer* rows_ = nullptr;
    std::vector<Selection*> entries_;
    Button* buttons_[5] = {};
    Panel* create_panel_ = nullptr;
    LineEdit* create_name_ = nullptr;
    LineEdit* seed_ = nullptr;
    OptionButton* world_type_ = nullptr;
    OptionButton* gamemode_ = nullptr;
    OptionButton* create_cheat_ = nullptr;
    OptionButton* create_achievement_ = nullptr;
    Panel* edit_panel_ = nullptr;
    LineEdit* edit_name_ = nullptr;
    OptionButton* edit_cheat_ = nullptr;
    OptionButton* edit_achievement_ = nullptr;
};

}  // namespace stratum
