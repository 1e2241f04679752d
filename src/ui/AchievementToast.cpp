/*
 * Plays a short timeline on one panel. init checks the icon table, fills the labels and starts the
 * clock; process then adds dt and derives the position from the elapsed time alone, so uneven
 * frames do not bend the path. Until init has succeeded, process moves nothing.
 */
#include "ui/AchievementToast.h"

#include <algorithm>
#include <cctype>
#include <memory>

#include "platform/i18n/Translation.h"
#include "platform/widgets/Label.h"
#include "platform/widgets/Panel.h"

namespace stratum {

namespace {
// The clamp makes a time past the end of a slide hold its end point, which is what keeps the toast
// still between its two slides.
Vector2 mix(Vector2 a, Vector2 b, double t) {
    t = std::clamp(t, 0.0, 1.0);
    return {static_cast<float>(a.x + (b.x - a.x) * t), static_cast<float>(a.y + (b.y - a.y) * t)};
}
}  // namespace

AchievementToast::AchievementToast() : Widget("AchievementGet") {
    mouse_filter = MouseFilter::ignore;
    size = {320, 64};
    // Out of view above the holder until it slides in.
    position = {0, LEAVE_Y};
    // A framed dark panel: the toast lies over the sky and the mini-map.
    auto back = std::make_unique<Panel>("Background");
    back->color = Color(0.12f, 0.12f, 0.13f, 0.92f);
    back->border_color = Color(0.62f, 0.62f, 0.62f, 1);
    back->border_width = 2;
    back->size = size;
    back->mouse_filter = MouseFilter::ignore;
    add_child(std::move(back));
    icon_ = add_child(std::make_unique<ItemIconView>());
    icon_->position = {12, 12};
    title_ = add_child(std::make_unique<Label>("Title", "ACHIEVEMENT_GET"));
    title_->position = {64, 10};
    title_->color = Color(1.0f, 0.85f, 0.25f, 1);
    name_label_ = add_child(std::make_unique<Label>("AchievementNameLabel"));
    name_label_->position = {64, 34};
}

bool AchievementToast::init(const std::string& achievement, const Value& icon_dict,
                            const std::function<void()>& play_sound, const IconSource& icons) {
    // A table that is not an object yields end() here, so the test below covers that case together
    // with a missing key and a value that is not a string.
    auto entry = icon_dict.is_object() ? icon_dict.find(achievement) : icon_dict.end();
    if (entry == icon_dict.end() || !entry->is_string()) {
        queue_free();
        return false;
    }
    achievement_name = achievement;
    icon_item = entry->get<std::string>();
    std::transform(icon_item.begin(), icon_item.end(), icon_item.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    icon_->set_item(icon_item, icons);
    retranslate();
    if (play_sound) play_sound();
    // The slide begins wherever the toast stands now, so a different starting place has to be set
    // before init.
    start_ = position;
    elapsed_ = 0;
    running_ = true;
    return true;
}

void AchievementToast::retranslate() {
    // Both labels hold keys; fixing the shown text keeps a language change visible at once.
    title_->set_text("ACHIEVEMENT_GET");
    name_label_->set_text(achievement_name);
}

void AchievementToast::process(double dt) {
    Widget::process(dt);
    if (!running_ || is_queued_for_deletion()) return;
    elapsed_ += dt;
    if (elapsed_ >= FREE_AT) {
        running_ = false;
        queue_free();
        return;
    }
    // From a start at y = -160, y is -80 at 0.15 s, 0 from 0.3 s to 6 s, -80 again at 6.15 s and
    // -160 at 6.3 s; it then waits there until FREE_AT.
    if (elapsed_ < LEAVE_AT)
        position = mix(start_, {0, 0}, elapsed_ / SLIDE_TIME);
    else
        position = mix({0, 0}, {0, LEAVE_Y}, (elapsed_ - LEAVE_AT) / SLIDE_TIME);
}

}  // namespace stratum
