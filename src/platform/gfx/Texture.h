#pragma once
// A picture that a DrawContext can draw. Made by a DrawContext and usable only
// with the context that made it; on the null backend it keeps its size only.
// Textures are made, drawn and freed on the main loop's thread (a loader thread
// may decode the Image, not make the texture).
#include <memory>

struct SDL_Texture;

namespace stratum {

class Texture {
public:
    // The backend that made `handle` gives the function that frees it, so this
    // layer needs no renderer library.
    using Destroy = void (*)(SDL_Texture*);
    Texture(int width, int height, const void* owner = nullptr, SDL_Texture* handle = nullptr, bool render_target = false,
            Destroy destroy = nullptr);
    ~Texture();
    Texture(const Texture&) = delete;
    Texture& operator=(const Texture&) = delete;

    int width() const { return width_; }
    int height() const { return height_; }
    bool is_render_target() const { return render_target_; }

    // Backend side: the context that made it, and its SDL texture (null on the
    // null backend, or once that context has gone).
    const void* owner() const { return owner_; }
    SDL_Texture* handle() const { return handle_; }
    // The owning context frees the SDL texture itself when it goes first.
    void release_handle() { handle_ = nullptr; owner_ = nullptr; }

private:
    int width_ = 0;
    int height_ = 0;
    const void* owner_ = nullptr;
    SDL_Texture* handle_ = nullptr;
    bool render_target_ = false;
    Destroy destroy_ = nullptr;
};

using TexturePtr = std::shared_ptr<Texture>;

}  // namespace stratum
