/*
 * Decodes PNG bytes to RGBA8 through libpng and encodes them through stb_image_write. Decoding
 * checks size, signature and chunk layout before a libpng object exists, then reads from memory
 * under the same limits. A libpng error jumps back into decode_into, which reports false, and
 * decode_png then frees the libpng structures on either outcome. Failure shows as an empty image
 * or an empty string, and the file functions pass it on.
 */
#include "platform/image/Png.h"

#include <png.h>
#include <stb_image_write.h>

#include <cstdint>
#include <csetjmp>
#include <cstring>
#include <utility>
#include <vector>

#include "platform/image/ImageOps.h"
#include "platform/io/Files.h"

namespace stratum {
namespace {

constexpr unsigned char kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};

// The encoder is handed a bare pointer and a stride, so a buffer shorter than the stated size
// would be read past its end.
bool well_formed(const Image& image) {
    return image.width > 0 && image.height > 0 &&
           image.pixels.size() == static_cast<std::size_t>(image.width) * static_cast<std::size_t>(image.height) * 4;
}

// The writer's output callback; context is the std::string that encode_png passes in.
void append_bytes(void* context, void* data, int size) {
    if (size > 0) static_cast<std::string*>(context)->append(static_cast<const char*>(data), static_cast<std::size_t>(size));
}

}  // namespace

namespace {

// PNG stores its integers big-endian. Each byte is widened before the shift, so a high top byte
// does not land in the sign bit of an int.
std::uint32_t be32(const unsigned char* p) {
    return (std::uint32_t{p[0]} << 24) | (std::uint32_t{p[1]} << 16) | (std::uint32_t{p[2]} << 8) | std::uint32_t{p[3]};
}

// The caps in front of the decoder, on the chunk layout alone: IHDR first with
// a size within the limits, and every chunk up to IEND whole inside the bytes,
// so a length field that points past the end is refused before anything is
// allocated for it.
bool layout_within(std::string_view bytes, const PngLimits& limits) {
    const auto* p = reinterpret_cast<const unsigned char*>(bytes.data());
    const std::size_t n = bytes.size();
    std::size_t at = sizeof kSignature;
    bool first = true;
    while (at < n) {
        // A chunk takes 12 bytes besides its data: length, type and CRC, 4 each. This test also
        // keeps n - at - 12 below from wrapping.
        if (n - at < 12) return false;
        const std::uint32_t length = be32(p + at);
        if (length > 0x7FFFFFFFu || length > n - at - 12) return false;
        const unsigned char* type = p + at + 4;
        if (first) {
            // An IHDR body is always 13 bytes, so with the layout already checked, the width and
            // height read next lie inside the bytes.
            if (std::memcmp(type, "IHDR", 4) != 0 || length != 13) return false;
            const std::uint32_t w = be32(type + 4);
            const std::uint32_t h = be32(type + 8);
            if (w == 0 || h == 0 || w > static_cast<std::uint32_t>(limits.max_side) ||
                h > static_cast<std::uint32_t>(limits.max_side)) {
                return false;
            }
            if (static_cast<std::size_t>(w) * static_cast<std::size_t>(h) > limits.max_pixels) return false;
            first = false;
        }
        // After the signature, IHDR starts at 8 and the next chunk at 8 + 12 + 13 = 33.
        at += 12 + static_cast<std::size_t>(length);
        if (std::memcmp(type, "IEND", 4) == 0) return true;
    }
    // Reached when the bytes end on a chunk boundary without an IEND; a bare signature is refused
    // because no IHDR was seen.
    return !first;
}

// A cursor over the caller's bytes, which it does not own. at never exceeds size, so the
// subtraction in read_from_memory cannot wrap.
struct MemoryReader {
    const unsigned char* data;
    std::size_t size;
    std::size_t at;
};

void read_from_memory(png_structp png, png_bytep out, png_size_t count) {
    auto* r = static_cast<MemoryReader*>(png_get_io_ptr(png));
    // png_error does not return, so the copy below runs only when count bytes are left.
    if (count > r->size - r->at) png_error(png, "read past the end");
    std::memcpy(out, r->data + r->at, count);
    r->at += count;
}

// libpng requires that an error handler not return. The jump lands at the setjmp in decode_into,
// which then returns false.
[[noreturn]] void on_error(png_structp png, png_const_charp) { png_longjmp(png, 1); }
void on_warning(png_structp, png_const_charp) {}

// Everything that outlives a failure lives outside the frame that set the
// jump, so the jump back skips no destructor.
struct DecodeState {
    png_structp png = nullptr;
    png_infop info = nullptr;
    MemoryReader reader{};
    std::vector<png_bytep> rows;
    Image out;
};

bool decode_into(DecodeState& st, const PngLimits& limits) {
    // Set before the first libpng call here that can fail, since on_error needs a live frame to
    // jump to.
    if (setjmp(png_jmpbuf(st.png))) return false;
    png_set_read_fn(st.png, &st.reader, read_from_memory);
    // The limits must be in place before png_read_info, which already parses chunks and allocates
    // for them.
    png_set_user_limits(st.png, static_cast<png_uint_32>(limits.max_side), static_cast<png_uint_32>(limits.max_side));
    // Ancillary chunks: none larger than the file may be, and only a few kept.
    png_set_chunk_malloc_max(st.png, static_cast<png_alloc_size_t>(limits.max_bytes));
    png_set_chunk_cache_max(st.png, 64);
    png_read_info(st.png, st.info);

    const png_uint_32 w = png_get_image_width(st.png, st.info);
    const png_uint_32 h = png_get_image_height(st.png, st.info);
    if (w == 0 || h == 0 || w > static_cast<png_uint_32>(limits.max_side) ||
        h > static_cast<png_uint_32>(limits.max_side) ||
        static_cast<std::size_t>(w) * static_cast<std::size_t>(h) > limits.max_pixels) {
        return false;
    }
    // Every kind of PNG becomes 8-bit RGBA.
    png_set_expand(st.png);
    // Expanding turns palettes, low bit depths and transparency chunks into full samples; this
    // cuts 16-bit samples to 8.
    png_set_strip_16(st.png);
    png_set_gray_to_rgb(st.png);
    // Pictures without alpha get an opaque 0xFF after the colour; those that have alpha keep
    // theirs.
    png_set_add_alpha(st.png, 0xFF, PNG_FILLER_AFTER);
    png_set_interlace_handling(st.png);
    // Must follow the transformations above, so that the row size asked for next describes the
    // converted rows.
    png_read_update_info(st.png, st.info);
    // The row pointers below are w * 4 bytes apart; a longer row would run into the next one and,
    // at the last, past the buffer.
    if (png_get_rowbytes(st.png, st.info) != static_cast<std::size_t>(w) * 4) return false;

    st.out.width = static_cast<int>(w);
    st.out.height = static_cast<int>(h);
    st.out.pixels.assign(static_cast<std::size_t>(w) * h * 4, 0);
    st.rows.resize(h);
    // The rows point straight into out.pixels, which must not be resized until the read is done.
    for (png_uint_32 y = 0; y < h; ++y) st.rows[y] = st.out.pixels.data() + static_cast<std::size_t>(y) * w * 4;
    png_read_image(st.png, st.rows.data());
    return true;
}

}  // namespace

Image decode_png(std::string_view bytes, const PngLimits& limits) {
    if (bytes.size() < sizeof kSignature || bytes.size() > limits.max_bytes) return {};
    if (std::memcmp(bytes.data(), kSignature, sizeof kSignature) != 0) return {};
    if (!layout_within(bytes, limits)) return {};

    DecodeState st;
    st.png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, on_error, on_warning);
    if (!st.png) return {};
    st.info = png_create_info_struct(st.png);
    if (!st.info) {
        png_destroy_read_struct(&st.png, nullptr, nullptr);
        return {};
    }
    st.reader = {reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size(), 0};
    const bool ok = decode_into(st, limits);
    // Runs before ok is looked at, so a failed decode frees both structures too.
    png_destroy_read_struct(&st.png, &st.info, nullptr);
    if (!ok) return {};
    // A member is not moved implicitly on return; without the move the whole pixel buffer would be
    // copied.
    return std::move(st.out);
}

Image load_png_file(const std::string& path, const PngLimits& limits) {
    std::string bytes;
    // The byte limit is handed to the read as well, not left to decode_png alone.
    if (!read_file(path, bytes, limits.max_bytes)) return {};
    return decode_png(bytes, limits);
}

std::string encode_png(const Image& image) {
    if (!well_formed(image)) return {};
    std::string out;
    if (!stbi_write_png_to_func(append_bytes, &out, image.width, image.height, 4, image.pixels.data(), image.width * 4))
        return {};
    return out;
}

bool save_png_file(const std::string& path, const Image& image) {
    const std::string bytes = encode_png(image);
    // An image that cannot be encoded leaves the file at path alone.
    if (bytes.empty()) return false;
    return write_file_atomic(path, bytes);
}

std::string encode_png_scaled(const Image& image, int w, int h) {
    if (!well_formed(image)) return {};
    // At an unchanged size the pixels are encoded directly. Otherwise a size that resize_image
    // refuses comes back as an empty image, which encode_png turns into an empty string.
    if (image.width == w && image.height == h) return encode_png(image);
    return encode_png(resize_image(image, w, h));
}

}  // namespace stratum
