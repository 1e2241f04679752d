/*
 * Refreshes the panel's text from the game at every update, averaging the frame rate over windows
 * of at least half a second.
 */
#include "ui/DetailsPanel.h"

#include <cmath>

#include "game/Game.h"
#include "platform/i18n/Translation.h"
#include "ui/BlockSelection.h"

namespace stratum {

std::string DetailsPanel::position_line(const std::string& label_key, GridPos cell) {
    return tr(label_key) + " : x=" + std::to_string(cell.x) + ", y=" + std::to_string(-cell.y);
}

void DetailsPanel::update(Game& game, bool is_pre_load, double dt) {
    const PlayerEntity* p = game.get_local_player();
    if (is_pre_load) player_name_line = tr("PLAYER_NAME") + " : " + (p ? p->player_name : std::string());
    // A zero, negative or non-finite step is left out, so it can't spoil the average.
    if (std::isfinite(dt) && dt > 0) {
        fps_time_ += dt;
        ++fps_frames_;
        if (fps_time_ >= 0.5) {
            // For example, 31 frames over 0.5 s give 62.
            fps_ = static_cast<int>(std::lround(fps_frames_ / fps_time_));
            fps_time_ = 0.0;
            fps_frames_ = 0;
        }
    }
    fps_line = tr("FPS") + " : " + std::to_string(fps_);
    // Without a player the position, aim and chunk lines keep their last text; the frame rate has
    // already been refreshed.
    if (!p) return;
    const GridPos cell = BlockSelection::cell_of(p->position);
    position_line_text = position_line("POSITON", cell);
    const Vector2 aimed = BlockSelection::aimed_point(game, game.interface().get_mouse_world_position(game));
    selected_position_line = position_line("SELECTED_POSITION", BlockSelection::cell_of(aimed));
    chunk_line = position_line("CHUNK", Game::get_chunk_position(cell));
}

}  // namespace stratum
