#pragma once
// AchievementToast: the panel that slides into the top of the screen when the
// local player earns an achievement, stays, slides out and is freed.
// Its timeline is driven by process(dt), so a test steps it by hand.
#include <functional>
#include <string>

#include "platform/core/Vector2.h"
#include "platform/io/Value.h"
#include "platform/widgets/Widget.h"
#include "ui/ItemIconView.h"

namespace stratum {

class Label;

class AchievementToast : public Widget {
public:
    static constexpr double SLIDE_TIME = 0.3;
    static constexpr double LEAVE_AT = 6.0;
    static constexpr double FREE_AT = 6.5;
    static constexpr float LEAVE_Y = -160;

    AchievementToast();

    // Starts the toast of `achievement`, whose icon is named in `icon_dict`
    // (achievement key -> item name). Without an entry the toast frees itself
    // and false is returned. `play_sound` is called once (the "gui" "toast" sound).
    bool init(const std::string& achievement, const Value& icon_dict, const std::function<void()>& play_sound,
              const IconSource& icons = {});
    // Texts again in the active language.
    void retranslate();

    std::string achievement_name;
    // The item whose icon stands for the achievement, in lower case.
    std::string icon_item;
    Label& title() { return *title_; }
    Label& name_label() { return *name_label_; }
    ItemIconView& icon() { return *icon_; }
    double elapsed() const { return elapsed_; }

    void process(double dt) override;

private:
    Label* title_ = nullptr;
    Label* name_label_ = nullptr;
    ItemIconView* icon_ = nullptr;
    bool running_ = false;
    double elapsed_ = 0;
    Vector2 start_;
};

}  // namespace stratum
