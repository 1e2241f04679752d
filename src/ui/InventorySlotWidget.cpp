/*
 * Paints one slot and passes pointer input on to the shared controller. The widget keeps only its
 * cell's identity and its textures: the stack is asked of the controller at each draw, so a change
 * made there shows without any notice to the widget. Clicks carry the cell together with open_grid
 * and main_rows_shown, which the owner must keep in step with the open screen.
 */
#include "ui/InventorySlotWidget.h"

#include <algorithm>

#include "calc/SlotLook.h"
#include "entities/ItemPictures.h"
#include "game/Game.h"
#include "platform/gfx/DrawContext.h"
#include "world/StaticLoad.h"

namespace stratum {

InventorySlotWidget::InventorySlotWidget(std::string name, Game& game, InventoryController& controller,
                                         InventoryController::Cell cell)
    : Widget(std::move(name)), game_(game), controller_(controller), cell_(std::move(cell)) {
    const std::string& node = get_name();
    if (cell_.kind == SlotClickActions::Kind::delete_cell) back_picture_ = "Textures/GUI/delete_slot.png";
    // The rfind test means "starts with", and 6 is the length of "Armor_": a node named "Armor_X"
    // gets "empty_slot_X.png". An armour cell with another name has no back picture.
    if (cell_.kind == SlotClickActions::Kind::armour && node.rfind("Armor_", 0) == 0)
        back_picture_ = "Textures/GUI/empty_slot_" + node.substr(6) + ".png";
}

void InventorySlotWidget::on_gui_input(WidgetEvent& event) {
    if (!event.is_press() && !event.is_release()) return;
    // Accepted before the button is known, so presses of further buttons are consumed here too,
    // though they do nothing.
    event.accept();
    InventoryController::ButtonEvent e;
    // The platform numbers buttons as SDL does: 1 left, 2 middle, 3 right.
    switch (event.button()) {
    case 1:
        e.button = SlotClickActions::Button::left;
        break;
    case 2:
        e.button = SlotClickActions::Button::middle;
        break;
    case 3:
        e.button = SlotClickActions::Button::right;
        break;
    default:
        return;
    }
    e.pressed = event.is_press();
    e.double_click = event.double_click;
    controller_.button(cell_, e, main_rows_shown, open_grid);
    // A release is reported twice, first for this cell and then for the button alone; a press is
    // reported once.
    if (event.is_release()) controller_.release_anywhere(e.button);
}

void InventorySlotWidget::on_mouse_enter() { controller_.enter(cell_); }

void InventorySlotWidget::on_mouse_exit() { controller_.leave(cell_); }

// Returns a texture owned by pictures_, or null when the image is empty. The null is stored as
// well, so a missing picture is not looked up again at each draw.
const Texture* InventorySlotWidget::picture(DrawContext& context, const std::string& item) {
    auto it = pictures_.find(item);
    if (it == pictures_.end()) {
        // Model type 3 is drawn from the flat block pictures here, not as the cube ItemIcon makes.
        const bool block = static_load().get_item_model_type_by_name(item) == 3;
        const Image& image = ItemPictures::picture(
            game_.resource_pack, block ? ItemPictures::Folder::model_blocks : ItemPictures::Folder::items, item);
        TexturePtr made = image.empty() ? nullptr : context.create_texture(image);
        it = pictures_.emplace(item, std::move(made)).first;
    }
    return it->second.get();
}

void InventorySlotWidget::draw_widget(DrawContext& context) {
    const auto w = static_cast<float>(size.x);
    const auto h = static_cast<float>(size.y);
    const RectF box{0, 0, w, h};
    context.fill_rect(box, Color(0.55f, 0.55f, 0.55f, 1.0f));
    context.draw_rect_outline(box, Color(0.2f, 0.2f, 0.2f, 1.0f), 2.0f);
    if (!back_picture_.empty()) {
        if (const TexturePtr& t = back_textures_.file(context, back_picture_)) {
            context.draw_texture(*t, {w * 0.08f, h * 0.08f, w * 0.84f, h * 0.84f});
        } else if (cell_.kind == SlotClickActions::Kind::delete_cell) {
            context.fill_rect({w * 0.25f, h * 0.45f, w * 0.5f, h * 0.1f}, Color(0.7f, 0.1f, 0.1f, 1.0f));
        }
    }
    const SlotBoard::Stack stack = controller_.shown(cell_);
    if (stack.name != "AIR" && stack.amount > 0) {
        const float pad = w * 0.12f;
        if (const Texture* t = picture(context, stack.name))
            context.draw_texture(*t, {pad, pad, w - 2 * pad, h - 2 * pad});
        const StaticLoad& sl = static_load();
        const bool catalogue = cell_.kind == SlotClickActions::Kind::catalogue;
        // For a durable item the amount is the durability left, not a count. With 30 left of 120,
        // f is 0.25 and a quarter of the black bar is covered in colour. A maximum of 0 gives an
        // empty bar instead of a division by zero.
        if (sl.get_is_durable_by_name(stack.name)) {
            if (!catalogue) {
                const std::int64_t max = sl.get_max_amount_by_name(stack.name);
                const SlotLook::Rgb c = SlotLook::rgb(SlotLook::durability_color(stack.amount, max));
                const float f = max > 0 ? std::clamp(static_cast<float>(stack.amount) / static_cast<float>(max), 0.0f, 1.0f)
                                        : 0.0f;
                context.fill_rect({pad, h - pad - 3, w - 2 * pad, 3}, Color(0, 0, 0, 1));
                context.fill_rect({pad, h - pad - 3, (w - 2 * pad) * f, 3},
                                  Color(static_cast<float>(c.r), static_cast<float>(c.g), static_cast<float>(c.b), 1));
            }
        } else if (!catalogue) {
            const std::string count = SlotLook::count_text(stack.amount);
            // A cell 40 high gets 16 px text, with the white copy at y = 40 - 16 - 2 = 22 and the
            // black one a pixel lower and to the right as its shadow.
            const int text = std::max(8, static_cast<int>(h * 0.4f));
            if (!count.empty()) {
                context.draw_text(count, w * 0.5f + 1, h - text - 1, text, Color(0, 0, 0, 1));
                context.draw_text(count, w * 0.5f, h - text - 2, text, Color(1, 1, 1, 1));
            }
        }
    }
    // Drawn last so that it lightens the picture and the count too. Cells taking part in a drag
    // stay lit after the pointer has left them.
    if (is_hovered() || controller_.drag().contains(cell_)) context.fill_rect(box, Color(1, 1, 1, 0.3f));
}

}  // namespace stratum
