/*
 * Builds a row out of plain widgets and fills it from a key and an icon table. The constructor
 * creates the children once and keeps raw pointers to them, while the widget tree owns them. init
 * then looks up the icon, sets the texts and hands the state to update_achieved, which can also be
 * called later on its own.
 */
#include "ui/AchievementRow.h"

#include <algorithm>
#include <cctype>
#include <memory>

#include "platform/i18n/Translation.h"
#include "platform/widgets/Label.h"
#include "platform/widgets/Panel.h"

namespace stratum {

AchievementRow::AchievementRow() : Widget("AchievementInfo") {
    mouse_filter = MouseFilter::ignore;
    size = {560, 64};
    name_ = add_child(std::make_unique<Label>("AchievementName"));
    // init stores text that has already gone through tr, so the label must not look it up a second
    // time.
    name_->translate = false;
    name_->position = {64, 8};
    description_ = add_child(std::make_unique<Label>("Description"));
    description_->translate = false;
    description_->position = {64, 34};
    icon_ = add_child(std::make_unique<ItemIconView>());
    icon_->position = {14, 12};
    auto mask = std::make_unique<Panel>("DarkMask");
    // Copies the row's size, which therefore has to be set before this point.
    mask->size = size;
    mask->mouse_filter = MouseFilter::ignore;
    mask->color = {0, 0, 0, 0.55f};
    dark_mask_ = add_child(std::move(mask));
}

bool AchievementRow::init(const std::string& achievement, const Value& icon_dict, bool is_achieved, const IconSource& icons) {
    auto entry = icon_dict.is_object() ? icon_dict.find(achievement) : icon_dict.end();
    if (entry == icon_dict.end() || !entry->is_string()) {
        queue_free();
        return false;
    }
    set_name(achievement);
    name_->set_text("  " + tr(achievement));
    description_->set_text(tr(achievement + "_DESCRIPTION"));
    icon_item = entry->get<std::string>();
    // std::tolower is undefined for negative char values, hence the unsigned char parameter.
    std::transform(icon_item.begin(), icon_item.end(), icon_item.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    icon_->set_item(icon_item, icons);
    update_achieved(is_achieved);
    return true;
}

void AchievementRow::update_achieved(bool is_achieved) {
    if (is_achieved == is_achieved_) return;
    is_achieved_ = is_achieved;
    dark_mask_->visible = !is_achieved;
    name_->color = is_achieved ? ACHIEVED_COLOR : LOST_COLOR;
}

}  // namespace stratum
