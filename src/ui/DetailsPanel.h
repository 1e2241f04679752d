#pragma once
// DetailsPanel: the lines of the details panel (F3): the player's name, the
// cell the player stands in, the cell aimed at, the chunk, and the frames
// per second. The y of each is shown negated, so up counts positive. The
// lines are kept up to date whether the panel shows or not.
#include <string>

#include "game/GridPos.h"

namespace stratum {

class Game;

class DetailsPanel {
public:
    // "<label> : x=<x>, y=<-y>"
    static std::string position_line(const std::string& label_key, GridPos cell);

    // The frame step; with is_pre_load the name line is made again (a start,
    // a change of language).
    void update(Game& game, bool is_pre_load, double dt);

    std::string player_name_line, position_line_text, selected_position_line, chunk_line, fps_line;
    bool visible = false;

private:
    double fps_time_ = 0.0;
    int fps_frames_ = 0;
    int fps_ = 0;
};

}  // namespace stratum
