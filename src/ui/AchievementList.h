#pragma once
// AchievementList: the rows of the achievements screen, one per achievement
// of the icon table in its order, marked by the local player's earned list.
#include <functional>
#include <string>
#include <vector>

#include "platform/io/Value.h"
#include "platform/widgets/Widget.h"
#include "ui/ButtonSkin.h"
#include "ui/ItemIconView.h"

namespace stratum {

class AchievementRow;
class GameButton;
class GridContainer;
class ScrollContainer;

class AchievementList : public Widget {
public:
    explicit AchievementList(ButtonSkin::TextureLoader loader = {});

    // Every old row gives up its key at once and is freed at the end of the
    // frame; a new row is made for every key of `icon_dict`.
    void rebuild(const Value& icon_dict, const std::vector<std::string>& earned);
    // The live row of an achievement, nullptr when there is none.
    AchievementRow* row(const std::string& achievement) const;
    std::vector<AchievementRow*> rows() const;
    // A row marked (nothing when the achievement has no row).
    void update_achieved(const std::string& achievement, bool is_achieved);

    ScrollContainer& scroll() { return *scroll_; }
    // The back button under the list; its press calls `on_back`.
    GameButton& back_button() { return *back_; }
    std::function<void()> on_back;
    // Where the rows' icons come from.
    IconSource icon_source;

private:
    ScrollContainer* scroll_ = nullptr;
    GridContainer* container_ = nullptr;
    GameButton* back_ = nullptr;
};

}  // namespace stratum
