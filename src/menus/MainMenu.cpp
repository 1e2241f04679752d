/*
 * Builds the main menu's widgets once, lays them out from the viewport size, and turns each press
 * into a scene switch, a notice, a dialog or a task. The constructor makes the children and ready
 * runs the start sequence, after which a short task dresses the player model. A skin choice
 * travels through the options file: a handler saves "skin_path", then a task reads it back and
 * hands the picture to the model. Work that must wait runs as tasks of this node, so a handler
 * returns at once.
 */
#include "menus/MainMenu.h"

#include "game/SoundService.h"
#include "menus/Background.h"
#include "menus/MenuContext.h"
#include "menus/MenuLook.h"
#include "menus/MenuStartup.h"
#include "menus/Panorama.h"
#include "menus/PlayerModelView.h"
#include "menus/Slogan.h"
#include "platform/core/FrameClock.h"
#include "platform/core/MainLoop.h"
#include "platform/core/Wait.h"
#include "platform/image/Png.h"
#include "platform/io/ConfigFile.h"
#include "platform/io/Files.h"
#include "platform/widgets/Button.h"
#include "platform/widgets/FileChooser.h"
#include "platform/widgets/Label.h"
#include "platform/i18n/Translation.h"
#include "world/StaticLoad.h"

namespace stratum {

namespace {

constexpr Vector2 kMenuButton{300, 40};

// Reads the options file anew on each call, so a path saved a moment ago is seen. The text "null"
// means no chosen skin, and a file that does not load gives the same answer.
std::string stored_skin_path() {
    ConfigFile file;
    if (file.load(static_load().options_store().options_file_path()) != ConfigFile::LoadResult::ok) return "null";
    return value_text(file.get_value("options", "skin_path"), "null");
}

}  // namespace

MainMenu::MainMenu(MenuContext& ctx) : MenuScreen(ctx, "Menu") {
    panorama_ = add_child(std::make_unique<Panorama>());
    panorama_->texture = ctx.packaged_texture("Textures/GUI/panorama.png");
    background_ = add_child(std::make_unique<Background>());
    background_->texture = ctx.packaged_texture("ResourcePacks/official_new/Environments/clouds.png");

    // A dark copy under the title keeps it readable over bright clouds.
    title_shadow_ = add_child(std::make_unique<Label>("TitleShadow", "Stratum"));
    // The name and the version line are shown as written, not looked up as translation keys. The
    // shadow is added before the title, so the title is drawn over it.
    title_shadow_->translate = false;
    title_shadow_->font_size = 72;
    title_shadow_->color = Color(0.1f, 0.1f, 0.15f, 0.85f);
    title_ = add_child(std::make_unique<Label>("Title", "Stratum"));
    title_->translate = false;
    title_->font_size = 72;
    title_->color = Color(1, 1, 1, 1);
    slogan_ = add_child(std::make_unique<Slogan>());
    version_ = add_child(std::make_unique<Label>("Version"));
    version_->translate = false;
    version_->font_size = 14;
    version_->set_text("Stratum " + value_text(value_at(static_load().game_data().options, "version"), ""));

    model_ = add_child(std::make_unique<PlayerModelView>(ctx));

    // Captions are translation keys and pair with the handlers by index: entry 0 becomes
    // MenuButton1 with _on_menu_button_1_pressed. Reordering one array means reordering the other.
    const char* captions[6] = {"SINGLE_PLAYER", "MULTI_PLAYER", "SETTINGS", "LANGUAGE", "RESOURCE_PACK", "QUIT_GAME"};
    void (MainMenu::*handlers[6])() = {
        &MainMenu::_on_menu_button_1_pressed, &MainMenu::_on_menu_button_2_pressed,
        &MainMenu::_on_menu_button_3_pressed, &MainMenu::_on_menu_button_4_pressed,
        &MainMenu::_on_menu_button_5_pressed, &MainMenu::_on_menu_button_6_pressed,
    };
    for (int i = 0; i < 6; ++i)
        buttons_[i] = add_button("MenuButton" + std::to_string(i + 1), captions[i], handlers[i]);
    change_skin_ = add_button("ChangeSkinButton", "CHANGE_SKIN", &MainMenu::_on_menu_change_skin_button_pressed);
    clear_skin_ = add_button("ClearSkinButton", "CLEAR_SKIN", &MainMenu::_on_menu_clear_skin_button_pressed);
    help_ = add_button("HelpButton", "HELP", &MainMenu::_on_menu_help_button_pressed);
    info_ = add_button("InfoButton", "RELEASE_NOTE", &MainMenu::_on_menu_info_button_pressed);
    // add_button gives every button the 300 by 40 size; these four are narrowed to 180, a width
    // place_parts counts on.
    for (Button* b : {change_skin_, clear_skin_, help_, info_}) b->size = {180, 34};

    chooser_ = add_child(std::make_unique<FileChooser>("ChangeSkinFileDialog"));
    chooser_->set_filters({"*.png"});
    chooser_->visible = false;
    chooser_->size = {640, 480};
    MenuLook::style_panel(*chooser_);
    chooser_->file_selected.connect([this](std::string path) { _on_change_skin_file_dialog_file_selected(path); });
    chooser_->cancelled.connect([this] { chooser_->visible = false; });
    // Comes last because place_parts uses every child pointer without a null check.
    place_parts();
}

// The screen owns the button as its child; the returned pointer is only for reaching it. The
// handler is a member pointer, called on this screen.
Button* MainMenu::add_button(const std::string& name, const std::string& caption, void (MainMenu::*handler)()) {
    auto b = MenuLook::button(ctx_, name, caption, kMenuButton);
    Button* raw = add_child(std::move(b));
    raw->pressed.connect([this, handler] { (this->*handler)(); });
    return raw;
}

// Numbers start at 1: button(1) is buttons_[0], while 0 and 7 give null.
Button* MainMenu::button(int number) const {
    return number >= 1 && number <= 6 ? buttons_[number - 1] : nullptr;
}

void MainMenu::place_parts() {
    const double w = ctx_.viewport.x, h = ctx_.viewport.y;
    panorama_->size = {w, h};
    background_->size = {w, h * 0.4};
    title_->position = {w / 2 - 150, h * 0.10};
    title_shadow_->position = title_->position + Vector2{4, 4};
    slogan_->position = {w / 2 + 60, h * 0.10 + 80};
    version_->position = {8, h - 24};
    // The model stands at one eighth of the width: a pointer there looks it in the eye.
    model_->position = {w / 8 - model_->size.x / 2, h / 2 - model_->size.y / 2 - 20};
    const double top = h * 0.34;
    // With a 1280 by 720 viewport the column starts at x = 640 - 150 = 490 and y = 244.8; each
    // button lies 50 lower, so the sixth sits at 494.8.
    for (int i = 0; i < 6; ++i) buttons_[i]->position = {w / 2 - kMenuButton.x / 2, top + i * (kMenuButton.y + 10)};
    // 90 is half the button's width, which centres it under the model. The model's position must
    // already be set, and clear_skin_ in turn builds on this one.
    change_skin_->position = {w / 8 - 90, model_->position.y + model_->size.y + 16};
    clear_skin_->position = {w / 8 - 90, change_skin_->position.y + 42};
    // At width 1280 help covers 900 to 1080 and the release note 1090 to 1270, leaving gaps of 10.
    help_->position = {w - 380, h - 46};
    info_->position = {w - 190, h - 46};
    chooser_->position = {(w - chooser_->size.x) / 2, (h - chooser_->size.y) / 2};
}

void MainMenu::ready() {
    MenuScreen::ready();
    StaticLoad& sl = static_load();
    // A dedicated server has no one to look at the menu, so it skips the start sequence, the
    // notice and the skin.
    if (sl.run().is_dedicated_server) return;
    if (sl.run().is_on_mobile_platform) chooser_->set_current_dir("/storage/emulated/0/");
    const MenuStartup::Result start = MenuStartup(ctx_).run();
    // The stored language may differ from the one the captions were made in.
    version_->set_text(version_->text);
    if (start.show_release_note) {
        release_note_shown_ = true;
        sl.pop_big_notification(this, tr("RELEASE_NOTE"), "RELEASE_NOTE_TEXT", tr("DO_NOT_SHOW_AGAIN"));
    }
    start_task(start_sequence_end());
}

// Puts the skin on shortly after ready has returned, not within it.
Task MainMenu::start_sequence_end() {
    co_await seconds(0.05);
    update_player_model_skin();
}

void MainMenu::process(double dt) {
    MenuScreen::process(dt);
    model_->update_player_model(get_pointer_position(), ctx_.viewport);
}

// The picture is decoded here only to test it; the caller loads it again from the returned path. A
// chosen file that was deleted or damaged therefore falls back to the default skin.
std::string MainMenu::skin_to_show() {
    const std::string chosen = stored_skin_path();
    if (chosen != "null" && !load_png_file(chosen).empty()) return chosen;
    return static_load().options_store().default_skin_path;
}

void MainMenu::update_player_model_skin() { model_->set_skin(load_png_file(skin_to_show())); }

void MainMenu::notice(const std::string& text) { static_load().pop_notification(this, "NOTICE", text); }

void MainMenu::_on_menu_button_1_pressed() {
    ctx_.click();
    ctx_.change_scene(MenuScene::world_list);
}

void MainMenu::_on_menu_button_2_pressed() {
    ctx_.click();
    notice("SERVER_LIST_LATER");
}

void MainMenu::_on_menu_button_3_pressed() {
    ctx_.click();
    ctx_.change_scene(MenuScene::options);
}

void MainMenu::_on_menu_button_4_pressed() {
    ctx_.click();
    ctx_.change_scene(MenuScene::language);
}

void MainMenu::_on_menu_button_5_pressed() {
    ctx_.click();
    ctx_.change_scene(MenuScene::resource_pack);
}

void MainMenu::_on_menu_button_6_pressed() {
    // A second press, or a back request, during the wait would start another quit task. The flag
    // is never cleared, since the run is ending.
    if (quitting_) return;
    ctx_.click();
    quitting_ = true;
    start_task(quit_after_click());
}

void MainMenu::back_request() { _on_menu_button_6_pressed(); }

Task MainMenu::quit_after_click() {
    // Only a click that really sounds is waited for, and never longer than
    // its clip: without an audio device the run ends at once.
    const double longest = ctx_.sound ? ctx_.sound->click_length() : 0.0;
    double waited = 0.0;
    // Game time is summed frame by frame: a clip of 0.1 s at 0.016 s per frame is left after 7
    // frames at the latest. Without a loop to ask, one pass adds the whole length and ends the
    // wait.
    while (ctx_.sound && ctx_.sound->is_click_playing() && waited < longest) {
        const double before = get_loop() ? get_loop()->game_time() : 0.0;
        co_await next_frame();
        waited += get_loop() ? get_loop()->game_time() - before : longest;
    }
    close_request();
}

void MainMenu::_on_menu_change_skin_button_pressed() {
    ctx_.click();
    // The chooser is one hidden child used again each time, so its listing is refreshed before it
    // shows. Moving it to the last place draws it above the other children.
    chooser_->refresh();
    chooser_->visible = true;
    move_child(chooser_, get_child_count() - 1);
}

void MainMenu::_on_menu_clear_skin_button_pressed() {
    ctx_.click();
    // Stores the word "null", which stored_skin_path reads as no choice; the task then looks up
    // the default skin again.
    static_load().options_store().save_options(Value::object({{"skin_path", "null"}}));
    start_task(reapply_skin(true));
}

Task MainMenu::reapply_skin(bool with_default_path) {
    co_await seconds(0.01);
    // The default path must be updated before the model is dressed, because skin_to_show falls
    // back to it.
    if (with_default_path) {
        static_load().options_store().update_default_skin_path();
        co_await seconds(0.01);
    }
    update_player_model_skin();
}

void MainMenu::_on_menu_help_button_pressed() {
    ctx_.click();
    static_load().pop_big_notification(this, tr("HELP"), "HELP_TEXT", tr("CLOSE"));
}

// The same note as at the start, but with a plain close button and without setting
// release_note_shown_.
void MainMenu::_on_menu_info_button_pressed() {
    ctx_.click();
    static_load().pop_big_notification(this, tr("RELEASE_NOTE"), "RELEASE_NOTE_TEXT", tr("CLOSE"));
}

void MainMenu::_on_change_skin_file_dialog_file_selected(const std::string& path) {
    chooser_->visible = false;
    // Saved before the task starts, because the task learns the path only from the options file.
    static_load().options_store().save_options(Value::object({{"skin_path", path}}));
    start_task(reapply_skin(false));
}

}  // namespace stratum
