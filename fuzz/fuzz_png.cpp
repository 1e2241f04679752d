// The PNG decoder, with the caps of pictures from outside. The first byte
// picks the form of the rest: as it is, or with the CRC of every chunk made
// right first, so that a changed byte reaches the decoder instead of failing
// the check of its chunk.
#include <zlib.h>

#include <string>

#include "FuzzTarget.h"
#include "platform/image/Png.h"

namespace stratum::fuzz {

std::vector<std::string> make_seeds() {
    Image pattern(7, 5);
    for (int y = 0; y < 5; ++y)
        for (int x = 0; x < 7; ++x)
            pattern.set(x, y, {static_cast<std::uint8_t>(x * 37), static_cast<std::uint8_t>(y * 59), 90,
                               static_cast<std::uint8_t>(255 - x * 30)});
    std::vector<std::string> seeds;
    for (const std::string& png :
         {encode_png(pattern), encode_png(Image(1, 1, {0, 0, 0, 0})), encode_png(Image(16, 2, {200, 10, 10, 255}))}) {
        seeds.push_back(std::string(1, '\0') + png);
        seeds.push_back(std::string(1, '\1') + png);
    }
    return seeds;
}

}  // namespace stratum::fuzz

namespace {

void fix_crcs(std::string& s) {
    std::size_t at = 8;
    while (at + 12 <= s.size()) {
        const auto* p = reinterpret_cast<const unsigned char*>(s.data()) + at;
        const std::size_t length = (std::size_t{p[0]} << 24) | (std::size_t{p[1]} << 16) | (std::size_t{p[2]} << 8) | p[3];
        if (length > s.size() - at - 12) return;
        const auto crc = static_cast<std::uint32_t>(crc32(0, p + 4, static_cast<uInt>(length + 4)));
        for (int i = 0; i < 4; ++i) s[at + 8 + length + static_cast<std::size_t>(i)] = static_cast<char>(crc >> (24 - 8 * i));
        at += 12 + length;
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace stratum;
    if (size == 0) return 0;
    std::string bytes(reinterpret_cast<const char*>(data) + 1, size - 1);
    if (data[0] & 1) fix_crcs(bytes);
    const Image img = decode_png(bytes);
    if (!img.empty() &&
        img.pixels.size() != static_cast<std::size_t>(img.width) * static_cast<std::size_t>(img.height) * 4)
        __builtin_trap();
    return 0;
}
