#pragma once
// Draws one block layer of the scene. With the pack's tile atlas on the layer
// it draws the atlas tiles; without one (the texture generator has not run)
// every block is a flat colour of its own, so the world stays readable.
#include <string>

#include "platform/core/Node2D.h"

namespace stratum {

class TileLayer;

class TileLayerNode : public Node2D {
public:
    // `dimmed`: the back wall is drawn darker than the blocks in front.
    TileLayerNode(std::string name, const TileLayer* layer, bool dimmed);

    void draw(DrawContext& context) override;

    // The flat colour that stands for a block id without an atlas.
    static Color flat_color(int id);

private:
    const TileLayer* layer_;
    bool dimmed_;
};

}  // namespace stratum
