#pragma once
// MenuGameInterface: the headless in-game interface with the game's copies of
// the menus' settings, language and resource-pack screens drawn ("options",
// "language", "resource_pack"), each built once with its first showing. The
// window's interface hands these screens to it; the menus' tests play with it
// alone.
#include "game/GameInterface.h"
#include "platform/core/NodeHandle.h"

namespace stratum {

class Language;
class MenuContext;
class Options;
class ResourcePack;

class MenuGameInterface : public GameInterface {
public:
    explicit MenuGameInterface(MenuContext& ctx) : ctx_(ctx) {}

    void set_screen_visible(Game& game, std::string_view screen, bool visible) override;

    Options* options() const;
    Language* language() const;
    ResourcePack* resource_pack() const;

private:
    MenuContext& ctx_;
    NodeHandle<Options> options_;
    NodeHandle<Language> language_;
    NodeHandle<ResourcePack> resource_pack_;
};

}  // namespace stratum
