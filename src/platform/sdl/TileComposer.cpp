#include "platform/gfx/TileComposer.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "platform/gfx/LightOverlay.h"
#include "platform/gfx/TileLayer.h"

namespace stratum {

namespace {

constexpr Uint32 kFormat = SDL_PIXELFORMAT_ARGB8888;

// The modulate as the renderer takes it: clamped bytes.
Uint8 mod_byte(float v) {
    if (!(v > 0)) return 0;
    return static_cast<Uint8>(std::min(v, 1.0f) * 255.0f + 0.5f);
}

// One source pixel over one destination pixel, as the software renderer's
// blend does it: the source is multiplied by its alpha first.
inline std::uint32_t blend_pixel(std::uint32_t s, std::uint32_t d) {
    const std::uint32_t a = s >> 24;
    const std::uint32_t keep = 255 - a;
    std::uint32_t out = 0;
    for (const int shift : {0, 8, 16}) {
        const std::uint32_t sc = ((s >> shift) & 255u) * a / 255u;
        const std::uint32_t dc = (d >> shift) & 255u;
        out |= (sc + keep * dc / 255u) << shift;
    }
    const std::uint32_t da = d >> 24;
    return out | ((a + keep * da / 255u) << 24);
}

// x * y / 255 rounded down, exactly, for bytes x and y.
inline std::uint32_t mul_div255(std::uint32_t t) { return (t + 1 + (t >> 8)) >> 8; }

// The multiply blend with a grey light: each channel times the light over
// 255. The light's alpha is 255, so alpha is kept; a transparent pixel
// (black already) stays as it is, and so does one under full light.
void multiply(std::vector<std::uint32_t>& out, const std::vector<std::uint8_t>& light) {
    const std::size_t count = out.size();
    std::size_t i = 0;
#if defined(__SSE2__)
    const __m128i zero = _mm_setzero_si128();
    const __m128i one = _mm_set1_epi16(1);
    const __m128i alpha = _mm_set1_epi32(static_cast<int>(0xFF000000u));
    const auto div255 = [&](__m128i t) {
        return _mm_srli_epi16(_mm_add_epi16(_mm_add_epi16(t, one), _mm_srli_epi16(t, 8)), 8);
    };
    for (; i + 4 <= count; i += 4) {
        std::uint32_t four;
        std::memcpy(&four, light.data() + i, 4);
        if (four == 0xFFFFFFFFu) continue;
        __m128i lv = _mm_cvtsi32_si128(static_cast<int>(four));
        lv = _mm_unpacklo_epi8(lv, lv);
        lv = _mm_or_si128(_mm_unpacklo_epi16(lv, lv), alpha);
        const __m128i ov = _mm_loadu_si128(reinterpret_cast<const __m128i*>(out.data() + i));
        const __m128i lo = div255(_mm_mullo_epi16(_mm_unpacklo_epi8(ov, zero), _mm_unpacklo_epi8(lv, zero)));
        const __m128i hi = div255(_mm_mullo_epi16(_mm_unpackhi_epi8(ov, zero), _mm_unpackhi_epi8(lv, zero)));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out.data() + i), _mm_packus_epi16(lo, hi));
    }
#endif
    for (; i < count; ++i) {
        const std::uint32_t d = out[i], l = light[i];
        const std::uint32_t r = mul_div255(((d >> 16) & 255u) * l), g = mul_div255(((d >> 8) & 255u) * l);
        out[i] = (d & 0xFF000000u) | (r << 16) | (g << 8) | mul_div255((d & 255u) * l);
    }
}

struct SurfaceDeleter {
    void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
};
using SurfacePtr = std::unique_ptr<SDL_Surface, SurfaceDeleter>;

}  // namespace

// A layer's atlas scaled to the cell size with its modulate, tile for tile.
struct TileComposer::ScaledAtlas {
    std::weak_ptr<const Image> source;
    Uint8 mod[4] = {255, 255, 255, 255};
    int cell = 0;
    int tile_px = 0;
    int columns = 0;
    int rows = 0;
    std::vector<std::uint32_t> pixels;  // columns * cell wide
    // Per row of every scaled tile (tile-major): all opaque, all clear, or mixed.
    enum Row : std::uint8_t { opaque_row, clear_row, mixed_row };
    std::vector<Row> rows_of;
    const Row* tile_rows(int id) const {
        return rows_of.data() + static_cast<std::size_t>(id - 1) * cell;
    }

    int stride() const { return columns * cell; }
    // The first pixel of tile `id`, null for an id the atlas does not hold.
    const std::uint32_t* tile(int id) const {
        if (id < 1) return nullptr;
        const int index = id - 1;
        const int col = index % TileLayer::ATLAS_COLUMNS, row = index / TileLayer::ATLAS_COLUMNS;
        if (col >= columns || row >= rows) return nullptr;
        return pixels.data() + static_cast<std::size_t>(row) * cell * stride() + static_cast<std::size_t>(col) * cell;
    }
};

TileComposer::TileComposer() = default;
TileComposer::~TileComposer() = default;

void TileComposer::clear_cache() { atlases_.clear(); }

const TileComposer::ScaledAtlas* TileComposer::scaled_for(const TileLayer& layer, int cell) {
    const std::shared_ptr<const Image>& source = layer.atlas_pixels();
    if (!source || source->empty() || layer.tile_px() <= 0) return nullptr;
    const Color& m = layer.modulate();
    const Uint8 mod[4] = {mod_byte(m.r), mod_byte(m.g), mod_byte(m.b), mod_byte(m.a)};
    // Drop the atlases of packs that are gone.
    std::erase_if(atlases_, [](const auto& a) { return a->source.expired(); });
    for (const auto& a : atlases_) {
        if (a->source.lock() == source && a->cell == cell && a->tile_px == layer.tile_px() &&
            std::memcmp(a->mod, mod, sizeof mod) == 0)
            return a.get();
    }
    auto scaled = std::make_unique<ScaledAtlas>();
    scaled->source = source;
    std::memcpy(scaled->mod, mod, sizeof mod);
    scaled->cell = cell;
    scaled->tile_px = layer.tile_px();
    // Only whole tiles are drawn: a tile that leaves the atlas draws nothing.
    scaled->columns = std::min(source->width / layer.tile_px(), TileLayer::ATLAS_COLUMNS);
    scaled->rows = source->height / layer.tile_px();
    if (scaled->columns <= 0 || scaled->rows <= 0) return nullptr;
    const std::size_t w = static_cast<std::size_t>(scaled->stride());
    const std::size_t h = static_cast<std::size_t>(scaled->rows) * cell;
    if (w * h > (std::size_t{1} << 26)) return nullptr;  // an atlas too big to scale in memory
    scaled->pixels.assign(w * h, 0);

    SurfacePtr src(SDL_CreateRGBSurfaceWithFormat(0, source->width, source->height, 32, kFormat));
    SurfacePtr dst(SDL_CreateRGBSurfaceWithFormatFrom(scaled->pixels.data(), static_cast<int>(w), static_cast<int>(h),
                                                      32, static_cast<int>(w * 4), kFormat));
    if (!src || !dst) return nullptr;
    if (SDL_ConvertPixels(source->width, source->height, SDL_PIXELFORMAT_RGBA32, source->pixels.data(),
                          source->width * 4, kFormat, src->pixels, src->pitch) != 0)
        return nullptr;
    // The renderer's own stretch and modulate, so that every pixel is the one
    // a scaled copy of the tile would give.
    SDL_SetSurfaceBlendMode(src.get(), SDL_BLENDMODE_NONE);
    SDL_SetSurfaceColorMod(src.get(), mod[0], mod[1], mod[2]);
    SDL_SetSurfaceAlphaMod(src.get(), mod[3]);
    for (int row = 0; row < scaled->rows; ++row) {
        for (int col = 0; col < scaled->columns; ++col) {
            SDL_Rect s{col * scaled->tile_px, row * scaled->tile_px, scaled->tile_px, scaled->tile_px};
            SDL_Rect d{col * cell, row * cell, cell, cell};
            SDL_BlitScaled(src.get(), &s, dst.get(), &d);
        }
    }
    // Which rows of a tile with see-through pixels may still be copied whole.
    const std::size_t tiles = static_cast<std::size_t>(scaled->rows) * TileLayer::ATLAS_COLUMNS;
    scaled->rows_of.assign(tiles * cell, ScaledAtlas::mixed_row);
    for (std::size_t t = 0; t < tiles; ++t) {
        const std::uint32_t* tile = scaled->tile(static_cast<int>(t) + 1);
        if (!tile) continue;
        for (int y = 0; y < cell; ++y) {
            int opaque = 0, clear = 0;
            for (int x = 0; x < cell; ++x) {
                const std::uint32_t a = tile[static_cast<std::size_t>(y) * w + x] >> 24;
                opaque += a == 255;
                clear += a == 0;
            }
            scaled->rows_of[t * cell + y] = opaque == cell ? ScaledAtlas::opaque_row
                                            : clear == cell ? ScaledAtlas::clear_row
                                                            : ScaledAtlas::mixed_row;
        }
    }
    atlases_.push_back(std::move(scaled));
    return atlases_.back().get();
}

namespace {

// The renderer's linear stretch in fixed point, 7 bits of fraction: where
// each output row or column reads, as SDL lays it out (the first output
// centre at half a step, clamped to the edge pixels at both ends).
struct Tap {
    int index;  // the first source pixel read; the second is the next one
    int frac;   // weight of the second, out of 128
};

std::vector<Tap> taps(int src, int dst) {
    std::vector<Tap> out(static_cast<std::size_t>(dst));
    const int step = static_cast<int>((static_cast<std::int64_t>(src) << 16) / dst);
    // Half a source step, rounded, less half a pixel.
    std::int64_t fp = (static_cast<std::int64_t>(65536 / 2) * src + dst / 2) / dst - 65536 / 2;
    for (int i = 0; i < dst; ++i, fp += step) {
        if (fp < 0) out[i] = {0, 0};
        else if ((fp >> 16) > src - 2) out[i] = {std::max(src - 2, 0), 128};
        else out[i] = {static_cast<int>(fp >> 16), static_cast<int>((fp >> 9) & 127)};
    }
    return out;
}

// A grey light stretched as SDL's stretch does with its SSE2 code: both
// mixes are kept whole and taken down together, so the horizontal one can go
// first, once per source row, and each output row is a mix of two of them.
// Only the output block (ox, oy, ow x oh) is made, into `out` (ow x oh): each
// output pixel depends on its own taps alone, so a block is the same pixels
// as the whole stretch has there.
void stretch_grey(const LightOverlay& light, int side, std::vector<std::uint8_t>& out, int ox, int oy, int ow, int oh) {
    const int w = light.width(), h = light.height();
    const std::vector<Tap> cols = taps(w, side), rows = taps(h, side);
    const auto& levels = light.levels();
    // The source rows the block reads.
    const int r_lo = rows[static_cast<std::size_t>(oy)].index;
    const int r_hi = std::min(rows[static_cast<std::size_t>(oy + oh - 1)].index + 1, h - 1);
    std::vector<std::uint16_t> mixed(static_cast<std::size_t>(r_hi - r_lo + 1) * ow);
    for (int r = r_lo; r <= r_hi; ++r) {
        const std::uint8_t* src = levels.data() + static_cast<std::size_t>(r) * w;
        std::uint16_t* dst = mixed.data() + static_cast<std::size_t>(r - r_lo) * ow;
        for (int x = 0; x < ow; ++x) {
            const Tap t = cols[static_cast<std::size_t>(ox + x)];
            const int next = std::min(t.index + 1, w - 1);
            dst[x] = static_cast<std::uint16_t>((128 - t.frac) * src[t.index] + t.frac * src[next]);
        }
    }
    out.resize(static_cast<std::size_t>(ow) * oh);
    for (int y = 0; y < oh; ++y) {
        const Tap t = rows[static_cast<std::size_t>(oy + y)];
        const int r0 = t.index, r1 = std::min(r0 + 1, h - 1);
        const int f0 = 128 - t.frac, f1 = t.frac;
        const std::uint16_t* a = mixed.data() + static_cast<std::size_t>(r0 - r_lo) * ow;
        const std::uint16_t* b = mixed.data() + static_cast<std::size_t>(r1 - r_lo) * ow;
        std::uint8_t* row = out.data() + static_cast<std::size_t>(y) * ow;
        int x = 0;
#if defined(__SSE2__)
        const __m128i weights = _mm_set1_epi32(static_cast<int>((static_cast<std::uint32_t>(f1) << 16) | static_cast<std::uint32_t>(f0)));
        for (; x + 8 <= ow; x += 8) {
            const __m128i va = _mm_loadu_si128(reinterpret_cast<const __m128i*>(a + x));
            const __m128i vb = _mm_loadu_si128(reinterpret_cast<const __m128i*>(b + x));
            const __m128i lo = _mm_srli_epi32(_mm_madd_epi16(_mm_unpacklo_epi16(va, vb), weights), 14);
            const __m128i hi = _mm_srli_epi32(_mm_madd_epi16(_mm_unpackhi_epi16(va, vb), weights), 14);
            const __m128i words = _mm_packs_epi32(lo, hi);
            _mm_storel_epi64(reinterpret_cast<__m128i*>(row + x), _mm_packus_epi16(words, words));
        }
#endif
        for (; x < ow; ++x) row[x] = static_cast<std::uint8_t>((f0 * a[x] + f1 * b[x]) >> 14);
    }
}

}  // namespace

bool TileComposer::stretch_light(const LightOverlay& light, int side) {
    light_source_.resize(light.levels().size());
    for (std::size_t i = 0; i < light_source_.size(); ++i) light_source_[i] = 0xFF000000u | 0x010101u * light.levels()[i];
    std::vector<std::uint32_t> stretched(static_cast<std::size_t>(side) * side);
    SurfacePtr src(SDL_CreateRGBSurfaceWithFormatFrom(light_source_.data(), light.width(), light.height(), 32,
                                                      light.width() * 4, kFormat));
    SurfacePtr dst(SDL_CreateRGBSurfaceWithFormatFrom(stretched.data(), side, side, 32, side * 4, kFormat));
    if (!src || !dst) return false;
    // The renderer's linear stretch, the one its multiply blend reads.
    if (SDL_SoftStretchLinear(src.get(), nullptr, dst.get(), nullptr) != 0) return false;
    light_.resize(stretched.size());
    for (std::size_t i = 0; i < stretched.size(); ++i) light_[i] = static_cast<std::uint8_t>(stretched[i]);
    return true;
}

bool TileComposer::own_stretch_matches() {
    // Checked once against SDL's own stretch on this machine (its code differs
    // by build and processor); where it differs, SDL's is used.
    static const bool matches = [] {
        TileComposer probe;
        for (const int src : {16, 128}) {
            LightOverlay light(src, src);
            for (int y = 0; y < src; ++y)
                for (int x = 0; x < src; ++x) light.set_level(x, y, static_cast<std::uint8_t>((x * 37 + y * 101 + x * y) % 256));
            for (const int side : {800, 50 * 16 + 16}) {
                std::vector<std::uint8_t> own;
                stretch_grey(light, side, own, 0, 0, side, side);
                if (!probe.stretch_light(light, side) || own != probe.light_) return false;
            }
        }
        return true;
    }();
    return matches;
}

bool TileComposer::compose(std::span<const TileLayer* const> layers, std::int64_t cx, std::int64_t cy,
                           const LightOverlay* light, std::vector<std::uint32_t>& out, int& side,
                           ChunkCover* cover, const ChunkRegion* region) {
    if (layers.empty() || !layers[0]) return false;
    const ChunkRegion cells = region ? *region : ChunkRegion{};
    if (!cells.valid()) return false;
    const float cell_size = layers[0]->cell_size();
    const int cell = static_cast<int>(std::lround(cell_size));
    if (cell <= 0 || cell > 256 || static_cast<float>(cell) != cell_size) return false;
    struct Pass {
        const TileLayer* layer;
        const std::array<std::uint16_t, TileLayer::CHUNK_CELLS>* ids;
        const ScaledAtlas* atlas;
        bool may_copy;
    };
    std::vector<Pass> passes;
    for (const TileLayer* layer : layers) {
        if (!layer || layer->cell_size() != cell_size) return false;
        if (!layer->is_visible() || !(layer->modulate().a > 0)) continue;
        const auto* ids = layer->chunk_cells(cx, cy);
        if (!ids) continue;
        const ScaledAtlas* atlas = scaled_for(*layer, cell);
        if (!atlas) return false;
        passes.push_back({layer, ids, atlas, layer->modulate().a >= 1});
    }
    const int n = TileLayer::CHUNK_SIDE * cell;
    side = n;
    // The block composed: its top-left pixel and its row length.
    const int ox = cells.x0 * cell, oy = cells.y0 * cell;
    const int ow = cells.width() * cell, oh = cells.height() * cell;
    out.assign(static_cast<std::size_t>(ow) * oh, 0);
    ChunkCover covers;
    covers.fill(CellCover::clear);
    for (const Pass& p : passes) {
        const int stride = p.atlas->stride();
        for (int ly = cells.y0; ly < cells.y1; ++ly) {
            for (int lx = cells.x0; lx < cells.x1; ++lx) {
                const int id = (*p.ids)[static_cast<std::size_t>(ly * TileLayer::CHUNK_SIDE + lx)];
                const std::uint32_t* tile = p.atlas->tile(id);
                if (!tile) continue;
                CellCover& c = covers[static_cast<std::size_t>(ly * TileLayer::CHUNK_SIDE + lx)];
                std::uint32_t* dst = out.data() + static_cast<std::size_t>(ly * cell - oy) * ow +
                                     static_cast<std::size_t>(lx * cell - ox);
                if (p.may_copy && p.layer->is_opaque(id)) {
                    c = CellCover::opaque;
                    for (int y = 0; y < cell; ++y)
                        std::memcpy(dst + static_cast<std::size_t>(y) * ow, tile + static_cast<std::size_t>(y) * stride,
                                    static_cast<std::size_t>(cell) * 4);
                    continue;
                }
                // Blended over an opaque pixel a pixel stays opaque.
                if (c == CellCover::clear) c = CellCover::partial;
                const ScaledAtlas::Row* rows = p.atlas->tile_rows(id);
                for (int y = 0; y < cell; ++y) {
                    const std::uint32_t* s = tile + static_cast<std::size_t>(y) * stride;
                    std::uint32_t* d = dst + static_cast<std::size_t>(y) * ow;
                    if (rows[y] == ScaledAtlas::clear_row) continue;
                    if (rows[y] == ScaledAtlas::opaque_row) {
                        std::memcpy(d, s, static_cast<std::size_t>(cell) * 4);
                        continue;
                    }
                    for (int x = 0; x < cell; ++x) {
                        const std::uint32_t a = s[x] >> 24;
                        if (a == 0) continue;
                        d[x] = a == 255 ? s[x] : blend_pixel(s[x], d[x]);
                    }
                }
            }
        }
    }
    if (light && !light->empty() && !passes.empty()) {
        if (own_stretch_matches()) {
            stretch_grey(*light, n, light_, ox, oy, ow, oh);
        } else {
            if (!stretch_light(*light, n)) return false;
            if (region) {
                std::vector<std::uint8_t> block(static_cast<std::size_t>(ow) * oh);
                for (int y = 0; y < oh; ++y)
                    std::memcpy(block.data() + static_cast<std::size_t>(y) * ow,
                                light_.data() + static_cast<std::size_t>(oy + y) * n + ox, static_cast<std::size_t>(ow));
                light_.swap(block);
            }
        }
        multiply(out, light_);
    }
    if (cover) {
        for (int ly = cells.y0; ly < cells.y1; ++ly)
            for (int lx = cells.x0; lx < cells.x1; ++lx) {
                const auto i = static_cast<std::size_t>(ly * TileLayer::CHUNK_SIDE + lx);
                (*cover)[i] = covers[i];
            }
    }
    return true;
}

}  // namespace stratum
