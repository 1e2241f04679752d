#pragma once
// The scenes the menus switch between. The program registers one factory for
// each with the loop's scene switch; `game` is the running world, which the
// world loading screen changes to.
namespace stratum {

enum class MenuScene { main_menu, world_list, world_loading, game, options, language, resource_pack };

}  // namespace stratum
