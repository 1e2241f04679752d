#pragma once
// AchievementRow: one row of the achievements list: the name, the
// description, the icon and a dark cover while the achievement is not earned.
#include <string>

#include "platform/core/Color.h"
#include "platform/io/Value.h"
#include "platform/widgets/Widget.h"
#include "ui/ItemIconView.h"

namespace stratum {

class Label;

class AchievementRow : public Widget {
public:
    static constexpr Color ACHIEVED_COLOR{0.393f, 0.907f, 0.362f, 1};
    static constexpr Color LOST_COLOR{1, 0.041f, 0.022f, 1};

    AchievementRow();

    // Fills the row; without an icon entry it frees itself and returns false.
    bool init(const std::string& achievement, const Value& icon_dict, bool is_achieved, const IconSource& icons = {});
    // Only a change of state changes the look.
    void update_achieved(bool is_achieved);

    bool is_achieved() const { return is_achieved_; }
    std::string icon_item;
    Label& name_label() { return *name_; }
    Label& description() { return *description_; }
    Widget& dark_mask() { return *dark_mask_; }
    ItemIconView& icon() { return *icon_; }

private:
    Label* name_ = nullptr;
    Label* description_ = nullptr;
    Widget* dark_mask_ = nullptr;
    ItemIconView* icon_ = nullptr;
    bool is_achieved_ = false;
};

}  // namespace stratum
