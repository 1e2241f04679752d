#pragma once
// Language: the screen that chooses the locale. One entry per translation
// table, named by its language code; pressing one chooses it
// (`select_language`), Save makes it the locale of every text at once and
// stores "language", Cancel sets the choice back to the active locale. In a
// game the game screen builds it once and shows and hides it; a save there
// also rebuilds the texts the game composes from translated pieces.
#include <string>
#include <vector>

#include "menus/MenuScreen.h"

namespace stratum {

class Button;
class Game;

class Language : public MenuScreen {
public:
    explicit Language(MenuContext& ctx, Game* game = nullptr);

    void back_request() override { _on_language_button_2_pressed(); }

    void _on_selection_language_pressed(const std::string& code);
    void _on_language_button_1_pressed();
    void _on_language_button_2_pressed();

    std::string select_language;
    const std::vector<Button*>& entries() const { return entries_; }
    Button* entry(const std::string& code) const;

protected:
    void place_parts() override;
    void process(double dt) override;

private:
    Game* game_ = nullptr;
    std::vector<Button*> entries_;
    Button* save_ = nullptr;
    Button* cancel_ = nullptr;
};

}  // namespace stratum
