#pragma once
// InGameScreens: the screens that stand over play, held together so the
// window's interface forwards its hooks to one place: the chat, the toasts
// and the achievements list, the pause and death screens, the sign editor
// and the bubble of the sign being read. Which of them is open is the
// scene's to say (its interface flags and its Escape cascade); these only
// show it. None of them stops the world.
#include <functional>
#include <string>
#include <vector>

#include "platform/core/Vector2.h"
#include "platform/io/Value.h"
#include "platform/widgets/Widget.h"
#include "ui/ButtonSkin.h"
#include "ui/ItemIconView.h"
#include "ui/ScreenRole.h"

namespace stratum {

class AchievementList;
class ChatLog;
class DeathScreen;
class Panel;
class PauseScreen;
class SignEditor;

class InGameScreens : public Widget {
public:
    // The holder of these screens is drawn above the HUD (the mini-map lies
    // where the toasts come in) and the inventory screens; the menus'
    // settings screens opened from the pause screen come above it.
    static constexpr int ROOT_Z = 1;

    explicit InGameScreens(ButtonSkin::TextureLoader loader = {});

    void set_role(ScreenRole role);
    ScreenRole role() const { return role_; }

    // ---- chat ----
    ChatLog& chat() { return *chat_; }

    // ---- achievements ----
    // A toast for an earned achievement (none without an icon entry); the
    // sound is played through `play_toast_sound`.
    void show_toast(const std::string& achievement, const Value& icon_dict);
    Widget& toasts() { return *toasts_; }
    AchievementList& achievements() { return *achievements_; }
    std::function<void()> play_toast_sound;
    // The icons of the toasts and the list's rows.
    void set_icon_source(const IconSource& source);

    // ---- pause and death ----
    PauseScreen& pause() { return *pause_; }
    DeathScreen& death() { return *death_; }
    // The pause screen shows the buttons of the current role each time it opens.
    void set_pause_visible(bool visible);
    void set_achievements_visible(bool visible);
    // Dying closes every other screen and shows the death screen.
    void show_death(const std::string& message);
    void hide_death();

    // ---- signs ----
    SignEditor& sign_editor() { return *sign_editor_; }
    // The bubbles live in the world; the game moves this holder with its camera.
    Widget& sign_info_root() { return *sign_info_root_; }
    void show_sign_bubble(const Value& text, int cell_x, int cell_y);
    void clear_sign_bubbles();

    void update_layout() override;

private:
    ScreenRole role_ = ScreenRole::single;
    ChatLog* chat_ = nullptr;
    Widget* toasts_ = nullptr;
    AchievementList* achievements_ = nullptr;
    PauseScreen* pause_ = nullptr;
    DeathScreen* death_ = nullptr;
    SignEditor* sign_editor_ = nullptr;
    Widget* sign_info_root_ = nullptr;
    // Darkens the game behind the pause screen and the screens opened from it.
    Panel* shade_ = nullptr;
    IconSource icons_;
    void refresh_shade();
};

}  // namespace stratum
