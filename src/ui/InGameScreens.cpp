/*
 * Builds the widgets that stand over play once, in the constructor, and from then on only shows,
 * hides, fills and places them. The child tree owns the widgets and the members are plain pointers
 * into it. The shade has no state of its own: it is worked out from the visibility of the pause,
 * achievements and death screens, so a change to one of these must be followed by refresh_shade.
 * The role is kept here as well as in the screens, so that the pause screen can be given it again
 * when it opens.
 */
#include "ui/InGameScreens.h"

#include <memory>

#include "platform/widgets/Panel.h"
#include "ui/AchievementList.h"
#include "ui/AchievementToast.h"
#include "ui/ChatLog.h"
#include "ui/DeathScreen.h"
#include "ui/Hud.h"
#include "ui/PauseScreen.h"
#include "ui/SignBubble.h"
#include "ui/SignEditor.h"

namespace stratum {

InGameScreens::InGameScreens(ButtonSkin::TextureLoader loader) : Widget("InGameScreens") {
    mouse_filter = MouseFilter::ignore;
    size = {1280, 720};
    sign_info_root_ = add_child(std::make_unique<Widget>("SignInfoRoot"));
    sign_info_root_->mouse_filter = MouseFilter::ignore;
    chat_ = add_child(std::make_unique<ChatLog>());
    toasts_ = add_child(std::make_unique<Widget>("AchievementGetControl"));
    toasts_->mouse_filter = MouseFilter::ignore;
    toasts_->size = {320, 64};
    // The shade is set up through the local pointer, because after the move into add_child that
    // pointer is empty.
    auto shade = std::make_unique<Panel>("PauseShade");
    shade->color = Color(0, 0, 0, 0.45f);
    shade->mouse_filter = MouseFilter::ignore;
    shade->visible = false;
    shade_ = add_child(std::move(shade));
    achievements_ = add_child(std::make_unique<AchievementList>(loader));
    achievements_->visible = false;
    pause_ = add_child(std::make_unique<PauseScreen>(loader));
    pause_->visible = false;
    sign_editor_ = add_child(std::make_unique<SignEditor>(loader));
    death_ = add_child(std::make_unique<DeathScreen>(loader));
}

void InGameScreens::set_role(ScreenRole role) {
    role_ = role;
    pause_->apply_role(role);
    death_->apply_role(role);
}

// The toast is handed the sound hook and the icons as they stand at this call, so both must be set
// beforehand. The list is marked in the same call to keep its row in step with the toast.
void InGameScreens::show_toast(const std::string& achievement, const Value& icon_dict) {
    auto* toast = toasts_->add_child(std::make_unique<AchievementToast>());
    toast->init(achievement, icon_dict, play_toast_sound, icons_);
    achievements_->update_achieved(achievement, true);
}

void InGameScreens::set_icon_source(const IconSource& source) {
    icons_ = source;
    achievements_->icon_source = source;
}

void InGameScreens::set_pause_visible(bool visible) {
    if (visible) pause_->apply_role(role_);
    pause_->visible = visible;
    refresh_shade();
}

void InGameScreens::set_achievements_visible(bool visible) {
    achievements_->visible = visible;
    refresh_shade();
}

void InGameScreens::refresh_shade() {
    // Dark behind the pause menu, a dark red while dead, so the screens' texts
    // read over a bright sky.
    shade_->visible = pause_->visible || achievements_->visible || death_->visible;
    // Red wins whenever the death screen is visible, whatever else is open.
    shade_->color = death_->visible ? Color(0.35f, 0.0f, 0.0f, 0.5f) : Color(0, 0, 0, 0.45f);
}

// Closes the other screens first and opens the death screen last. The closing refresh is still
// needed, since the earlier ones ran before death_->open and the shade reads that screen's
// visibility.
void InGameScreens::show_death(const std::string& message) {
    set_pause_visible(false);
    set_achievements_visible(false);
    sign_editor_->cancel();
    if (chat_->is_open()) chat_->set_open(false);
    death_->open(message);
    refresh_shade();
}

void InGameScreens::hide_death() {
    death_->close();
    refresh_shade();
}

void InGameScreens::show_sign_bubble(const Value& text, int cell_x, int cell_y) {
    clear_sign_bubbles();
    auto* bubble = sign_info_root_->add_child(std::make_unique<SignBubble>());
    // When init refuses the text, the same bubble is tried again at the same cell with an empty
    // one.
    if (!bubble->init(text, cell_x, cell_y)) bubble->init(Value(""), cell_x, cell_y);
}

void InGameScreens::clear_sign_bubbles() {
    for (Node* child : sign_info_root_->get_children()) {
        // Hidden at once because the freeing is only queued; otherwise the old bubble could still
        // show beside its successor.
        if (auto* w = dynamic_cast<Widget*>(child)) w->visible = false;
        child->queue_free();
    }
}

void InGameScreens::update_layout() {
    Widget::update_layout();
    // Centred screens, the chat at the lower left, toasts at the top right.
    auto centre = [this](Widget& w) { w.position = {(size.x - w.size.x) / 2, (size.y - w.size.y) / 2}; };
    centre(*pause_);
    centre(*death_);
    centre(*sign_editor_);
    centre(*achievements_);
    // The chat sits above the hotbar, its bars and the held item's name, so
    // the line being typed never covers them.
    const double k = Hud::scale_for(static_cast<int>(size.y));
    // The offset grows with the HUD scale. If k were 2 in a window 720 high, the chat's lower edge
    // would lie at 720 - 94 - 24 = 602.
    chat_->position = {8, size.y - chat_->size.y - 47.0 * k - 24.0};
    toasts_->position = {size.x - toasts_->size.x - 8, 8};
    shade_->size = size;
}

}  // namespace stratum
