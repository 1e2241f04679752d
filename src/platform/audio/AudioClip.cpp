#include "platform/audio/AudioClip.h"

#include <utility>

namespace stratum {

AudioClip::AudioClip(std::string path, Mix_Chunk* chunk, double length_seconds, FreeChunk free_chunk)
    : path_(std::move(path)), chunk_(chunk), length_seconds_(length_seconds), free_chunk_(free_chunk) {}

AudioClip::~AudioClip() {
    // The device keeps a clip alive while a channel plays it, so freeing here
    // never pulls samples from under the mixer.
    if (chunk_ && free_chunk_) free_chunk_(chunk_);
}

}  // namespace stratum
