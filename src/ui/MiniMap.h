#pragma once
// MiniMap: the map of the world around the player, 270 x 270 px at the top
// right, or the whole window as the full map. Each cell is one dot of its
// block's colour (from the pack's atlas) darkened by the cell's light, the
// sky behind; the players are icons on it. The zoom is kept in whole tenths
// from 0.1 (most of the world) to 1.0, whatever the options file held.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "game/GridPos.h"
#include "platform/core/Color.h"
#include "platform/gfx/Rect.h"
#include "platform/core/Vector2.h"
#include "platform/gfx/Texture.h"
#include "platform/image/Image.h"

namespace stratum {

class DrawContext;
class Game;
class TextureCache;

class MiniMap {
public:
    static constexpr int SIZE = 270;
    // Window pixels per world pixel at zoom 1.
    static constexpr double MAP_SCALE = 0.16;
    static constexpr int ICON_PX = 16;
    // The picture is made again this often (blocks and light change slowly).
    static constexpr double REBUILD_TIME = 0.5;

    // A zoom factor as whole tenths within 1..10 (5 for a factor that is no number).
    static int tenths_for(double factor);
    // One turn of the wheel with ctrl: up zooms in (toward 1.0), down out.
    static int turned(int tenths, bool up);

    int zoom_tenths() const { return tenths_; }
    double zoom() const { return tenths_ / 10.0; }
    // Sets the zoom and keeps the scene's percentage in step with it.
    void set_zoom(Game& game, double factor);
    void turn_zoom(Game& game, bool up);

    bool visible = true;
    bool full = false;
    // Where the map lies in a window of that size.
    RectF rect(int width, int height) const;
    // Where a world point lies on the map drawn at `at`, centred on `centre`.
    Vector2 to_map(Vector2 world, Vector2 centre, const RectF& at) const;

    // The frame step: the map follows the view and is made again when due.
    void update(Game& game, double dt);
    void draw(DrawContext& context, Game& game, TextureCache& textures, const RectF& at);
    // Makes the picture of the cells the map shows around `centre`.
    void rebuild(Game& game, Vector2 centre, const RectF& at);
    const Image& picture() const { return picture_; }
    // The window's pixels of the map at `at` for the view centred on
    // `centre`, one dot per cell scaled up in memory (so the renderer only copies it).
    void compose_view(Vector2 centre, const RectF& at);
    const Image& view() const { return view_; }
    // The colour of a block on the map (from the pack's atlas, else a flat one).
    Color block_color(const Game& game, std::int64_t id);

private:
    int tenths_ = 5;
    double rebuild_timer_ = 0.0;
    bool dirty_ = true;
    Image picture_;
    GridPos picture_origin_;  // the cell of the picture's top-left dot
    GridPos built_centre_{INT64_MIN, INT64_MIN};
    float built_w_ = 0, built_h_ = 0;  // the map's size the picture was made for
    Image view_;
    std::int64_t view_x_ = INT64_MIN, view_y_ = INT64_MIN;
    TexturePtr texture_;
    const DrawContext* texture_context_ = nullptr;
    std::string colors_pack_;
    std::vector<Color> colors_;  // by block id
    std::vector<bool> known_;
};

}  // namespace stratum
