/*
 * Builds a scrolling list of achievement rows over a backdrop, with a back button below. The
 * constructor makes the fixed parts once, and rebuild() replaces the rows from a dictionary and
 * the list of earned names. Rows are found again by node name, so later updates need no separate
 * index.
 */
#include "ui/AchievementList.h"

#include <algorithm>
#include <memory>

#include "platform/widgets/GridContainer.h"
#include "platform/widgets/Panel.h"
#include "platform/widgets/ScrollContainer.h"
#include "ui/AchievementRow.h"
#include "ui/GameButton.h"

namespace stratum {

AchievementList::AchievementList(ButtonSkin::TextureLoader loader) : Widget("AchievementUI") {
    size = {600, 480};
    mouse_filter = MouseFilter::stop;
    // A dark wall behind the rows, so they read over any sky.
    auto backdrop = std::make_unique<Panel>("Backdrop");
    backdrop->color = Color(0.16f, 0.16f, 0.17f, 0.92f);
    backdrop->border_color = Color(0.05f, 0.05f, 0.05f, 1);
    backdrop->border_width = 2;
    backdrop->size = {600, 424};
    backdrop->mouse_filter = MouseFilter::ignore;
    add_child(std::move(backdrop));
    auto scroll = std::make_unique<ScrollContainer>("AchievementScrollBox");
    scroll->position = {20, 2};
    scroll->size = {570, 420};
    scroll_ = add_child(std::move(scroll));
    container_ = scroll_->add_child(std::make_unique<GridContainer>("AchievementScrollBoxContainer", 1));
    container_->mouse_filter = MouseFilter::ignore;
    auto back = std::make_unique<GameButton>("AchievementButton1", "BACK", std::move(loader));
    back->size = {400, 40};
    back->position = {100, 436};
    back->pressed.connect([this] {
        // Looked up at the press, so the callback may be set or replaced after construction.
        if (on_back) on_back();
    });
    back_ = add_child(std::move(back));
}

void AchievementList::rebuild(const Value& icon_dict, const std::vector<std::string>& earned) {
    for (Node* child : container_->get_children()) {
        if (child->is_queued_for_deletion()) continue;
        // Queued rows are still children until their deletion runs. Hiding them and clearing their
        // names at once keeps them off the screen and frees the names for the new rows.
        child->set_name("");
        if (auto* widget = dynamic_cast<Widget*>(child)) widget->visible = false;
        child->queue_free();
    }
    // The old rows are already on their way out, so anything but an object leaves the list empty.
    if (!icon_dict.is_object()) return;
    for (auto it = icon_dict.begin(); it != icon_dict.end(); ++it) {
        // The dictionary decides which rows exist; an earned name that isn't a key in it gets no
        // row.
        const bool achieved = std::find(earned.begin(), earned.end(), it.key()) != earned.end();
        auto* made = container_->add_child(std::make_unique<AchievementRow>());
        made->init(it.key(), icon_dict, achieved, icon_source);
    }
}

std::vector<AchievementRow*> AchievementList::rows() const {
    std::vector<AchievementRow*> out;
    for (Node* child : container_->get_children())
        if (!child->is_queued_for_deletion())
            if (auto* r = dynamic_cast<AchievementRow*>(child)) out.push_back(r);
    return out;
}

AchievementRow* AchievementList::row(const std::string& achievement) const {
    for (AchievementRow* r : rows())
        if (r->get_name() == achievement) return r;
    return nullptr;
}

void AchievementList::update_achieved(const std::string& achievement, bool is_achieved) {
    // A name without a row is ignored.
    if (AchievementRow* r = row(achievement)) r->update_achieved(is_achieved);
}

}  // namespace stratum
