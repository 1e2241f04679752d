#pragma once
// MenuGameInterface: the headless in-game interface with the menus' screens
// drawn: the pause screen (PauseOverlay), so that a game can be left for the
// main menu before the in-game interface exists, and the game's copies of the
// settings, language and resource-pack screens ("options", "language",
// "resource_pack"), each built once with its first showing, and the death
// screen (DeathOverlay). The interface layer replaces it.
#include "game/GameInterface.h"
#include "platform/core/NodeHandle.h"

namespace stratum {

class Language;
class MenuContext;
class Options;
class PauseOverlay;
class DeathOverlay;
class ResourcePack;

class MenuGameInterface : public GameInterface {
public:
    explicit MenuGameInterface(MenuContext& ctx) : ctx_(ctx) {}

    void set_screen_visible(Game& game, std::string_view screen, bool visible) override;
    void show_death_screen(Game& game, const std::string& message) override;
    void hide_death_screen(Game& game) override;
    void set_death_buttons_enabled(Game& game, bool enabled) override;

    Options* options() const;
    Language* language() const;
    ResourcePack* resource_pack() const;
    PauseOverlay* pause() const;

private:
    MenuContext& ctx_;
    NodeHandle<PauseOverlay> pause_;
    NodeHandle<DeathOverlay> death_;
    NodeHandle<Options> options_;
    NodeHandle<Language> language_;
    NodeHandle<ResourcePack> resource_pack_;
};

}  // namespace stratum
