#include "ui/AchievementToast.h"

#include <algorithm>
#include <cctype>
#include <memory>

#include "platform/i18n/Translation.h"
#include "platform/widgets/Label.h"

namespace stratum {

namespace {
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
    title_ = add_child(std::make_unique<Label>("Title", "ACHIEVEMENT_GET"));
    title_->position = {64, 8};
    name_label_ = add_child(std::make_unique<Label>("AchievementNameLabel"));
    name_label_->position = {64, 32};
}

bool AchievementToast::init(const std::string& achievement, const Value& icon_dict,
                            const std::function<void()>& play_sound) {
    auto entry = icon_dict.is_object() ? icon_dict.find(achievement) : icon_dict.end();
    if (entry == icon_dict.end() || !entry->is_string()) {
        queue_free();
        return false;
    }
    achievement_name = achievement;
    icon_item = entry->get<std::string>();
    std::transform(icon_item.begin(), icon_item.end(), icon_item.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    retranslate();
    if (play_sound) play_sound();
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
    if (elapsed_ < LEAVE_AT)
        position = mix(start_, {0, 0}, elapsed_ / SLIDE_TIME);
    else
        position = mix({0, 0}, {0, LEAVE_Y}, (elapsed_ - LEAVE_AT) / SLIDE_TIME);
}

}  // namespace stratum
