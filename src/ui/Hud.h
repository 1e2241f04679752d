#pragma once
// Hud: what is drawn over play, in window pixels at any window size: the
// hotbar (icons, counts, durability bars, the selected cell, the attack
// indicator), the health and hunger bars, the name of the selected item, the
// mini-map (or the full map), the details panel and the pointer's stack. Its
// parts keep their state without drawing, so tests read it headless.
#include <array>
#include <string>

#include "platform/core/Node2D.h"
#include "platform/gfx/Rect.h"
#include "ui/DetailsPanel.h"
#include "ui/HotbarCell.h"
#include "ui/MiniMap.h"
#include "ui/PointBar.h"
#include "ui/PointerStack.h"

namespace stratum {

class Game;
class WindowInterface;

class Hud : public Node2D {
public:
    Hud(Game& game, WindowInterface& owner);

    std::array<HotbarCell, 9>& cells() { return cells_; }
    PointBar& health_bar() { return health_; }
    PointBar& hunger_bar() { return hunger_; }
    MiniMap& mini_map() { return mini_map_; }
    DetailsPanel& details() { return details_; }
    PointerStack& pointer_stack() { return pointer_stack_; }
    // The pointer's stack is drawn apart, by PointerStackLayer, so it lies
    // over the inventory screens and not under them.
    void draw_pointer_stack(DrawContext& context);

    // The name of the selected item above the hotbar, and its opacity.
    std::string item_name_text;
    double item_name_opacity = 0.0;
    // The attack indicator: shown while a strike cools down, filled 0..1.
    bool attack_indicator_visible = false;
    double attack_indicator_fill = 1.0;
    // The hotbar panel (with the bars); hidden under the full map.
    bool item_bar_visible = true;

    // The size of one interface pixel for a window height: 3 at 720, 4 at 1080.
    static int scale_for(int height);
    // Where the parts lie in a window of this size.
    struct Layout {
        int scale = 3;
        RectF hotbar;                  // the nine cells
        std::array<RectF, 9> cell;     // each cell's square
        RectF health, hunger;          // the two rows of ten icons
        RectF panel;                   // the hotbar, its bars and indicator, drawn as one picture
        float item_name_y = 0;         // the baseline row of the name
        RectF mini_map;
        RectF details;
        int details_text = 16;  // the details' text size
    };
    Layout layout(int width, int height) const;

    // The bars, the pointer's stack and the map's clock; every frame.
    void process(double dt) override;
    void draw(DrawContext& context) override;

private:
    void draw_hotbar(DrawContext& context, const Layout& l);
    void draw_bar(DrawContext& context, const PointBar& bar, const RectF& row, int scale);
    void draw_details(DrawContext& context, const Layout& l);
    void draw_text_shadowed(DrawContext& context, const std::string& text, float x, float y, int size,
                            const Color& color = Color());

    // What the panel and the details show, as text: a picture is drawn
    // again only when its text changes (the software renderer pays for
    // every scaled picture; an unchanged one costs one copy).
    std::string panel_key(const Layout& l) const;
    // Draws `paint` into `picture` (made at the rect's size) when `key`
    // differs from `drawn_key`, then shows the picture; without pictures of
    // its own (a backend without targets) it paints directly.
    template <class Paint>
    void cached(DrawContext& context, TexturePtr& picture, std::string& drawn_key, const std::string& key,
                const RectF& at, Paint paint);

    Game& game_;
    WindowInterface& owner_;
    TexturePtr panel_picture_, details_picture_;
    std::string panel_drawn_, details_drawn_;
    const DrawContext* pictures_context_ = nullptr;
    std::array<HotbarCell, 9> cells_;
    PointBar health_{PointBar::Kind::health};
    PointBar hunger_{PointBar::Kind::hunger};
    MiniMap mini_map_;
    DetailsPanel details_;
    PointerStack pointer_stack_;
    // The bars wait half a second after the start.
    double bars_wait_ = 0.5;
};

}  // namespace stratum
