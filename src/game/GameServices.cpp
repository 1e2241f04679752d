/*
 * Fills each service slot that is still empty, so a service set beforehand is kept and a second
 * call changes nothing.
 */
#include "game/GameServices.h"

#include "world/ConsoleNoticeSink.h"
#include "world/StaticLoad.h"

namespace stratum {

namespace {

// Default precedes Args so that a call can name a derived class, as notices does.
template <class T, class Default = T, class... Args>
void fill(std::unique_ptr<T>& slot, Args&&... args) {
    if (!slot) slot = std::make_unique<Default>(std::forward<Args>(args)...);
}

}  // namespace

void GameServices::fill_defaults() {
    fill(interface);
    fill(mobs);
    fill(network);
    fill(sound);
    fill(music);
    fill(menus);
    fill(entity_factory);
    fill(drops);
    fill<NoticeSink, ConsoleNoticeSink>(notices,
                                        [](const std::string& line) { static_load().print_console(line); });
}

}  // namespace stratum
