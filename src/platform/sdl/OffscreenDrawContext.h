#pragma once
// Software drawing onto a picture in memory: no window and no display needed
// (works with SDL_VIDEODRIVER=dummy). Tests read its pixels back; the game can
// use it to draw views it only needs as pictures.
#include "platform/sdl/SdlDrawContext.h"

struct SDL_Surface;

namespace stratum {

class OffscreenDrawContext : public SdlDrawContext {
public:
    OffscreenDrawContext(int width, int height);
    ~OffscreenDrawContext() override;

    // False when the picture or its renderer could not be made (then it draws nothing).
    bool ok() const { return renderer() != nullptr; }

private:
    SDL_Surface* surface_ = nullptr;
};

}  // namespace stratum
