/*
 * Keeps the state of the play overlay and paints it. process() feeds the map, the bars and the
 * pointer's stack from the local player, and draw() computes a Layout from the viewport and paints
 * the parts at the places it gives. The hotbar panel and the details go through cached(), which
 * repaints a stored picture when its text key or size changes. Whatever alters the look of those
 * two must therefore show up in their key or their size, or the old picture stays on the window.
 */
#include "ui/Hud.h"

#include <algorithm>
#include <cmath>

#include "entities/Player.h"
#include "game/Game.h"
#include "platform/gfx/DrawContext.h"
#include "platform/i18n/Translation.h"
#include "ui/WindowInterface.h"
#include "world/StaticLoad.h"

namespace stratum {

// Drawn in the order it was added: the screens over play come later and cover it.
Hud::Hud(Game& game, WindowInterface& owner) : Node2D("GameUI"), game_(game), owner_(owner) {}

// Integer division drops the remainder, so 1080 / 240 gives 4. A height of 200 gives 0 and is
// raised to 2; 3000 gives 12 and is lowered to 8.
int Hud::scale_for(int height) { return std::clamp(height / 240, 2, 8); }

// Worked example for 1280 by 720: the scale is 3, a cell is 60 wide and the hotbar 540, so it
// starts at x 370 and y 654. The bars lie at y 603, and the panel starts at (361, 600) and is 558
// by 123.
Hud::Layout Hud::layout(int width, int height) const {
    Layout l;
    l.scale = scale_for(height);
    const float k = static_cast<float>(l.scale);
    const float cell = 20.0f * k;
    const float w = cell * 9.0f;
    l.hotbar = {std::floor((static_cast<float>(width) - w) / 2.0f), static_cast<float>(height) - cell - 2.0f * k, w, cell};
    for (int i = 0; i < 9; ++i) l.cell[i] = {l.hotbar.x + cell * static_cast<float>(i), l.hotbar.y, cell, cell};
    const float icon = 9.0f * k;
    // Ten icons of 9 units are 90, exactly half of the nine 20-unit cells, so the two rows meet in
    // the middle of the hotbar without overlapping.
    const float row_w = icon * 10.0f;
    // Room under the bars for the attack indicator above the cells.
    const float bar_y = l.hotbar.y - icon - 8.0f * k;
    l.health = {l.hotbar.x, bar_y, row_w, icon};
    l.hunger = {l.hotbar.right() - row_w, bar_y, row_w, icon};
    // The margin of 3 units holds the selection frame, which reaches 2 units outside its cell. The
    // panel is painted into a picture of this size, so anything drawn further out would be cut
    // off.
    l.panel = {l.hotbar.x - 3.0f * k, bar_y - k, l.hotbar.w + 6.0f * k, l.hotbar.bottom() + 3.0f * k - (bar_y - k)};
    l.item_name_y = bar_y - 8.0f * k - 16.0f;
    l.mini_map = mini_map_.rect(width, height);
    // Larger windows get larger lines, so they stay as easy to read.
    l.details_text = l.scale >= 4 ? 24 : 16;
    const float line = static_cast<float>(l.details_text) + 6.0f;
    // Five lines plus padding: at text size 16 a line takes 22, so the box is 122 high and 360
    // wide. A further line in draw_details() needs this count raised too.
    l.details = {8.0f, 8.0f, 22.5f * static_cast<float>(l.details_text), 5 * line + 12.0f};
    return l;
}

void Hud::process(double dt) {
    // The cast gives null when there is no local player or it is not a Player. The map is still
    // updated then, but the bars and the pointer's stack are left alone.
    auto* p = dynamic_cast<Player*>(game_.get_local_player());
    mini_map_.update(game_, dt);
    if (!p) return;
    // The wait runs down only on frames that have a player, because of the return above.
    if (bars_wait_ > 0.0) {
        bars_wait_ -= dt;
    } else {
        health_.update(p->health, false, dt);
        hunger_.update(p->hunger, value_real(value_at(p->effect_dict, "hungry")) > 0.0, dt);
    }
    const InterfaceState& ui = game_.interface_state();
    if (ui.is_inventory || ui.is_crafting) {
        pointer_stack_.update(p->mouse_item_name, p->mouse_item_amount, owner_.input_pointer(), game_.resource_pack);
    } else {
        // Outside the inventory and crafting screens the stack is set to air, so nothing stays on
        // the pointer after they close.
        pointer_stack_.update("AIR", 0, {}, game_.resource_pack);
    }
}

void Hud::draw_text_shadowed(DrawContext& context, const std::string& text, float x, float y, int size,
                             const Color& color) {
    // The shadow's offset grows with the text, 2 pixels at size 24 and at least 1. It shares the
    // text's alpha, so both fade together.
    const float d = std::max(1.0f, static_cast<float>(size) / 12.0f);
    context.draw_text(text, x + d, y + d, size, Color(0.1f, 0.1f, 0.1f, color.a));
    context.draw_text(text, x, y, size, color);
}

void Hud::draw_bar(DrawContext& context, const PointBar& bar, const RectF& row, int scale) {
    if (!bar.visible) return;
    TextureCache& t = owner_.textures();
    const TexturePtr& back = t.file(context, bar.background_picture());
    const TexturePtr& full = t.file(context, bar.full_picture());
    const TexturePtr& half = t.file(context, bar.half_picture());
    const float icon = 9.0f * static_cast<float>(scale);
    const PointBar::Fill& f = bar.fill();
    // With full = 7 and half set, icons 0 to 6 are full, icon 7 is half, and 8 and 9 show the
    // background alone.
    for (int i = 0; i < PointBar::ICONS; ++i) {
        const RectF at{row.x + icon * static_cast<float>(i), row.y, icon, icon};
        if (back) context.draw_texture(*back, at);
        if (i < f.full && full) context.draw_texture(*full, at);
        else if (i == f.full && f.half && half) context.draw_texture(*half, at);
    }
}

void Hud::draw_hotbar(DrawContext& context, const Layout& l) {
    TextureCache& t = owner_.textures();
    const float k = static_cast<float>(l.scale);
    context.fill_rect({l.hotbar.x - k, l.hotbar.y - k, l.hotbar.w + 2 * k, l.hotbar.h + 2 * k}, Color(0, 0, 0, 0.45f));
    const TexturePtr& slot = t.file(context, "Textures/GUI/slot.png");
    // Gives 16 at scales 2 and 3, and 24 at scale 4.
    const int count_size = std::max(16, 8 * l.scale - 8);
    for (int i = 0; i < 9; ++i) {
        const RectF& c = l.cell[i];
        if (slot) context.draw_texture(*slot, {c.x + k, c.y + k, c.w - 2 * k, c.h - 2 * k});
        const HotbarCell& cell = cells_[i];
        if (cell.is_empty()) continue;
        const RectF icon{c.x + 3 * k, c.y + 3 * k, c.w - 6 * k, c.h - 6 * k};
        cell.icon().draw(context, t, icon);
        if (cell.shows_durability()) {
            const auto d = HotbarCell::durability_of(cell.item_name(), cell.item_amount());
            const RectF bar{icon.x, icon.bottom() - k, icon.w, 2 * k};
            context.fill_rect(bar, Color(0, 0, 0, 1));
            // Only the upper half of the black strip is coloured, leaving a dark edge below. At
            // scale 3 the strip is 42 wide, so a fill of 0.5 colours 21.
            context.fill_rect({bar.x, bar.y, static_cast<float>(bar.w * d.fill), k}, d.color);
        } else if (const std::string n = HotbarCell::count_text(cell.item_amount()); !n.empty()) {
            const TextMetrics m = context.measure_text(n, count_size);
            draw_text_shadowed(context, n, c.right() - 2 * k - static_cast<float>(m.width), c.bottom() - 2 * k - static_cast<float>(count_size), count_size);
        }
    }
    const PlayerEntity* p = game_.get_local_player();
    // The clamp keeps the index inside the nine cells whatever the player holds; without a player
    // the first cell is marked.
    const int selected = p ? static_cast<int>(std::clamp<std::int64_t>(p->selected_item_grid, 0, 8)) : 0;
    const RectF& s = l.cell[selected];
    // Drawn after the loop because the frame overlaps the neighbouring cells, which would
    // otherwise paint over it.
    const RectF frame{s.x - 2 * k, s.y - 2 * k, s.w + 4 * k, s.h + 4 * k};
    if (const TexturePtr& sel = t.file(context, "Textures/GUI/hotbar_selection.png")) {
        context.draw_texture(*sel, frame);
    } else {
        context.draw_rect_outline(frame, Color(1, 1, 1, 1), k);
    }
    if (attack_indicator_visible) {
        // Fits the gap that layout() leaves under the bars: at scale 3 with cells at y 654 it
        // spans 633 to 645, and the bars end at 630.
        const RectF bar{s.x + 2 * k, s.y - 7 * k, s.w - 4 * k, 4 * k};
        const TexturePtr& back = t.file(context, "Textures/GUI/attack_indicator_background.png");
        const TexturePtr& fill = t.file(context, "Textures/GUI/attack_indicator_progress.png");
        if (back) context.draw_texture(*back, bar);
        const float f = static_cast<float>(std::clamp(attack_indicator_fill, 0.0, 1.0));
        // Source and target are cut by the same fraction, so the picture is uncovered from the
        // left and not squeezed. The source keeps at least one pixel of width at tiny fills.
        if (fill && f > 0) context.draw_region(*fill, {0, 0, std::max(1, static_cast<int>(fill->width() * f)), fill->height()},
                                               {bar.x, bar.y, bar.w * f, bar.h});
    }
}

void Hud::draw_details(DrawContext& context, const Layout& l) {
    if (!details_.visible) return;
    const std::string key = details_.player_name_line + "\n" + details_.position_line_text + "\n" +
                            details_.selected_position_line + "\n" + details_.chunk_line + "\n" + details_.fps_line;
    cached(context, details_picture_, details_drawn_, key, l.details, [&] {
        context.fill_rect(l.details, Color(0, 0, 0, 0.55f));
        float y = l.details.y + 6;
        for (const std::string* line : {&details_.player_name_line, &details_.position_line_text,
                                        &details_.selected_position_line, &details_.chunk_line, &details_.fps_line}) {
            draw_text_shadowed(context, *line, l.details.x + 8, y, l.details_text);
            y += static_cast<float>(l.details_text) + 6.0f;
        }
    });
}

// Colour and length of a durability bar follow from the item's name and amount, so those two cover
// it in the key.
std::string Hud::panel_key(const Layout& l) const {
    std::string key = std::to_string(l.scale) + "|" + std::to_string(static_cast<int>(l.panel.x));
    const PlayerEntity* p = game_.get_local_player();
    key += "|" + std::to_string(p ? p->selected_item_grid : 0);
    for (const HotbarCell& c : cells_) key += "|" + c.item_name() + ":" + std::to_string(c.item_amount());
    for (const PointBar* b : {&health_, &hunger_}) {
        key += "|" + std::to_string(b->visible) + std::to_string(b->fill().full) + std::to_string(b->fill().half) +
               b->background_picture() + b->full_picture();
    }
    // Steps of 1/32 limit the repaints during a cooldown: 0.50 and 0.52 both give 16 and share one
    // picture.
    if (attack_indicator_visible) key += "|a" + std::to_string(static_cast<int>(attack_indicator_fill * 32.0));
    return key;
}

template <class Paint>
void Hud::cached(DrawContext& context, TexturePtr& picture, std::string& drawn_key, const std::string& key,
                 const RectF& at, Paint paint) {
    const int w = static_cast<int>(std::ceil(at.w)), h = static_cast<int>(std::ceil(at.h));
    if (!picture || picture->width() != w || picture->height() != h) {
        picture = context.create_render_target(w, h);
        // A new target holds nothing yet, so forgetting the key forces a paint even when the text
        // is the same.
        drawn_key.clear();
    }
    if (picture && drawn_key != key) {
        if (context.begin_target(picture, Color(0, 0, 0, 0))) {
            // The painters use window coordinates; this shift puts the rect's corner at the
            // picture's origin.
            context.push_transform(-at.x, -at.y);
            paint();
            context.pop_transform();
            context.end_target();
            // Recorded only after a successful paint. If the target can't be started, the picture
            // is dropped, this frame paints directly, and the next one tries again.
            drawn_key = key;
        } else {
            picture.reset();
        }
    }
    if (picture) {
        context.draw_texture(*picture, {at.x, at.y, static_cast<float>(w), static_cast<float>(h)});
    } else {
        paint();
    }
}

void Hud::draw(DrawContext& context) {
    // The loading screen stands alone over a frozen game.
    if (game_.is_game_frozen) return;
    const int w = game_.viewport_width, h = game_.viewport_height;
    const Layout l = layout(w, h);
    // Pictures belong to the context that made them, so a different context starts without any,
    // and cached() then makes and paints new ones.
    if (pictures_context_ != &context) {
        panel_picture_.reset();
        details_picture_.reset();
        pictures_context_ = &context;
    }
    if (mini_map_.visible || mini_map_.full) mini_map_.draw(context, game_, owner_.textures(), l.mini_map);
    if (item_bar_visible && !mini_map_.full) {
        cached(context, panel_picture_, panel_drawn_, panel_key(l), l.panel, [&] {
            draw_bar(context, health_, l.health, l.scale);
            draw_bar(context, hunger_, l.hunger, l.scale);
            draw_hotbar(context, l);
        });
        // Painted outside the cached panel, so a changing opacity does not cause the whole panel
        // to be repainted.
        if (item_name_opacity > 0.0 && !item_name_text.empty()) {
            const std::string name = tr(item_name_text);
            const int size = 8 * l.scale;
            const TextMetrics m = context.measure_text(name, size);
            // The offset keeps the bottom of the text box 8 units above the bars for any size: at
            // scale 3 and 720 high, size 24 starts at 555 and ends at 579.
            draw_text_shadowed(context, name, std::floor((static_cast<float>(w) - static_cast<float>(m.width)) / 2.0f),
                               l.item_name_y - static_cast<float>(size) + 16.0f, size,
                               Color(1, 1, 1, static_cast<float>(item_name_opacity)));
        }
    }
    draw_details(context, l);
}

void Hud::draw_pointer_stack(DrawContext& context) {
    if (game_.is_game_frozen) return;
    const Layout l = layout(game_.viewport_width, game_.viewport_height);
    pointer_stack_.draw(context, owner_.textures(), 16.0f * static_cast<float>(l.scale));
}

}  // namespace stratum
