#pragma once
// InGameScreens: the screens that stand over play, held together so the
// window's interface forwards its hooks to one place: the chat, the toasts
// and the achievements list, the pause and death screens, the sign editor
// and the bubble of the sign being read. It also runs their part of the
// Escape cascade. None of them stops the world.
#include <functional>
#include <string>
#include <vector>

#include "platform/core/Vector2.h"
#include "platform/io/Value.h"
#include "platform/widgets/Widget.h"
#include "ui/ButtonSkin.h"
#include "ui/ScreenRole.h"

namespace stratum {

class AchievementList;
class ChatLog;
class DeathScreen;
class PauseScreen;
class SignEditor;

class InGameScreens : public Widget {
public:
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

    // ---- pause and death ----
    PauseScreen& pause() { return *pause_; }
    DeathScreen& death() { return *death_; }
    void open_pause();
    void close_pause();
    bool is_pause() const { return is_pause_; }
    // Dying closes every other screen and shows the death screen.
    void show_death(const std::string& message);
    void hide_death();
    // From the pause screen to the achievements list and back.
    void open_achievements();
    void close_achievements();

    // ---- signs ----
    SignEditor& sign_editor() { return *sign_editor_; }
    // The bubbles live in the world; the game moves this holder with its camera.
    Widget& sign_info_root() { return *sign_info_root_; }
    void show_sign_bubble(const Value& text, int cell_x, int cell_y);
    void clear_sign_bubbles();

    // Escape: closes the topmost of these screens (the sign editor storing
    // nothing, the chat, the achievements list back to the pause screen, the
    // pause screen itself) or opens the pause screen; nothing while dead.
    // False when it did nothing.
    bool escape();
    // Whether any of these screens freezes the player's input.
    bool freezes_input() const;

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
    bool is_pause_ = false;
};

}  // namespace stratum
