#pragma once
// MenuGameInterface: the headless in-game interface with one screen drawn:
// the pause screen (PauseOverlay), so that a game can be left for the main
// menu before the in-game interface exists. The interface layer replaces it.
#include "game/GameInterface.h"
#include "platform/core/NodeHandle.h"

namespace stratum {

class MenuContext;
class PauseOverlay;

class MenuGameInterface : public GameInterface {
public:
    explicit MenuGameInterface(MenuContext& ctx) : ctx_(ctx) {}

    void set_screen_visible(Game& game, std::string_view screen, bool visible) override;

private:
    MenuContext& ctx_;
    NodeHandle<PauseOverlay> pause_;
};

}  // namespace stratum
