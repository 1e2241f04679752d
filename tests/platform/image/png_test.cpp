/*
 * Exercises PNG encoding, decoding and file access with generated pictures and with files put
 * together byte by byte. pattern() feeds the round trips, while the chunk helpers build complete
 * files in which a test can spoil a chosen field. Refusal looks the same throughout: decoding
 * gives an empty image, encoding gives empty bytes and saving returns false. PngLimits caps the
 * side, the pixel count and the byte count that a decode accepts.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <zlib.h>

#include "platform/image/Png.h"
#include "support/TempDir.h"

namespace stratum {
namespace {

// Each channel has its own step, so swapped channels, swapped axes or a shifted row would show.
// The casts wrap modulo 256: red at x = 7 is 259 - 256 = 3. Alpha varies too, from 255 at x = 0 to
// 213 at x = 6.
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
        // PNG stores numbers with the most significant byte first: 13 becomes 00 00 00 0D.
        for (int i = 3; i >= 0; --i) s.push_back(static_cast<char>((v >> (i * 8)) & 0xFF));
    };
    be32(13);
    s += "IHDR";
    be32(w);
    be32(h);
    // The length is passed because the text holds zero bytes, at which a plain C string would end.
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
    // The signature is kept intact, so the decoder gets as far as the chunks. The first four
    // filler bytes then read as a length of 0x5A5A5A5A, far more than the 200 bytes present.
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
    // The same bytes decode under the wider limits, which shows that the file is sound and only
    // the side limit refused it.
    EXPECT_EQ(decode_png(wide, PngLimits::packaged()).width, side);

    const std::string small = encode_png(pattern(8, 8));
    PngLimits few_pixels = PngLimits::untrusted();
    // 8 x 8 is 64 pixels: a cap of 63 refuses the picture and a cap of 64 lets it through, so the
    // limit itself is still allowed.
    few_pixels.max_pixels = 63;
    EXPECT_TRUE(decode_png(small, few_pixels).empty());
    few_pixels.max_pixels = 64;
    EXPECT_FALSE(decode_png(small, few_pixels).empty());

    PngLimits few_bytes = PngLimits::untrusted();
    few_bytes.max_bytes = small.size() - 1;
    EXPECT_TRUE(decode_png(small, few_bytes).empty());
}

// Hand-built PNG files, chunk by chunk, with true CRCs, so a damaged field is
// the only thing wrong with them.
std::string be32(std::uint32_t v) {
    std::string s;
    for (int i = 3; i >= 0; --i) s.push_back(static_cast<char>((v >> (i * 8)) & 0xFF));
    return s;
}

// A chunk is length, type, data and CRC. The length counts the data alone, while the CRC covers
// type and data. An empty IEND therefore has length 0 but still a CRC over its four letters, 12
// bytes in all.
std::string chunk(const std::string& type, const std::string& data) {
    const std::string body = type + data;
    const auto crc = static_cast<std::uint32_t>(
        crc32(0, reinterpret_cast<const Bytef*>(body.data()), static_cast<uInt>(body.size())));
    return be32(static_cast<std::uint32_t>(data.size())) + body + be32(crc);
}

// Builds the 13 data bytes: width, height, depth, colour kind, compression 0, filter 0 and
// interlace. Nothing is checked here, so tests can make headers that the decoder has to refuse.
std::string ihdr(std::uint32_t w, std::uint32_t h, int depth, int colour, int interlace = 0) {
    return chunk("IHDR", be32(w) + be32(h) + std::string{static_cast<char>(depth), static_cast<char>(colour), 0, 0,
                                                         static_cast<char>(interlace)});
}

// compressBound gives the worst-case size for the buffer; compress2 writes the real length back
// into size, and the resize cuts off the unused tail. The check is an EXPECT because GoogleTest's
// fatal checks work only in functions that return void.
std::string deflate(const std::string& raw) {
    uLongf size = compressBound(static_cast<uLong>(raw.size()));
    std::string out(size, '\0');
    EXPECT_EQ(compress2(reinterpret_cast<Bytef*>(out.data()), &size, reinterpret_cast<const Bytef*>(raw.data()),
                        static_cast<uLong>(raw.size()), 9),
              Z_OK);
    out.resize(size);
    return out;
}

const std::string kSig("\x89PNG\r\n\x1a\n", 8);

// Rows are given with their filter byte in front.
std::string png_file(const std::string& header, const std::string& rows, const std::string& before_data = "") {
    // before_data lands between header and image data, where PNG wants the palette and its
    // transparency.
    return kSig + header + before_data + chunk("IDAT", deflate(rows)) + chunk("IEND", "");
}

// Taking ints lets tests write bytes above 127 plainly, where a braced list of char could reject
// them as narrowing.
std::string bytes_of(std::initializer_list<int> v) {
    std::string s;
    for (int b : v) s.push_back(static_cast<char>(b));
    return s;
}

// Every colour kind reads as the same RGBA: gray, gray with alpha, RGB,
// 16-bit RGBA, a palette with transparency and 1-bit gray.
TEST(Png, EveryColourKindBecomesRgba) {
    // The first byte of each row is its filter. A 16-bit sample keeps its high byte: 0x1234
    // becomes 0x12. The palette pixels name entries 1 and 0, and tRNS holds one alpha, so entry 0
    // gets 0x33 and entry 1 stays opaque. 0xA0 is 10100000 in binary, so three 1-bit pixels read
    // white, black, white. Filter 1 adds the left neighbour: 0x05 + 0x10 = 0x15.
    const struct {
        const char* what;
        std::string file;
        std::vector<std::uint8_t> rgba;
    } cases[] = {
        {"gray 8", png_file(ihdr(2, 1, 8, 0), bytes_of({0, 0x10, 0xF0})), {0x10, 0x10, 0x10, 255, 0xF0, 0xF0, 0xF0, 255}},
        {"gray alpha 8", png_file(ihdr(2, 1, 8, 4), bytes_of({0, 0x10, 0x80, 0xF0, 0x00})),
         {0x10, 0x10, 0x10, 0x80, 0xF0, 0xF0, 0xF0, 0}},
        {"rgb 8", png_file(ihdr(1, 2, 8, 2), bytes_of({0, 1, 2, 3, 0, 4, 5, 6})), {1, 2, 3, 255, 4, 5, 6, 255}},
        {"rgba 16", png_file(ihdr(1, 1, 16, 6), bytes_of({0, 0x12, 0x34, 0x56, 0x78, 0x9A, 0xBC, 0xDE, 0xF0})),
         {0x12, 0x56, 0x9A, 0xDE}},
        {"palette with transparency",
         png_file(ihdr(2, 1, 8, 3), bytes_of({0, 1, 0}),
                  chunk("PLTE", bytes_of({10, 20, 30, 40, 50, 60})) + chunk("tRNS", bytes_of({0x33}))),
         {40, 50, 60, 255, 10, 20, 30, 0x33}},
        {"gray 1 bit", png_file(ihdr(3, 1, 1, 0), bytes_of({0, 0xA0})), {255, 255, 255, 255, 0, 0, 0, 255, 255, 255, 255, 255}},
        {"sub filter", png_file(ihdr(2, 1, 8, 0), bytes_of({1, 0x10, 0x05})), {0x10, 0x10, 0x10, 255, 0x15, 0x15, 0x15, 255}},
    };
    for (const auto& c : cases) {
        const Image img = decode_png(c.file);
        ASSERT_FALSE(img.empty()) << c.what;
        EXPECT_EQ(img.pixels, c.rgba) << c.what;
    }
}

// An IDAT whose length field points 1.6 GB past the end of a 114-byte file:
// refused before anything is allocated for it.
TEST(Png, ChunkLengthBeyondTheFileIsRefused) {
    std::string file = kSig + ihdr(16, 16, 8, 6) + be32(0x60000000u) + "IDAT";
    // Signature 8, IHDR chunk 25, length and type 8 make 41 bytes so far. At most 73 bytes of
    // compressed data follow, and the resize pads with zeros up to 114.
    file += deflate(std::string(16 * 65, '\0')).substr(0, 114 - file.size());
    file.resize(114, '\0');
    ASSERT_EQ(file.size(), 114u);
    EXPECT_TRUE(decode_png(file).empty());
    EXPECT_TRUE(decode_png(file, PngLimits::packaged()).empty());
}

TEST(Png, DamagedFilesYieldEmptyImages) {
    // One row of two RGBA pixels: the filter byte and 2 * 4 samples, 9 bytes.
    const std::string rows(1 + 2 * 4, '\0');
    const std::string good = png_file(ihdr(2, 1, 8, 6), rows);
    // The undamaged file has to decode, or the refusals below would prove nothing about the
    // damage.
    ASSERT_FALSE(decode_png(good).empty());
    const std::string good_ihdr = ihdr(2, 1, 8, 6);
    const std::string good_idat = chunk("IDAT", deflate(rows));
    const std::string iend = chunk("IEND", "");
    std::string bad_crc = good;
    // Signature 8, length and type 8, data 13: index 29 is the first CRC byte. Flipping one bit
    // leaves the header fields themselves valid.
    bad_crc[8 + 8 + 13] ^= 0x01;  // the IHDR's CRC
    const std::string zlib = deflate(rows);
    // In the short IHDR, substr(8, 12) takes 12 of the 13 data bytes, and chunk() gives them a
    // matching length and CRC. With too few rows, the header asks for 18 bytes and the data
    // inflates to 9. Cutting 16 bytes off the good file removes the 12 of IEND and the 4 of the
    // IDAT's CRC.
    const struct {
        const char* what;
        std::string file;
    } cases[] = {
        {"IHDR crc damaged", bad_crc},
        {"IHDR not first", kSig + good_idat + good_ihdr + iend},
        {"IHDR too short", kSig + chunk("IHDR", good_ihdr.substr(8, 12)) + good_idat + iend},
        {"width zero", png_file(ihdr(0, 1, 8, 6), rows)},
        {"height over 2^31", png_file(ihdr(2, 0x80000000u, 8, 6), rows)},
        {"bit depth 7", png_file(ihdr(2, 1, 7, 6), rows)},
        {"colour type 5", png_file(ihdr(2, 1, 8, 5), rows)},
        {"16-bit palette", png_file(ihdr(2, 1, 16, 3), rows)},
        {"interlace method 2", png_file(ihdr(2, 1, 8, 6, 2), rows)},
        {"palette image without palette", png_file(ihdr(2, 1, 8, 3), bytes_of({0, 0, 0}))},
        {"no image data", kSig + good_ihdr + iend},
        {"image data is no zlib", kSig + good_ihdr + chunk("IDAT", std::string(12, '\x5a')) + iend},
        {"image data stream cut short", kSig + good_ihdr + chunk("IDAT", zlib.substr(0, zlib.size() / 2)) + iend},
        {"too few rows", png_file(ihdr(2, 2, 8, 6), rows)},
        {"unknown row filter", png_file(ihdr(2, 1, 8, 6), std::string(1, '\x09') + rows.substr(1))},
        {"file cut inside image data", good.substr(0, good.size() - 16)},
        {"chunk length over 2^31", kSig + good_ihdr + be32(0x80000001u) + "IDAT" + std::string(8, '\0')},
        {"chunk header cut", kSig + good_ihdr + std::string("\0\0", 2)},
    };
    for (const auto& c : cases) {
        EXPECT_TRUE(decode_png(c.file).empty()) << c.what;
        EXPECT_TRUE(decode_png(c.file, PngLimits::packaged()).empty()) << c.what;
    }
}

TEST(Png, EncodeRefusesMalformedImage) {
    EXPECT_TRUE(encode_png(Image{}).empty());
    // A 4 x 4 image needs 64 bytes; an encoder going by width and height alone would read past the
    // end of the vector.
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
    // Any helper file left over from a save would show up here as a second entry.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), std::filesystem::directory_iterator{}), 1);

    // Missing parent folders are not created; the save fails instead.
    EXPECT_FALSE(save_png_file((dir / "missing/dir/x.png").string(), src));
    EXPECT_FALSE(save_png_file((dir / "empty.png").string(), Image{}));
    EXPECT_FALSE(std::filesystem::exists(dir / "empty.png"));
    EXPECT_TRUE(load_png_file((dir / "nothing.png").string()).empty());

    // A file over the byte cap is not even read.
    PngLimits tiny = PngLimits::untrusted();
    // The file at path is a sound 2 x 2 picture, so only the cap explains the refusal. Signature
    // and IHDR chunk alone take 33 bytes.
    tiny.max_bytes = 16;
    EXPECT_TRUE(load_png_file(path, tiny).empty());
}

// Without a size the result is 256 x 256 whatever the source's shape. The 64 x 32 picture is
// stretched, not padded: both opposite corners carry its colour. The tolerance of 1 leaves room
// for rounding in the resize.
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
