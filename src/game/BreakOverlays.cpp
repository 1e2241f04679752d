/*
 * Each frame walks the players' break overlays, skips those that are switched off, hidden, without
 * a picture or out of view, and draws the rest tinted by the light of their cell. Pictures are
 * loaded on first use and kept for as long as the same context draws.
 */
#include "game/BreakOverlays.h"

#include "game/DestroyLight.h"
#include "game/Game.h"
#include "platform/gfx/DrawContext.h"
#include "platform/util/Text.h"

namespace stratum {

BreakOverlays::BreakOverlays(const Game& game) : Node2D("BreakOverlays"), game_(&game) {}

const Texture* BreakOverlays::picture(DrawContext& context, const std::string& path) {
    // A different context empties the cache, so no texture made on one context is drawn on
    // another.
    if (pictures_for_ != &context) {
        pictures_.clear();
        pictures_for_ = &context;
    }
    auto it = pictures_.find(path);
    // A missing picture is remembered as none, so it is not looked for every frame.
    if (it == pictures_.end()) it = pictures_.emplace(path, context.load_texture_file(path)).first;
    // The cache keeps ownership; the pointer is null for a missing picture and must not be kept
    // past a change of context.
    return it->second.get();
}

void BreakOverlays::draw(DrawContext& context) {
    drawn_last_frame_ = 0;
    const RectF view = context.visible_rect();
    constexpr auto side = static_cast<float>(BLOCK_SIZE_PX);
    for (const auto& [peer, handle] : game_->destroy_light_names) {
        const DestroyLight* overlay = game_->get_destroy_light(peer);
        if (!overlay || !overlay->enabled || !overlay->visible || overlay->texture_path().empty()) continue;
        const RectF dst{static_cast<float>(static_cast<double>(overlay->block_pos.x) * BLOCK_SIZE_PX),
                        static_cast<float>(static_cast<double>(overlay->block_pos.y) * BLOCK_SIZE_PX), side, side};
        // Tested before picture(), so a crack out of view loads no file.
        if (dst.intersect(view).empty()) continue;
        const Texture* crack = picture(context, overlay->texture_path());
        if (!crack) continue;
        // The middle of the cell is sampled, since a corner would lie on the border with its
        // neighbours.
        const Vector2 centre{dst.x + side / 2.0, dst.y + side / 2.0};
        context.draw_texture(*crack, dst, game_->light_tint_at(centre));
        ++drawn_last_frame_;
    }
}

}  // namespace stratum
