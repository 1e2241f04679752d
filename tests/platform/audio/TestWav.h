/*
 * Synthesises a sine tone and writes it as a mono 16-bit WAV file, the 44-byte header first and
 * the samples after it.
 */
#pragma once
// A small 16-bit PCM WAV file made on the spot, so the audio tests need no
// recorded sound.
#include <cmath>
#include <cstdint>
#include <fstream>
#include <string>
#include <vector>

namespace stratum::test {

inline void write_wav(const std::string& path, double seconds, int rate = 22050, double hz = 440.0,
                      double amplitude = 8000.0) {
    // The fraction is cut off: 0.05 s at 22050 Hz is 1102.5, which gives 1102 frames and 2204 data
    // bytes.
    const auto frames = static_cast<std::uint32_t>(seconds * rate);
    std::vector<std::int16_t> samples(frames);
    for (std::uint32_t i = 0; i < frames; ++i)
        samples[i] = static_cast<std::int16_t>(amplitude * std::sin(2.0 * M_PI * hz * i / rate));
    auto u32 = [](std::ofstream& f, std::uint32_t v) { f.write(reinterpret_cast<const char*>(&v), 4); };
    auto u16 = [](std::ofstream& f, std::uint16_t v) { f.write(reinterpret_cast<const char*>(&v), 2); };
    std::ofstream f(path, std::ios::binary);
    const std::uint32_t data_bytes = frames * 2;
    f.write("RIFF", 4);
    // RIFF counts what follows this field: 4 bytes for WAVE, 24 for the format chunk, 8 for the
    // data chunk's own header, then the samples.
    u32(f, 36 + data_bytes);
    f.write("WAVEfmt ", 8);
    u32(f, 16);
    u16(f, 1);  // PCM
    u16(f, 1);  // mono
    u32(f, static_cast<std::uint32_t>(rate));
    u32(f, static_cast<std::uint32_t>(rate * 2));
    u16(f, 2);
    u16(f, 16);
    f.write("data", 4);
    u32(f, data_bytes);
    f.write(reinterpret_cast<const char*>(samples.data()), data_bytes);
}

}  // namespace stratum::test
