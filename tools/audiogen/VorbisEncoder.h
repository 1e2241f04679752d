#pragma once
// Ogg Vorbis in memory. The stream serial number is fixed by the caller and
// no time or host detail enters the stream, so the bytes depend on the
// samples alone.
#include "audiogen/SoundBuffer.h"

#include <cstdint>
#include <string>
#include <vector>

namespace stratum {

class VorbisEncoder {
public:
    // quality: libvorbis VBR quality, -0.1 .. 1. title: an optional comment.
    // Empty on failure (an empty buffer, or a rate the encoder refuses).
    static std::vector<unsigned char> encode(const SoundBuffer& sound, float quality, std::uint32_t serial,
                                             const std::string& title = {});
};

}  // namespace stratum
