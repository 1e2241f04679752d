/*
 * Builds a side view of a landscape in layers, from back to front: sky, clouds, ground columns
 * with their plants, then trees. Hill heights are fixed by the number of columns and rows; the
 * seed decides only ores, plants and trees. Block pictures are painted once per name, shrunk to
 * the cell size and reused. Heights are row numbers counted from the top, so a larger value means
 * lower ground.
 */
#include "LandscapeArt.h"

#include <cmath>
#include <map>
#include <numbers>
#include <string>
#include <vector>

#include "Canvas.h"
#include "ColorMath.h"
#include "HashNoise.h"
#include "platform/image/ImageOps.h"

namespace stratum {
namespace {

// A tile at a smaller cell size: plain box averaging (alpha-weighted), so the
// result never depends on a resampler's filter.
Image shrink(const Image& src, int cell) {
    // Each output pixel averages a k by k block. Weighting by alpha keeps clear pixels from
    // tinting the edges: one opaque pixel with red 200 and three clear ones give red 200 and alpha
    // 63.
    const int k = src.width / cell;
    if (k <= 1) return src;
    Image out(cell, cell);
    for (int y = 0; y < cell; ++y)
        for (int x = 0; x < cell; ++x) {
            int r = 0, g = 0, b = 0, a = 0;
            for (int j = 0; j < k; ++j)
                for (int i = 0; i < k; ++i) {
                    const Rgba c = src.at(x * k + i, y * k + j);
                    r += c.r * c.a; g += c.g * c.a; b += c.b * c.a; a += c.a;
                }
            // A fully clear block has no colour to average, and dividing by its alpha sum would be
            // a division by zero.
            if (a == 0) continue;
            out.set(x, y, {static_cast<std::uint8_t>(r / a), static_cast<std::uint8_t>(g / a), static_cast<std::uint8_t>(b / a),
                           static_cast<std::uint8_t>(a / (k * k))});
        }
    return out;
}

}  // namespace

Image LandscapeArt::landscape(int columns, int rows, int cell, std::uint32_t seed) const {
    const int w = columns * cell, h = rows * cell;
    Canvas cv(w, h);
    const HashNoise n(seed);
    const double pi = std::numbers::pi;

    // Sky and clouds, both repeating across the width.
    const Image sky = sky_.sky();
    for (int y = 0; y < h; ++y) {
        // The sky picture is stretched over the top three quarters; rows below that repeat its
        // last row.
        const Rgba c = sky.at(0, std::min(sky.height - 1, y * sky.height / std::max(1, h * 3 / 4)));
        for (int x = 0; x < w; ++x) cv.set(x, y, c);
    }
    const Image clouds = sky_.clouds();
    const int band = std::max(1, h / 4);
    for (int y = 0; y < band; ++y)
        for (int x = 0; x < w; ++x) {
            const int sx = (x * clouds.width / std::max(1, w)) % clouds.width;
            cv.blend(x, y + h / 16, clouds.at(sx, y * clouds.height / band));
        }

    // Ground height per column: whole sine waves over the width, so it wraps.
    std::vector<int> ground(columns);
    for (int x = 0; x < columns; ++x) {
        const double t = 2 * pi * x / columns;
        const double hill = 2.2 * std::sin(2 * t + 0.7) + 1.2 * std::sin(5 * t + 1.9) + 0.8 * std::sin(9 * t + 0.3);
        // The clamp needs at least 4 rows, or its lower bound would exceed the upper one. It
        // leaves at least two rows above the surface.
        ground[x] = std::clamp(static_cast<int>(std::lround(rows * 0.6 + hill * std::max(1.0, rows / 16.0))), 2, rows - 2);
    }
    // The deepest part of the valleys is sand.
    const int deepest = *std::max_element(ground.begin(), ground.end());
    const int highest = *std::min_element(ground.begin(), ground.end());
    // With surfaces between rows 6 and 13, low is 13 - 7 / 4 = 12, so columns at rows 12 and 13
    // become sand.
    const int low = deepest - std::max(0, (deepest - highest) / 4);

    std::map<std::string, Image> tiles;
    // References into a std::map stay valid when more tiles are added.
    auto tile = [&](const std::string& name) -> const Image& {
        auto it = tiles.find(name);
        if (it == tiles.end()) it = tiles.emplace(name, shrink(blocks_.paint(name), cell)).first;
        return it->second;
    };
    auto put = [&](int cx, int cy, const std::string& name) {
        // Wrapping the column lets a crown that crosses one edge continue at the other: -1 becomes
        // the last column.
        cx = ((cx % columns) + columns) % columns;
        if (cy >= 0 && cy < rows) cv.draw(tile(name), cx * cell, cy * cell, 1, true);
    };

    for (int x = 0; x < columns; ++x) {
        const int g = ground[x];
        const bool hollow = g >= low;
        for (int y = g; y < rows; ++y) {
            std::string name;
            const int depth = y - g;
            if (depth == 0) name = hollow ? "SAND" : "GRASS_BLOCK";
            else if (depth < 3) name = hollow ? (depth == 1 ? "SAND" : "SANDSTONE") : "DIRT";
            else {
                const double r = n.unit(x, y, 7);
                // One number is tested from the highest threshold down, giving about 7% coal, 4%
                // iron, 3% gravel and the rest stone.
                name = r > 0.93 ? "COAL_ORE" : r > 0.89 ? "IRON_ORE" : r > 0.86 ? "GRAVEL" : "STONE";
                if (y == rows - 1 && rows >= 12) name = "BEDROCK";
            }
            put(x, y, name);
        }
        if (hollow) {
            if (n.unit(x, 0, 8) > 0.5) put(x, g - 1, "REEDS");
            continue;
        }
        const double r = n.unit(x, 0, 9);
        if (r > 0.86) put(x, g - 1, "DANDELION");
        else if (r > 0.78) put(x, g - 1, "ROSE");
        else if (r < 0.05) put(x, g - 1, "SAPLING_OAK");
    }
    // Trees, spaced so their crowns never overlap.
    for (int x = 2; x < columns; x += 7) {
        // Successive trunks stand at least 5 columns apart, the width of a crown.
        const int tx = x + static_cast<int>(n.hash(x, 1, 10) % 3);
        if (tx >= columns || ground[tx] >= low) continue;
        const int g = ground[tx], trunk = 3 + static_cast<int>(n.hash(tx, 2, 10) % 2);
        for (int k = 1; k <= trunk; ++k) put(tx, g - k, "LOG_OAK");
        const int top = g - trunk;
        for (int dy = -2; dy <= 1; ++dy)
            for (int dx = -2; dx <= 2; ++dx) {
                // From the top, the rows hold 3, 5, 4 and 2 leaves; the middle of the lower two is
                // left open for the trunk.
                if ((dy == -2 && std::abs(dx) == 2) || (dy == 1 && dx == 0) || (dy >= 0 && dx == 0 && dy < 1)) continue;
                if (dy == 1 && std::abs(dx) == 2) continue;
                put(tx + dx, top + dy, "LEAVES");
            }
    }
    return cv.take();
}

}  // namespace stratum
