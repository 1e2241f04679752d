#include "platform/sdl/OffscreenDrawContext.h"

#include <SDL.h>

namespace stratum {

OffscreenDrawContext::OffscreenDrawContext(int width, int height) {
    if (width <= 0 || height <= 0) return;
    // The pixel order of SDL's fast software blitters.
    surface_ = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
    if (surface_) attach_renderer(SDL_CreateSoftwareRenderer(surface_), true);
}

OffscreenDrawContext::~OffscreenDrawContext() {
    // The renderer draws into the surface, so it goes first.
    shut_down();
    if (surface_) SDL_FreeSurface(surface_);
}

}  // namespace stratum
