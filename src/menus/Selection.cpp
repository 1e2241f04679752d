/*
 * Lays out one list entry as a button and, through init, turns it into a world or a server entry.
 * The constructor creates the optional parts hidden; init shows those its type needs and connects
 * the press. A press writes the name to the shared run state first and then emits selected, so
 * listeners already find the new selection there. The button's text is the only place where the
 * name is kept.
 */
#include "menus/Selection.h"

#include "menus/MenuContext.h"
#include "menus/MenuLook.h"
#include "platform/widgets/Label.h"
#include "platform/widgets/TextureRect.h"
#include "world/StaticLoad.h"

namespace stratum {

Selection::Selection(MenuContext& ctx, const std::string& entry_name, float width)
    : Button("Selection", MARGIN + entry_name), ctx_(ctx) {
    size = {width, HEIGHT};
    translate = false;
    text_align = Label::Align::begin;
    // Starts the text at 76, clear of the icon, which spans 4 to 68.
    text_margin = HEIGHT + 4;
    font_size = 20;
    normal_look.fill = Color(0.16f, 0.16f, 0.18f, 0.85f);
    hovered_look.fill = Color(0.26f, 0.28f, 0.36f, 0.9f);
    // Copied after the fill is set, as set_chosen goes back to this look.
    plain_look_ = normal_look;

    icon = add_child(std::make_unique<TextureRect>("Icon"));
    icon->position = {4, 4};
    icon->size = {HEIGHT - 8, HEIGHT - 8};
    icon->mouse_filter = MouseFilter::ignore;

    auto small_label = [&](const char* name, float y) {
        Label* l = add_child(std::make_unique<Label>(name));
        l->translate = false;
        l->font_size = 14;
        l->color = Color(0.75f, 0.75f, 0.75f, 1);
        l->autosize = false;
        l->h_align = Label::Align::end;
        // Right-aligned to end 10 pixels before the edge: for width 600 the label runs from 270 to
        // 590.
        l->position = {width * 0.45f, y};
        l->size = {width * 0.55f - 10, 18};
        l->mouse_filter = MouseFilter::ignore;
        l->visible = false;
        return l;
    };
    last_modified_label = small_label("LastModified", 14);
    version_label = small_label("Version", 40);
    online_info_label = small_label("OnlineInfo", 14);
    signal_control = add_child(std::make_unique<TextureRect>("Signal"));
    signal_control->position = {width - 40, 40};
    signal_control->size = {30, 24};
    signal_control->visible = false;
}

// Call it once per entry: a second call would connect another handler and emit selected twice per
// press.
void Selection::init(const std::string& type) {
    StaticLoad& sl = static_load();
    if (type == "single_menu") {
        last_modified_label->visible = true;
        version_label->visible = true;
        pressed.connect([this, &sl] {
            sl.run().select_world = entry_name();
            selected.emit(entry_name());
        });
    } else if (type == "muti_menu") {
        set_icon(ctx_.packaged_texture("Textures/GUI/default_icon_gray.png"));
        // The label itself stays a hidden child; code that handles server entries must expect a
        // null pointer here.
        version_label = nullptr;
        signal_control->visible = true;
        online_info_label->visible = true;
        pressed.connect([this, &sl] {
            sl.run().select_server = entry_name();
            sl.run().is_lan_server = false;
            selected.emit(entry_name());
        });
    }
}

// "   Home" gives "Home"; a text of three characters or fewer gives an empty name.
std::string Selection::entry_name() const { return text.size() > 3 ? text.substr(3) : std::string(); }

void Selection::set_icon(TexturePtr picture) { icon->texture = std::move(picture); }

void Selection::set_chosen(bool chosen) {
    chosen_ = chosen;
    normal_look = plain_look_;
    if (chosen) normal_look.fill = Color(0.30f, 0.40f, 0.62f, 0.95f);
}

}  // namespace stratum
