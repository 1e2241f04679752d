#pragma once
// The services a scene calls up to, handed over as one bundle when the scene
// is made, so that no scene ever runs with one of them missing. A slot left
// empty gets its headless default (see each service), so tests and the
// dedicated server fill only the ones they care about.
#include <memory>

#include "game/DropSink.h"
#include "game/EntityFactory.h"
#include "game/GameInterface.h"
#include "game/MenuService.h"
#include "game/MobService.h"
#include "game/MultiplayerService.h"
#include "game/MusicService.h"
#include "game/SoundService.h"
#include "world/NoticeSink.h"

namespace stratum {

struct GameServices {
    std::unique_ptr<GameInterface> interface;
    std::unique_ptr<MobService> mobs;
    std::unique_ptr<MultiplayerService> network;
    std::unique_ptr<SoundService> sound;
    std::unique_ptr<MusicService> music;
    std::unique_ptr<MenuService> menus;
    std::unique_ptr<EntityFactory> entity_factory;
    std::unique_ptr<DropSink> drops;
    // The notices of the scene; the default writes them to the console.
    std::unique_ptr<NoticeSink> notices;

    // Puts the headless default into every empty slot.
    void fill_defaults();
};

}  // namespace stratum
