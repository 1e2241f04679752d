#pragma once
// Draws the break overlay of every player: the crack picture of its stage on
// the cell being broken. It stands right after the block layers, so beings
// are drawn in front of the cracks as they are in front of the block. Over
// the chunk pictures, whose light is baked in, a crack darkens itself by the
// light of its cell; with the direct drawing the light pass darkens it.
#include <map>
#include <string>

#include "platform/core/Node2D.h"
#include "platform/gfx/Texture.h"

namespace stratum {

class Game;

class BreakOverlays : public Node2D {
public:
    explicit BreakOverlays(const Game& game);

    void draw(DrawContext& context) override;

    // How many cracks the last draw showed.
    int drawn_last_frame() const { return drawn_last_frame_; }

private:
    const Texture* picture(DrawContext& context, const std::string& path);

    const Game* game_;
    // The crack pictures by path, made on the context that draws them.
    std::map<std::string, TexturePtr> pictures_;
    const DrawContext* pictures_for_ = nullptr;
    int drawn_last_frame_ = 0;
};

}  // namespace stratum
