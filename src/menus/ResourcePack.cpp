/*
 * Lets the player pick one pack from the global list, stores the choice and applies it. The same
 * screen serves two places: without a game it ends by changing to the main menu, with one it
 * starts hidden and is hidden again through the game's interface. Item indices in the choice match
 * indices in resource_pack_dictionary, and selecting, loading and reading back all rely on that.
 * Saving runs as a task with short waits, guarded by saving_.
 */
#include "menus/ResourcePack.h"

#include "game/Game.h"
#include "menus/MenuContext.h"
#include "menus/MenuLook.h"
#include "platform/core/Wait.h"
#include "platform/io/ConfigFile.h"
#include "platform/util/Text.h"
#include "platform/widgets/Button.h"
#include "platform/widgets/Label.h"
#include "platform/widgets/OptionButton.h"
#include "platform/widgets/Panel.h"
#include "world/StaticLoad.h"

namespace stratum {

ResourcePack::ResourcePack(MenuContext& ctx, Game* game) : MenuScreen(ctx, "ResourcePack"), game_(game) {
    auto* shade = add_child(std::make_unique<Panel>("Shade"));
    shade->color = Color(0.05f, 0.05f, 0.08f, game ? 0.8f : 1.0f);
    auto* title = add_child(std::make_unique<Label>("Title", "RESOURCE_PACK"));
    title->font_size = 28;
    title->color = MenuLook::title_color();
    auto choice = std::make_unique<OptionButton>("ResourcePackChoice");
    // The captions are the packs' names in upper case, as translation keys.
    for (const std::string& pack : static_load().resource_pack_dictionary) choice->add_item(to_upper(pack));
    // The default pack is selected first, so the choice still shows it when load_options finds no
    // readable file.
    const auto& packs = static_load().resource_pack_dictionary;
    for (std::size_t i = 0; i < packs.size(); ++i)
        if (packs[i] == StaticLoad::default_resource_pack) choice->select(static_cast<int>(i));
    choice->size = {300, 40};
    // Styled before the move below, which leaves the local pointer empty.
    MenuLook::style_button(ctx, *choice);
    choice_ = add_child(std::move(choice));
    save_ = add_child(MenuLook::button(ctx, "OptionsButton1", "SAVE", {200, 40}));
    cancel_ = add_child(MenuLook::button(ctx, "OptionsButton2", "CANCEL", {200, 40}));
    save_->pressed.connect([this] { _on_options_button_1_pressed(); });
    cancel_->pressed.connect([this] { _on_options_button_2_pressed(); });
    if (game_) visible = false;
    load_options();
    // Must come after the choice and both buttons exist, since place_parts uses their pointers
    // without a check.
    place_parts();
}

void ResourcePack::place_parts() {
    const double w = ctx_.viewport.x, h = ctx_.viewport.y;
    // Found by the node names given in the constructor; a name changed in one place alone would
    // leave that part unplaced.
    if (auto* shade = dynamic_cast<Panel*>(get_node("Shade"))) shade->size = {w, h};
    if (auto* title = dynamic_cast<Label*>(get_node("Title"))) title->position = {w / 2 - 80, h * 0.2};
    choice_->position = {w / 2 - 150, h * 0.4};
    save_->position = {w / 2 - 210, h * 0.6};
    cancel_->position = {w / 2 + 10, h * 0.6};
}

void ResourcePack::load_options() {
    ConfigFile file;
    if (file.load(static_load().options_store().options_file_path()) != ConfigFile::LoadResult::ok) return;
    const std::string pack = StaticLoad::known_resource_pack(value_text(file.get_value("options", "resource_pack")));
    const auto& packs = static_load().resource_pack_dictionary;
    for (std::size_t i = 0; i < packs.size(); ++i)
        if (packs[i] == pack) choice_->select(static_cast<int>(i));
}

std::string ResourcePack::chosen_pack() const {
    const auto& packs = static_load().resource_pack_dictionary;
    const int i = choice_->get_selected();
    // An index outside the list, such as -1 for no selection, gives the default pack.
    return i >= 0 && static_cast<std::size_t>(i) < packs.size() ? packs[static_cast<std::size_t>(i)]
                                                                 : StaticLoad::default_resource_pack;
}

void ResourcePack::_on_options_button_1_pressed() {
    ctx_.click();
    // Further presses during a running save still click but start no second task.
    if (saving_) return;
    saving_ = true;
    start_task(save_pack(chosen_pack()));
}

// The name is taken by value because the coroutine needs it again after its waits, when the
// caller's string is gone.
Task ResourcePack::save_pack(std::string pack) {
    StaticLoad& sl = static_load();
    sl.options_store().save_options(Value::object({{"resource_pack", pack}}));
    co_await seconds(0.01);
    sl.options_store().update_default_skin_path();
    co_await seconds(0.01);
    // Cleared before either way out; left set, it would make the save button ignore later presses
    // on a screen that is shown again.
    saving_ = false;
    if (!game_) {
        ctx_.change_scene(MenuScene::main_menu);
        co_return;
    }
    game_->resource_pack = pack;
    game_->update_resource_pack();
    game_->interface().set_screen_visible(*game_, "resource_pack", false);
}

void ResourcePack::_on_options_button_2_pressed() {
    ctx_.click();
    if (game_) {
        game_->interface().set_screen_visible(*game_, "resource_pack", false);
        return;
    }
    ctx_.change_scene(MenuScene::main_menu);
}

}  // namespace stratum
