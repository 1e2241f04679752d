// The screens over play of the window's interface: the chat, the toasts and
// the achievements list, the pause and death screens and the sign editor and
// bubble, all held by one InGameScreens under the scene's interface root.
#include <memory>

#include "entities/Player.h"
#include "game/Game.h"
#include "game/MenuService.h"
#include "game/SoundService.h"
#include "platform/widgets/GuiRoot.h"
#include "platform/widgets/Label.h"
#include "platform/widgets/LineEdit.h"
#include "platform/widgets/TextEdit.h"
#include "ui/AchievementList.h"
#include "ui/ChatLog.h"
#include "ui/DeathScreen.h"
#include "ui/GameButton.h"
#include "ui/InGameButtons.h"
#include "ui/InGameScreens.h"
#include "ui/PauseScreen.h"
#include "ui/PlayerChatActions.h"
#include "ui/SignBubble.h"
#include "ui/SignEditor.h"
#include "ui/WindowInterface.h"
#include "world/StaticLoad.h"

namespace stratum {

namespace {

// Gives null both when the game has no local player and when that object is not a Player, so
// callers test the result before using it.
Player* local_player(Game& game) { return dynamic_cast<Player*>(game.get_local_player()); }

// The client test comes first, so is_muti_mode only tells a host from a single-player game. The
// flag is read at each call, which is why the pause and death screens set the role again when they
// are shown.
ScreenRole role_of(const Game& game) {
    if (game.is_client()) return ScreenRole::client;
    return static_load().run().is_muti_mode ? ScreenRole::host : ScreenRole::single;
}

}  // namespace

IconSource WindowInterface::icon_source(const Game& game) {
    // Headless there is nothing to draw the icons with.
    return {context_ ? &textures_ : nullptr, game.resource_pack};
}

// The held screens are reused only while the handle still yields a node and the game is the one
// they were made for; otherwise a new set is built. The game test matters because the callbacks
// set below keep a pointer or reference to that game.
InGameScreens& WindowInterface::screens(Game& game) {
    if (InGameScreens* s = screens_.get(); s && screens_game_ == &game) return *s;
    // With no interface root set, the game's own node carries the screens.
    Node* under = game.interface_root ? game.interface_root : static_cast<Node*>(&game);
    // A root of its own, so the line edit and the buttons take the window's events.
    auto* root = under->add_child(std::make_unique<GuiRoot>("ScreensRoot"));
    root->z_index = InGameScreens::ROOT_Z;
    TextureCache* cache = &textures_;
    DrawContext* context = context_;
    // Captures pointers to the cache and the context rather than this interface, so both must
    // outlive the loader. Without a context it returns a null texture, which lets the screens be
    // built with nothing to draw on.
    auto loader = [cache, context](const std::string& file) -> TexturePtr {
        if (!context) return nullptr;
        return cache->file(*context, "Textures/GUI/" + file);
    };
    auto* made = root->add_child(std::make_unique<InGameScreens>(loader));
    // Only the width is tested: at 0 the screens keep the size they were constructed with.
    if (game.viewport_width > 0) made->size = {static_cast<float>(game.viewport_width), static_cast<float>(game.viewport_height)};
    made->set_role(role_of(game));
    made->set_icon_source(icon_source(game));
    made->play_toast_sound = [&game] { game.sound_audio_manager().play_audio_static("gui", "toast"); };
    Game* g = &game;
    made->chat().line_edit().text_submitted.connect([g, made](const std::string& text) {
        PlayerChatActions actions(*g);
        made->chat().submit(text, actions);
    });
    // The text handed to the callback is ignored, since edit_sign takes no argument. The interface
    // offers the content of the box through sign_edit_text.
    made->sign_editor().on_confirm = [g](const std::string&) {
        if (Player* p = local_player(*g)) p->edit_sign();
    };
    made->pause().on_pressed = [g](int button) { InGameButtons::press_pause(*g, button); };
    made->death().on_pressed = [g](int button) { InGameButtons::press_death(*g, button); };
    // Goes through the game's interface rather than to the screens directly, so "pause" and
    // "achievement" are switched the same way as from anywhere else. The list is hidden before the
    // pause screen returns.
    made->achievements().on_back = [g] {
        g->sound_audio_manager().play_click();
        g->interface().set_screen_visible(*g, "achievement", false);
        g->interface().set_screen_visible(*g, "pause", true);
    };
    // The handle and the game are stored together, because the reuse test at the top needs both to
    // match.
    screens_ = NodeHandle<InGameScreens>(made);
    screens_game_ = &game;
    return *made;
}

// The result tells whether the name was recognised, not whether something changed: "sign_edit"
// with visible true does nothing and still returns true.
bool WindowInterface::set_screen_over_play_visible(Game& game, std::string_view screen, bool visible) {
    if (screen == "pause") {
        InGameScreens& s = screens(game);
        // A world opened to others since the last time disables its button.
        if (visible) s.set_role(role_of(game));
        s.set_pause_visible(visible);
    } else if (screen == "achievement") {
        screens(game).set_achievements_visible(visible);
    } else if (screen == "sign_edit") {
        // Shown through open_sign_editor; hidden here by Escape, storing nothing.
        if (!visible) screens(game).sign_editor().cancel();
    } else {
        return false;
    }
    return true;
}

// Only a text of exactly "/" passes true to the chat; an empty text or "/help" passes false.
void WindowInterface::open_chat_line(Game& game, std::string_view text) {
    chat_line_ = std::string(text);
    screens(game).chat().open_for_typing(text == "/");
}

// screens() builds the screens when there are none, so this also works before the chat was ever
// opened.
void WindowInterface::close_chat_ui(Game& game) {
    GameInterface::close_chat_ui(game);
    screens(game).chat().set_open(false);
}

void WindowInterface::broadcast_to_all(Game& game, const std::string& text, const std::string& color) {
    GameInterface::broadcast_to_all(game, text, color);
    screens(game).chat().add_line(text, color);
}

void WindowInterface::show_achievement_toast(Game& game, const std::string& name) {
    GameInterface::show_achievement_toast(game, name);
    InGameScreens& s = screens(game);
    // A pack chosen since the last toast draws this one.
    s.set_icon_source(icon_source(game));
    s.show_toast(name, static_load().game_data().achievement_icon_dict);
}

// Changes the one named achievement; refresh_achievement_info rebuilds the whole list.
void WindowInterface::update_achieved(Game& game, const std::string& name, bool is_achieved) {
    screens(game).achievements().update_achieved(name, is_achieved);
}

// Without a local player the earned list stays empty, and the achievements are still rebuilt, with
// none earned. The icon source is set first so that the rebuild has the current pack.
void WindowInterface::refresh_achievement_info(Game& game) {
    std::vector<std::string> earned;
    if (Player* p = local_player(game)) earned = p->achieved_achievement_list;
    InGameScreens& s = screens(game);
    s.set_icon_source(icon_source(game));
    s.achievements().rebuild(static_load().game_data().achievement_icon_dict, earned);
}

void WindowInterface::open_sign_editor(Game& game) {
    GameInterface::open_sign_editor(game);
    screens(game).sign_editor().open(0, 0);
}

// Ends in the same cancel() as hiding "sign_edit", so nothing typed is stored.
void WindowInterface::close_sign_editor(Game& game) {
    GameInterface::close_sign_editor(game);
    screens(game).sign_editor().cancel();
}

// A const method cannot call screens(), which may build nodes, so it looks at the handle itself.
// When no screens exist for this game, the base's text is the answer; set_sign_edit_text hands its
// text to both the base and the box.
std::string WindowInterface::sign_edit_text(const Game& game) const {
    if (InGameScreens* s = screens_.get(); s && screens_game_ == &game) return s->sign_editor().text_box().get_text();
    return GameInterface::sign_edit_text(game);
}

void WindowInterface::set_sign_edit_text(Game& game, const std::string& text) {
    GameInterface::set_sign_edit_text(game, text);
    screens(game).sign_editor().text_box().set_text(text);
}

void WindowInterface::add_sign_bubble(Game& game, const std::string& text, Vector2 at) {
    // At most one bubble: the old one goes first.
    clear_sign_bubbles(game);
    // Must follow the clear above, which also runs the base's clear and would otherwise act on the
    // bubble being added.
    GameInterface::add_sign_bubble(game, text, at);
    // The bubble lives in the world, below the sign's cell.
    Node* under = game.world ? static_cast<Node*>(game.world) : static_cast<Node*>(&game);
    auto* bubble = under->add_child(std::make_unique<stratum::SignBubble>());
    // The text goes in before the position is worked out, because centring needs the bubble's
    // size. A bubble 40 wide placed at x 100 starts at 100 - 20 = 80.
    bubble->init(Value(text), 0, 0);
    bubble->position = {static_cast<float>(at.x) - bubble->size.x / 2, static_cast<float>(at.y)};
    bubble_ = NodeHandle<stratum::SignBubble>(bubble);
}

// The node is only queued for freeing, while the handle is emptied at once, so a second call finds
// nothing to free.
void WindowInterface::clear_sign_bubbles(Game& game) {
    GameInterface::clear_sign_bubbles(game);
    if (stratum::SignBubble* b = bubble_.get()) b->queue_free();
    bubble_ = {};
}

void WindowInterface::show_death_screen(Game& game, const std::string& message) {
    GameInterface::show_death_screen(game, message);
    InGameScreens& s = screens(game);
    s.set_role(role_of(game));
    s.show_death(message);
}

void WindowInterface::hide_death_screen(Game& game) {
    GameInterface::hide_death_screen(game);
    screens(game).hide_death();
}

void WindowInterface::set_death_buttons_enabled(Game& game, bool enabled) {
    GameInterface::set_death_buttons_enabled(game, enabled);
    // The scene counts the first second down; the screen only shows it.
    DeathScreen& d = screens(game).death();
    // Buttons are numbered from 1, and the flag is inverted because they store disabled.
    for (int i = 1; i <= 3; ++i) d.button(i).disabled = !enabled;
}

}  // namespace stratum
