#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>

#include "platform/image/Png.h"
#include "support/TempDir.h"

namespace stratum {
namespace {

Image pattern(int w, int h) {
    Image img(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            img.set(x, y, {static_cast<std::uint8_t>(x * 37), static_cast<std::uint8_t>(y * 59),
                           static_cast<std::uint8_t>((x + y) * 11), static_cast<std::uint8_t>(255 - x * 7)});
    return img;
}

// A PNG signature and IHDR claiming the given size, with no pixel data.
std::string header_only_png(std::uint32_t w, std::uint32_t h) {
    std::string s("\x89PNG\r\n\x1a\n", 8);
    auto be32 = [&](std::uint32_t v) {
        for (int i = 3; i >= 0; --i) s.push_back(static_cast<char>((v >> (i * 8)) & 0xFF));
    };
    be32(13);
    s += "IHDR";
    be32(w);
    be32(h);
    s += std::string("\x08\x06\x00\x00\x00", 5);
    be32(0);  // CRC, not checked by the decoder
    return s;
}

TEST(Png, RoundTripKeepsEveryPixelAndAlpha) {
    const Image src = pattern(7, 5);
    const std::string bytes = encode_png(src);
    ASSERT_FALSE(bytes.empty());
    const Image back = decode_png(bytes);
    EXPECT_EQ(back.width, 7);
    EXPECT_EQ(back.height, 5);
    EXPECT_EQ(back.pixels, src.pixels);
}

TEST(Png, MalformedInputYieldsEmptyImage) {
    const std::string good = encode_png(pattern(4, 4));
    std::string bad_signature = good;
    bad_signature[1] = 'X';
    std::string garbage_body = good.substr(0, 8) + std::string(200, '\x5a');
    const struct {
        const char* what;
        std::string bytes;
    } cases[] = {
        {"empty", ""},
        {"signature only", good.substr(0, 8)},
        {"truncated", good.substr(0, good.size() / 2)},
        {"wrong signature", bad_signature},
        {"garbage after signature", garbage_body},
        {"a JPEG start", std::string("\xFF\xD8\xFF\xE0\x00\x10JFIF\x00", 11)},
        {"header without data", header_only_png(4, 4)},
    };
    for (const auto& c : cases) {
        EXPECT_TRUE(decode_png(c.bytes).empty()) << c.what;
    }
}

TEST(Png, CapsRefuseBeforeDecoding) {
    // A tiny file that claims a picture of ten billion pixels.
    EXPECT_TRUE(decode_png(header_only_png(100000, 100000), PngLimits::packaged()).empty());
    EXPECT_TRUE(decode_png(header_only_png(0x7FFFFFFF, 1), PngLimits::packaged()).empty());

    // A real picture one pixel wider than outside images may be.
    const int side = PngLimits::untrusted().max_side + 1;
    const std::string wide = encode_png(Image(side, 1, {1, 2, 3, 255}));
    EXPECT_TRUE(decode_png(wide, PngLimits::untrusted()).empty());
    EXPECT_EQ(decode_png(wide, PngLimits::packaged()).width, side);

    const std::string small = encode_png(pattern(8, 8));
    PngLimits few_pixels = PngLimits::untrusted();
    few_pixels.max_pixels = 63;
    EXPECT_TRUE(decode_png(small, few_pixels).empty());
    few_pixels.max_pixels = 64;
    EXPECT_FALSE(decode_png(small, few_pixels).empty());

    PngLimits few_bytes = PngLimits::untrusted();
    few_bytes.max_bytes = small.size() - 1;
    EXPECT_TRUE(decode_png(small, few_bytes).empty());
}

TEST(Png, EncodeRefusesMalformedImage) {
    EXPECT_TRUE(encode_png(Image{}).empty());
    Image lying(4, 4);
    lying.pixels.resize(10);  // fewer bytes than the size claims
    EXPECT_TRUE(encode_png(lying).empty());
    EXPECT_TRUE(encode_png_scaled(lying).empty());
}

TEST(Png, FileSaveAndLoad) {
    test::TempDir dir;
    const std::string path = (dir / "shot.png").string();
    const Image src = pattern(9, 3);
    ASSERT_TRUE(save_png_file(path, src));
    EXPECT_EQ(load_png_file(path).pixels, src.pixels);

    // Saving again replaces the file whole and leaves nothing else behind.
    const Image other = pattern(2, 2);
    ASSERT_TRUE(save_png_file(path, other));
    EXPECT_EQ(load_png_file(path).pixels, other.pixels);
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), std::filesystem::directory_iterator{}), 1);

    EXPECT_FALSE(save_png_file((dir / "missing/dir/x.png").string(), src));
    EXPECT_FALSE(save_png_file((dir / "empty.png").string(), Image{}));
    EXPECT_FALSE(std::filesystem::exists(dir / "empty.png"));
    EXPECT_TRUE(load_png_file((dir / "nothing.png").string()).empty());

    // A file over the byte cap is not even read.
    PngLimits tiny = PngLimits::untrusted();
    tiny.max_bytes = 16;
    EXPECT_TRUE(load_png_file(path, tiny).empty());
}

TEST(Png, ScaledEncodingIsTheWorldIconSize) {
    const Image flat(64, 32, {30, 160, 90, 255});
    const Image icon = decode_png(encode_png_scaled(flat));
    ASSERT_EQ(icon.width, 256);
    ASSERT_EQ(icon.height, 256);
    for (const auto& [x, y] : {std::pair{0, 0}, std::pair{255, 255}, std::pair{128, 77}}) {
        const Rgba p = icon.at(x, y);
        EXPECT_NEAR(p.r, 30, 1);
        EXPECT_NEAR(p.g, 160, 1);
        EXPECT_NEAR(p.b, 90, 1);
        EXPECT_EQ(p.a, 255);
    }
    EXPECT_EQ(decode_png(encode_png_scaled(flat, 16, 8)).width, 16);
}

}  // namespace
}  // namespace stratum
