#include "platform/audio/AudioClip.h"

#include <SDL_mixer.h>

#include <utility>

namespace stratum {

AudioClip::AudioClip(std::string path, Mix_Chunk* chunk, double length_seconds)
    : path_(std::move(path)), chunk_(chunk), length_seconds_(length_seconds) {}

AudioClip::~AudioClip() {
    // The device keeps a clip alive while a channel plays it, so freeing here
    // never pulls samples from under the mixer.
    if (chunk_) Mix_FreeChunk(chunk_);
}

}  // namespace stratum
