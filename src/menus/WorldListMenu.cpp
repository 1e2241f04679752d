/*
 * Builds the single-player world list and carries out what its buttons ask for: entering,
 * creating, editing, converting and deleting worlds. The work on disk goes through WorldCatalog,
 * whose result codes decide between a warning and a refresh. The chosen world is select_world in
 * the shared RunState, which this class reads and clears but does not set itself. Deleting and
 * converting wait for a guarded dialog, and a flag in RunState keeps a second one from opening
 * until the confirmed action lowers it. After creating, saving or converting, the selection is
 * cleared and the rows are built anew.
 */
#include "menus/WorldListMenu.h"

#include "game/MusicService.h"
#include "menus/DragScroll.h"
#include "menus/MenuContext.h"
#include "menus/MenuLook.h"
#include "menus/SecondaryConfirmation.h"
#include "menus/Selection.h"
#include "menus/WorldCatalog.h"
#include "platform/widgets/Button.h"
#include "platform/widgets/GridContainer.h"
#include "platform/widgets/Label.h"
#include "platform/widgets/LineEdit.h"
#include "platform/widgets/OptionButton.h"
#include "platform/widgets/Panel.h"
#include "platform/i18n/Translation.h"
#include "world/StaticLoad.h"

namespace stratum {

namespace {

// Shared by the list and the block of buttons below it, so both keep the same left and right edges
// in place_parts().
constexpr float kListWidth = 700;
constexpr Vector2 kButton{220, 40};

Label* add_caption(Node* parent, const std::string& text, Vector2 at) {
    Label* l = parent->add_child(std::make_unique<Label>("Caption", text));
    l->position = at;
    return l;
}

// The parent owns the widget once it is added; the returned pointer is only for access. selected
// is an index into items, so it has to change along with their order.
OptionButton* add_choice(MenuContext& ctx, Node* parent, const std::string& name,
                         std::vector<std::string> items, int selected, Vector2 at) {
    auto choice = std::make_unique<OptionButton>(name);
    choice->set_items(std::move(items));
    choice->select(selected);
    choice->size = {240, 34};
    choice->position = at;
    MenuLook::style_button(ctx, *choice);
    return parent->add_child(std::move(choice));
}

LineEdit* add_field(Node* parent, const std::string& name, Vector2 at, float width) {
    auto field = std::make_unique<LineEdit>(name);
    field->size = {width, 34};
    field->position = at;
    return parent->add_child(std::move(field));
}

}  // namespace

// The members set here are plain pointers to widgets that the node tree owns. Sizes of the two
// panels are fixed here, while positions that depend on the viewport are left to place_parts().
WorldListMenu::WorldListMenu(MenuContext& ctx) : MenuScreen(ctx, "SingleMenu") {
    auto* back = add_child(std::make_unique<Panel>("Backdrop"));
    back->color = Color(0.12f, 0.09f, 0.07f, 1);
    back->texture = ctx.packaged_texture("Textures/GUI/backdrop_dirt.png");
    // The backdrop spans the whole viewport, so it must not take mouse input meant for the widgets
    // above it.
    back->mouse_filter = Widget::MouseFilter::ignore;

    title_ = add_child(std::make_unique<Label>("Title", "SINGLE_PLAYER"));
    title_->font_size = 24;
    list_ = add_child(std::make_unique<DragScroll>("WorldList"));
    list_->back_color = Color(0, 0, 0, 0.45f);
    list_->clip_contents = true;
    rows_ = list_->add_child(std::make_unique<GridContainer>("Rows", 1));
    rows_->v_separation = 4;

    const char* captions[5] = {"ENTER_WORLD", "EDIT_WORLD", "BACK", "CREATE_WORLD", "DELETE_WORLD"};
    // Runs parallel to captions: entry i serves the button captioned captions[i]. place_parts()
    // relies on the same order, so moving an entry means changing all three.
    void (WorldListMenu::*handlers[5])() = {
        &WorldListMenu::_on_single_menu_button_1_pressed, &WorldListMenu::_on_single_menu_button_2_pressed,
        &WorldListMenu::_on_single_menu_button_3_pressed, &WorldListMenu::_on_single_menu_button_4_pressed,
        &WorldListMenu::_on_single_menu_button_5_pressed,
    };
    // Names count from 1 and indexes from 0: buttons_[3] is SingleMenuButton4, the one that opens
    // the create panel.
    for (int i = 0; i < 5; ++i)
        buttons_[i] = add_button(this, "SingleMenuButton" + std::to_string(i + 1), captions[i], kButton, handlers[i]);

    // ---- create panel ----
    create_panel_ = add_child(std::make_unique<Panel>("CreateWorld"));
    MenuLook::style_panel(*create_panel_);
    create_panel_->size = {560, 420};
    create_panel_->visible = false;
    add_caption(create_panel_, "CREATE_WORLD", {20, 14})->color = MenuLook::title_color();
    add_caption(create_panel_, "WORLD_NAME", {20, 60});
    create_name_ = add_field(create_panel_, "WorldName", {200, 54}, 330);
    add_caption(create_panel_, "WORLD_SEED", {20, 104});
    seed_ = add_field(create_panel_, "WorldSeed", {200, 98}, 330);
    seed_->placeholder = "WORLD_SEED_HINT";
    add_caption(create_panel_, "WORLD_TYPE", {20, 148});
    world_type_ = add_choice(ctx, create_panel_, "WorldType", {"WORLD_TYPE_DEFAULT", "WORLD_TYPE_FLAT"}, 0, {200, 142});
    add_caption(create_panel_, "GAMEMODE", {20, 192});
    gamemode_ = add_choice(ctx, create_panel_, "Gamemode", {"SURVIVAL_MODE", "CREATIVE_MODE"}, 0, {200, 186});
    add_caption(create_panel_, "ALLOW_CHEAT", {20, 236});
    // The selected index itself goes into Choices and Switches, so the item order carries meaning:
    // 0 is ON and 1 is OFF. A new world therefore starts with cheats off and achievements on.
    create_cheat_ = add_choice(ctx, create_panel_, "AllowCheat", {"ON", "OFF"}, 1, {200, 230});
    add_caption(create_panel_, "ACHIEVEMENT", {20, 280});
    create_achievement_ = add_choice(ctx, create_panel_, "Achievement", {"ON", "OFF"}, 0, {200, 274});
    add_button(create_panel_, "CreateWorldButton1", "CREATE_WORLD", kButton,
               &WorldListMenu::_on_create_world_button_1_pressed)
        ->position = {50, 350};
    add_button(create_panel_, "CreateWorldButton2", "CANCEL", kButton,
               &WorldListMenu::_on_create_world_button_2_pressed)
        ->position = {290, 350};

    // ---- edit panel ----
    edit_panel_ = add_child(std::make_unique<Panel>("EditWorld"));
    MenuLook::style_panel(*edit_panel_);
    edit_panel_->size = {560, 270};
    edit_panel_->visible = false;
    add_caption(edit_panel_, "EDIT_WORLD", {20, 14})->color = MenuLook::title_color();
    add_caption(edit_panel_, "WORLD_NAME", {20, 60});
    edit_name_ = add_field(edit_panel_, "WorldName", {200, 54}, 330);
    add_caption(edit_panel_, "ALLOW_CHEAT", {20, 104});
    edit_cheat_ = add_choice(ctx, edit_panel_, "AllowCheat", {"ON", "OFF"}, 1, {200, 98});
    add_caption(edit_panel_, "ACHIEVEMENT", {20, 148});
    edit_achievement_ = add_choice(ctx, edit_panel_, "Achievement", {"ON", "OFF"}, 0, {200, 142});
    add_button(edit_panel_, "EditWorldButton1", "SAVE", kButton, &WorldListMenu::_on_edit_world_button_1_pressed)
        ->position = {50, 206};
    add_button(edit_panel_, "EditWorldButton2", "CANCEL", kButton, &WorldListMenu::_on_edit_world_button_2_pressed)
        ->position = {290, 206};
    // Comes last because place_parts() uses the title, the list, all five buttons and both panels
    // without null checks, and centres the panels by the sizes set above.
    place_parts();
}

// The member pointer is copied into the signal's closure together with this, so one helper serves
// the buttons of the screen and of both panels.
Button* WorldListMenu::add_button(Node* parent, const std::string& name, const std::string& caption, Vector2 size,
                                  void (WorldListMenu::*handler)()) {
    Button* b = parent->add_child(MenuLook::button(ctx_, name, caption, size));
    b->pressed.connect([this, handler] { (this->*handler)(); });
    return b;
}

// Lays everything out from the viewport size alone, so it can run again at any time. At 1280 x 720
// the left edge x0 is 640 - 350 = 290, the list spans y 52 to 600, and the button rows start at
// 614 and 664.
void WorldListMenu::place_parts() {
    const double w = ctx_.viewport.x, h = ctx_.viewport.y;
    if (auto* back = get_node_as<Panel>("Backdrop")) back->size = {w, h};
    title_->position = {w / 2 - kListWidth / 2, 16};
    list_->position = {w / 2 - kListWidth / 2, 52};
    // 52 is the space above the list and 120 the space kept below it for the two button rows.
    // Under a viewport height of 292 the list stops shrinking and stays 120 high.
    list_->size = {kListWidth, std::max(120.0, h - 52 - 120)};
    const double row1 = h - 106, row2 = h - 56;
    const double x0 = w / 2 - kListWidth / 2;
    // Enter and create above; edit, delete and back below.
    buttons_[0]->size = buttons_[3]->size = {kListWidth / 2 - 5, kButton.y};
    // The two upper buttons are each 345 wide, which leaves a gap of 10 between them: with x0 =
    // 290 the first ends at 635 and the second starts at 645.
    buttons_[0]->position = {x0, row1};
    buttons_[3]->position = {x0 + kListWidth / 2 + 5, row1};
    buttons_[1]->position = {x0, row2};
    buttons_[4]->position = {x0 + (kListWidth - kButton.x) / 2, row2};
    buttons_[2]->position = {x0 + kListWidth - kButton.x, row2};
    // At 1280 x 720 the create panel lands at (360, 150) and the edit panel at (360, 225).
    create_panel_->position = {(w - create_panel_->size.x) / 2, (h - create_panel_->size.y) / 2};
    edit_panel_->position = {(w - edit_panel_->size.x) / 2, (h - edit_panel_->size.y) / 2};
}

void WorldListMenu::ready() {
    MenuScreen::ready();
    // The field needs the translated text and not the key, because whatever it holds is read back
    // as the name of the new world.
    create_name_->set_text(tr("DEFAULT_WORLD_NAME"));
    update_world_list();
}

void WorldListMenu::warn(const std::string& key) { static_load().pop_notification(this, "WARNING", key); }

// Throws away all rows and makes them again from the catalog, so callers need not work out what
// changed. The row of the world in select_world comes up chosen; callers that want no row marked
// clear the selection first.
void WorldListMenu::update_world_list() {
    for (Selection* entry : entries_) {
        rows_->remove_child(entry);
    }
    // entries_ only borrows the rows, so its pointers are dropped together with the rows they
    // point to.
    entries_.clear();
    const std::optional<std::string>& chosen = static_load().run().select_world;
    for (const WorldCatalog::Entry& world : WorldCatalog::list_worlds(ctx_.draw != nullptr)) {
        auto entry = std::make_unique<Selection>(ctx_, world.name, kListWidth - 12);
        MenuLook::style_button(ctx_, *entry);
        entry->normal_look.texture = nullptr;
        entry->hovered_look.texture = nullptr;
        entry->set_chosen(false);
        entry->init("single_menu");
        entry->set_icon(ctx_.texture_from_png(world.icon_png));
        // A world without a recorded date or version still gets a row, with the translated UNKNOWN
        // in that place.
        entry->last_modified_label->set_text(tr("LAST_MODIFIED") + " : " + world.last_modified.value_or(tr("UNKNOWN")));
        entry->version_label->set_text(tr("VERSION") + " : " + world.version.value_or(tr("UNKNOWN")));
        // Ownership passes to rows_ and entry is empty from here on, so the signals and entries_
        // use the returned pointer.
        Selection* raw = rows_->add_child(std::move(entry));
        raw->selected.connect([this](std::string name) { mark_selected(name); });
        raw->pressed.connect([this] { ctx_.click(); });
        if (chosen && *chosen == world.name) raw->set_chosen(true);
        entries_.push_back(raw);
    }
    // Hands the list its present offset again once the new rows are in, so a refresh does not send
    // the player back to the top.
    list_->set_scroll_y(list_->get_scroll().y);
}

// Sets every row and not just the named one, which also unmarks the row chosen before. A name that
// matches no row leaves none marked.
void WorldListMenu::mark_selected(const std::string& name) {
    for (Selection* entry : entries_) entry->set_chosen(entry->entry_name() == name);
}

// Callers check is_secondary_confirmation_poped before they come here, as this method does not.
// The flag goes up with the dialog, and the action passed in has to lower it, as delete_world()
// and convert_world_version() do at their end.
SecondaryConfirmation* WorldListMenu::open_guarded(const std::string& text, std::function<void()> action) {
    auto* dialog = add_child(std::make_unique<SecondaryConfirmation>(ctx_));
    dialog->set_text(text);
    dialog->connect_secondary_confirmation_button_1(std::move(action));
    dialog->set_guarded(true);
    static_load().run().is_secondary_confirmation_poped = true;
    return dialog;
}

// Looks at direct children only. A dialog that has closed but is still in the tree is left out.
std::vector<SecondaryConfirmation*> WorldListMenu::open_confirmations() const {
    std::vector<SecondaryConfirmation*> out;
    for (Node* child : get_children())
        if (auto* d = dynamic_cast<SecondaryConfirmation*>(child); d && !d->is_closed()) out.push_back(d);
    return out;
}

void WorldListMenu::_on_single_menu_button_1_pressed() {
    ctx_.click();
    RunState& run = static_load().run();
    if (!run.select_world) return;
    std::string version;
    // enter_decision() also fills version, which only the convert case uses. The closure copies it
    // because the dialog is answered after this function has returned.
    switch (WorldCatalog::enter_decision(*run.select_world, &version)) {
        case WorldCatalog::EnterDecision::nothing:
            return;
        case WorldCatalog::EnterDecision::convert:
            if (run.is_secondary_confirmation_poped) return;
            open_guarded(tr("SECONDARY_CONFIRMATION_2"), [this, version] { convert_world_version(version); });
            return;
        case WorldCatalog::EnterDecision::refuse_newer:
            warn("WARNING_8");
            return;
        case WorldCatalog::EnterDecision::enter:
            enter_world();
            return;
    }
}

// Leaves select_world set, unlike the way back to the main menu, since the loading screen derives
// the world's path from the run state.
void WorldListMenu::enter_world() {
    if (ctx_.music) ctx_.music->stop();
    ctx_.change_scene(MenuScene::world_loading);
}

void WorldListMenu::_on_single_menu_button_2_pressed() {
    ctx_.click();
    const std::optional<std::string>& chosen = static_load().run().select_world;
    if (!chosen) return;
    const auto switches = WorldCatalog::read_switches(*chosen);
    // Without readable switches the edit panel stays shut, so it never shows values that do not
    // come from the world.
    if (!switches) return;
    // The stored switches serve directly as list indexes: allow_cheat 1 selects OFF.
    edit_name_->set_text(*chosen);
    edit_cheat_->select(switches->allow_cheat);
    edit_achievement_->select(switches->achievement);
    create_panel_->visible = false;
    edit_panel_->visible = true;
}

void WorldListMenu::_on_single_menu_button_3_pressed() {
    ctx_.click();
    // The run state outlives this screen, so the choice is dropped here and does not reappear on
    // the next visit.
    static_load().run().select_world.reset();
    ctx_.change_scene(MenuScene::main_menu);
}

void WorldListMenu::back_request() { _on_single_menu_button_3_pressed(); }

void WorldListMenu::_on_single_menu_button_4_pressed() {
    ctx_.click();
    // Only the name starts afresh each time the panel opens; the seed and the four choices keep
    // what was last entered.
    create_name_->set_text(tr("DEFAULT_WORLD_NAME"));
    // Opening either panel hides the other, as both are centred on the same spot.
    edit_panel_->visible = false;
    create_panel_->visible = true;
}

void WorldListMenu::_on_single_menu_button_5_pressed() {
    ctx_.click();
    RunState& run = static_load().run();
    if (!run.select_world || run.is_secondary_confirmation_poped) return;
    // The name is copied now, so the world deleted is the one named in the question even if the
    // selection changes before the answer.
    const std::string name = *run.select_world;
    open_guarded(name + tr("SECONDARY_CONFIRMATION_1"), [this, name] { delete_world(name); });
}

void WorldListMenu::_on_create_world_button_1_pressed() {
    ctx_.click();
    const std::string name = create_name_->get_text();
    const WorldCatalog::NameCheck check = WorldCatalog::check_new_name(name);
    if (check != WorldCatalog::NameCheck::ok) return warn(WorldCatalog::warning_of(check));
    create_world(name);
}

void WorldListMenu::create_world(const std::string& world_name) {
    WorldCatalog::Choices choices;
    choices.seed_text = seed_->get_text();
    choices.world_type = world_type_->get_selected();
    choices.gamemode = gamemode_->get_selected();
    choices.allow_cheat = create_cheat_->get_selected();
    choices.achievement = create_achievement_->get_selected();
    // The store answers for itself even though the button handler has checked the name, so
    // bad_name and exists are handled here too, also for direct callers. Each refusal returns
    // early and leaves the panel, the list and the selection alone.
    switch (WorldCatalog::create_world(world_name, choices)) {
        case WorldStore::CreateResult::created:
            break;
        case WorldStore::CreateResult::bad_name:
            return warn("WARNING_11");
        case WorldStore::CreateResult::exists:
            return warn("WARNING_1");
        case WorldStore::CreateResult::write_failed:
            // The panel stays open: nothing was made.
            return warn("WORLD_CREATION_FAILED");
    }
    // Cleared before the rebuild, so no row comes up marked while nothing is selected.
    static_load().run().select_world.reset();
    update_world_list();
    create_panel_->visible = false;
}

void WorldListMenu::_on_create_world_button_2_pressed() {
    ctx_.click();
    create_panel_->visible = false;
}

void WorldListMenu::_on_edit_world_button_1_pressed() {
    ctx_.click();
    RunState& run = static_load().run();
    // The selection can be gone while the panel is open; there is then no world to save to, and
    // the panel just closes.
    if (!run.select_world) {
        edit_panel_->visible = false;
        return;
    }
    // Copied because it must still name the world as stored while the field may hold a new name.
    // check_rename() gets both names and judges them before anything is written.
    const std::string old_name = *run.select_world;
    const std::string new_name = edit_name_->get_text();
    const WorldCatalog::NameCheck check = WorldCatalog::check_rename(old_name, new_name);
    if (check != WorldCatalog::NameCheck::ok) return warn(WorldCatalog::warning_of(check));
    WorldCatalog::Switches switches;
    switches.allow_cheat = edit_cheat_->get_selected();
    switches.achievement = edit_achievement_->get_selected();
    switch (WorldCatalog::save_edit(old_name, new_name, switches)) {
        case WorldCatalog::EditResult::saved:
            break;
        case WorldCatalog::EditResult::unreadable:
        case WorldCatalog::EditResult::write_failed:
            return warn("WORLD_EDIT_FAILED");
        // The selection survives this case and the panel stays open, so a second press on save
        // tries the rename again from the old name.
        case WorldCatalog::EditResult::rename_failed:
            // The switches are stored; the name stays the old one.
            update_world_list();
            return warn("WORLD_RENAME_FAILED");
    }
    run.select_world.reset();
    update_world_list();
    edit_panel_->visible = false;
}

void WorldListMenu::_on_edit_world_button_2_pressed() {
    ctx_.click();
    edit_panel_->visible = false;
}

void WorldListMenu::delete_world(const std::string& world_name) {
    RunState& run = static_load().run();
    const WorldCatalog::DeleteResult result = WorldCatalog::delete_world(world_name);
    if (result != WorldCatalog::DeleteResult::gone) {
        if (result == WorldCatalog::DeleteResult::failed) warn("WORLD_DELETE_FAILED");
        update_world_list();
        run.select_world.reset();
    }
    // Lowered whatever the result was; left up, it would block every later delete and convert
    // question.
    run.is_secondary_confirmation_poped = false;
}

// Works on the world selected when the dialog is confirmed, and warns only if a conversion was
// tried and failed. The selection is cleared in any case, so the player has to pick the converted
// world again to enter it.
void WorldListMenu::convert_world_version(const std::string& old_version) {
    RunState& run = static_load().run();
    if (run.select_world && WorldCatalog::convert(*run.select_world, old_version) == ConversionResult::failed)
        warn("WORLD_CONVERT_FAILED");
    run.select_world.reset();
    update_world_list();
    run.is_secondary_confirmation_poped = false;
}

}  // namespace stratum
