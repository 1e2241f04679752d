#pragma once
// WorldLoadingScreen: the two waits between choosing a world and playing it.
//   scene role    the scene of its own: it prepares the selected world's
//                 folders and icon, shows the scene's progress and changes
//                 to the game once the game scene can be made;
//   terrain role  a copy the game puts over itself while it is frozen: the
//                 bar follows the chunks loaded (whole percentages, in
//                 integers), and once the terrain is in and the local player
//                 stands unfrozen it shows "COMPLETED" for 1 s, unfreezes the
//                 game exactly once and hides. While it covers the game, the
//                 game's world and sky are not drawn: nobody sees them, and
//                 drawing them slowed every frame the chunk loading waits on.
// Headless (the dedicated server) it makes no widgets and shows no tip; the
// server has no player, so its terrain copy never completes and the game
// unfreezes itself.
#include <cstdint>
#include <optional>
#include <string>

#include "menus/MenuScreen.h"
#include "platform/core/NodeHandle.h"
#include "platform/core/Task.h"

namespace stratum {

class Game;
class Label;
class Panel;
class ProgressBar;
class TextureRect;

class WorldLoadingScreen : public MenuScreen {
public:
    enum class Role { scene, terrain };
    static constexpr double COMPLETED_TIME = 1.0;

    // `game` is the game of the terrain role.
    WorldLoadingScreen(MenuContext& ctx, Role role, Game* game = nullptr, bool headless = false);

    void update_tip();
    void load_scene();
    void load_terrain();
    void load_finished();

    // The bar of the terrain: nullopt while nothing is counted (the bar stays
    // as it is), else the whole part of loaded x 100 / total, held within 0..100.
    static std::optional<int> terrain_percent(std::int64_t loaded, std::int64_t total);

    Role role() const { return role_; }
    int bar_value() const { return bar_value_; }
    bool is_loaded_terrain() const { return is_loaded_terrain_; }
    bool is_completed() const { return completed_; }
    const std::string& title_text() const { return title_text_; }
    const std::string& tip_text() const { return tip_text_; }

    void process(double dt) override;
    // The window's back and close while loading: nothing is running to save yet.
    void back_request() override {}

protected:
    void ready() override;
    void place_parts() override;

private:
    Task complete();
    void set_title(const std::string& key);
    void set_bar(int value);

    // The game's world and sky, drawn again once the screen hides.
    void cover_game(bool covered);

    Role role_;
    NodeHandle<Game> game_;
    bool headless_;
    bool is_loaded_terrain_ = false;
    bool waiting_done_ = false;
    bool completed_ = false;
    bool covering_ = false;
    bool world_was_visible_ = true, sky_was_visible_ = true;
    int bar_value_ = 0;
    std::string title_text_, tip_text_;
    Panel* backdrop_ = nullptr;
    Label* title_ = nullptr;
    Label* tip_ = nullptr;
    ProgressBar* bar_ = nullptr;
};

}  // namespace stratum
