#pragma once
// A sound loaded once and played many times. On the SDL backend it holds the
// samples decoded to the mixer's format; on the null backend only its path.
#include <string>

struct Mix_Chunk;

namespace stratum {

class AudioClip {
public:
    // Takes ownership of chunk (may be null for the null backend); the backend
    // that decoded it gives the function that frees it.
    using FreeChunk = void (*)(Mix_Chunk*);
    AudioClip(std::string path, Mix_Chunk* chunk, double length_seconds, FreeChunk free_chunk = nullptr);
    ~AudioClip();
    AudioClip(const AudioClip&) = delete;
    AudioClip& operator=(const AudioClip&) = delete;

    const std::string& path() const { return path_; }
    Mix_Chunk* chunk() const { return chunk_; }
    // 0 when unknown (the null backend does not decode).
    double length_seconds() const { return length_seconds_; }

private:
    std::string path_;
    Mix_Chunk* chunk_ = nullptr;
    double length_seconds_ = 0.0;
    FreeChunk free_chunk_ = nullptr;
};

}  // namespace stratum
