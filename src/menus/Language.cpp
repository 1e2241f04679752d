/*
 * A list of languages with a choice that takes effect on saving. Pressing an entry changes
 * select_language, process() colours the entry that matches it, and the save button applies and
 * stores it, while cancel puts the active language back. The same screen serves the main menu and
 * a running game: game_ is null in the menu, and that decides whether closing changes the scene or
 * hides the screen.
 */
#include "menus/Language.h"

#include "game/Game.h"
#include "menus/MenuContext.h"
#include "menus/MenuLook.h"
#include "platform/i18n/Translation.h"
#include "platform/widgets/Button.h"
#include "platform/widgets/Label.h"
#include "platform/widgets/Panel.h"
#include "world/StaticLoad.h"

namespace stratum {

namespace {

// The stored option comes first; while none is stored, the locale in use stands in for it.
std::string active_language() {
    const auto& language = static_load().options_store().language;
    return language ? *language : Translation::global().get_locale();
}

}  // namespace

Language::Language(MenuContext& ctx, Game* game) : MenuScreen(ctx, "Language"), game_(game) {
    auto* shade = add_child(std::make_unique<Panel>("Shade"));
    // Over a running game the shade lets the world show through a little; in the menu it is
    // opaque.
    shade->color = Color(0.05f, 0.05f, 0.08f, game ? 0.8f : 1.0f);
    auto* title = add_child(std::make_unique<Label>("Title", "LANGUAGE"));
    title->font_size = 28;
    title->color = MenuLook::title_color();
    for (const std::string& code : Translation::global().get_locales()) {
        // Each entry names its language in that language, whatever the locale.
        auto b = MenuLook::button(ctx, code, Translation::global().language_name(code), {300, 40});
        // The text is already the finished name, so it must not be looked up as a translation key.
        b->translate = false;
        Button* raw = add_child(std::move(b));
        // The code is captured by copy, since the loop's reference is gone by the time the button
        // is pressed.
        raw->pressed.connect([this, code] { _on_selection_language_pressed(code); });
        entries_.push_back(raw);
    }
    save_ = add_child(MenuLook::button(ctx, "LanguageButton1", "SAVE", {200, 40}));
    cancel_ = add_child(MenuLook::button(ctx, "LanguageButton2", "CANCEL", {200, 40}));
    save_->pressed.connect([this] { _on_language_button_1_pressed(); });
    cancel_->pressed.connect([this] { _on_language_button_2_pressed(); });
    select_language = active_language();
    // In a game the screen is made ahead of its use and stays hidden until it is opened.
    if (game_) visible = false;
    place_parts();
}

// Finds a button by its node name, which the constructor sets to the language code; an unknown
// code gives null.
Button* Language::entry(const std::string& code) const {
    for (Button* b : entries_)
        if (b->get_name() == code) return b;
    return nullptr;
}

// Works from the current viewport and moves the existing parts, so it can run again after a size
// change.
void Language::place_parts() {
    const double w = ctx_.viewport.x, h = ctx_.viewport.y;
    if (auto* shade = dynamic_cast<Panel*>(get_node("Shade"))) shade->size = {w, h};
    if (auto* title = dynamic_cast<Label*>(get_node("Title"))) title->position = {w / 2 - 60, h * 0.15};
    // Rows are 50 apart for buttons 40 high, which leaves a gap of 10. At a height of 600 the
    // first three entries stand at 180, 230 and 280.
    for (std::size_t i = 0; i < entries_.size(); ++i)
        entries_[i]->position = {w / 2 - 150, h * 0.3 + static_cast<double>(i) * 50};
    save_->position = {w / 2 - 210, h - 90};
    cancel_->position = {w / 2 + 10, h - 90};
}

void Language::process(double dt) {
    MenuScreen::process(dt);
    // The chosen entry stands out until it is saved or cancelled.
    for (Button* b : entries_) b->text_color = b->get_name() == select_language ? MenuLook::title_color() : Color(1, 1, 1, 1);
}

// Just marks the choice: locale and options stay as they are until the save button is pressed.
void Language::_on_selection_language_pressed(const std::string& code) {
    ctx_.click();
    select_language = code;
}

void Language::_on_language_button_1_pressed() {
    ctx_.click();
    StaticLoad& sl = static_load();
    // The locale first, so the file and every text agree from here on.
    Translation::global().set_locale(select_language);
    sl.options_store().save_options(Value::object({{"language", select_language}}));
    sl.options_store().set_locale(select_language);
    // In the menu the scene change is the last step, and the return keeps the null game_ from
    // being used below.
    if (!game_) {
        ctx_.change_scene(MenuScene::main_menu);
        return;
    }
    game_->interface().set_screen_visible(*game_, "language", false);
    // The game goes on behind the closed screen, so its interface is told to refresh the details
    // and achievement texts it already shows.
    game_->interface().update_game_details(*game_, true);
    game_->interface().refresh_achievement_info(*game_);
}

void Language::_on_language_button_2_pressed() {
    ctx_.click();
    // In a game this screen is hidden and not destroyed, so without the reset a cancelled choice
    // would still be marked at the next opening.
    select_language = active_language();
    if (game_) {
        game_->interface().set_screen_visible(*game_, "language", false);
        return;
    }
    ctx_.change_scene(MenuScene::main_menu);
}

}  // namespace stratum
