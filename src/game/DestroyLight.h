#pragma once
// The crack overlay of one breaking player: a light of the world's light
// layer standing at the top-left corner of the cell being broken, whose image
// is the crack picture of the current stage (1 to 8), or none.
//
// The stage arithmetic of the break overlay lives here too, so that every
// peer counts a break the same way.
#include <cstdint>
#include <string>

#include "game/GridPos.h"
#include "platform/core/Node2D.h"
#include "platform/gfx/Texture.h"

namespace stratum {

class DestroyLight : public Node2D {
public:
    static constexpr int STAGE_COUNT = 8;
    // A stage at or past this breaks the block.
    static constexpr int BREAK_STAGE = STAGE_COUNT + 1;

    DestroyLight();

    GridPos block_pos;
    // The stage it was made with.
    int sort = 0;
    bool enabled = false;

    // Names it, puts it on the cell, shows the stage's image for stages 1 to
    // 8 (none otherwise) and switches it on.
    void init_light(const std::string& new_light_name, GridPos new_block_pos, int new_sort);
    // Moves it onto another cell.
    void update_block_pos(GridPos got_block_pos);
    // The picture of a stage 1 to 8; any other stage leaves it as it is.
    void show_stage(int stage);
    void clear_image();

    // The stage shown now, 0 for none, and the picture it shows ("" for none).
    int shown_stage() const { return shown_stage_; }
    const std::string& texture_path() const { return texture_path_; }

    // The crack stage after holding the break for `timer` of a block that
    // takes `total` seconds: the whole part of timer / total * 8, plus 1; a
    // total of 0 breaks at once (BREAK_STAGE); a negative total never breaks
    // and counts as stage 0.
    static int crack_stage(double timer, double total);
    // Whether a dig sound belongs to a frame whose timer reads `timer`: one
    // in (0.07, 0.09) s, then one at the start of every DIG_SOUND_DELTA.
    static bool is_dig_sound_frame(double timer);

    // The crack picture over the cell, drawn at the block's size.
    void draw(DrawContext& context) override;

private:
    int shown_stage_ = 0;
    // The picture of the stage drawn last, kept for the context it was made in.
    std::string drawn_path_;
    TexturePtr texture_;
    const DrawContext* texture_context_ = nullptr;
    std::string texture_path_;
};

}  // namespace stratum
