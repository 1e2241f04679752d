#pragma once
// One cell of the inventory and crafting screens on the widget tree: it draws
// the stack the controller says it holds (picture, count, durability bar, the
// highlight under the pointer) and hands its pointer events to the controller.
#include <map>
#include <memory>
#include <string>

#include "platform/gfx/Texture.h"
#include "platform/widgets/Widget.h"
#include "ui/InventoryController.h"
#include "ui/TextureCache.h"

namespace stratum {

class Game;

class InventorySlotWidget : public Widget {
public:
    InventorySlotWidget(std::string name, Game& game, InventoryController& controller,
                        InventoryController::Cell cell);

    const InventoryController::Cell& cell() const { return cell_; }
    // The open screen's grid (2 or 3) and whether its main rows are shown.
    int open_grid = 2;
    bool main_rows_shown = true;

protected:
    void on_gui_input(WidgetEvent& event) override;
    void on_mouse_enter() override;
    void on_mouse_exit() override;
    void draw_widget(DrawContext& context) override;

private:
    const Texture* picture(DrawContext& context, const std::string& item);

    Game& game_;
    InventoryController& controller_;
    InventoryController::Cell cell_;
    // Pictures by item, made once per cell and drawing context.
    std::map<std::string, TexturePtr> pictures_;
    // The armour cells' silhouette or the delete cell's picture ("" for none).
    std::string back_picture_;
    TextureCache back_textures_;
};

}  // namespace stratum
