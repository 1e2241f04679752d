/*
 * Turns an item name and a pack into a picture and draws it tinted. init_icon picks the form from
 * the item's model type and sets the picture pointers, the tints and the texture key; draw then
 * only needs a texture cache and a rectangle. The icon owns no pixels: its pointers lead to images
 * held elsewhere, such as the static cube map, so copying an icon is cheap.
 */
#include "ui/ItemIcon.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <map>

#include "entities/ItemPictures.h"
#include "platform/gfx/DrawContext.h"
#include "ui/TextureCache.h"
#include "world/StaticLoad.h"

namespace stratum {

namespace {

std::string upper(std::string_view text) {
    std::string out(text);
    // The unsigned char matters: toupper is undefined for negative values, which a plain char may
    // hold.
    std::transform(out.begin(), out.end(), out.begin(), [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    return out;
}

Rgba shade(Rgba c, double f) {
    const auto s = [f](std::uint8_t v) { return static_cast<std::uint8_t>(std::clamp(v * f, 0.0, 255.0)); };
    return {s(c.r), s(c.g), s(c.b), c.a};
}

}  // namespace

// One shared image stands for "no picture", so references to it stay valid for the whole run.
const Image& ItemIcon::empty_image() {
    static const Image empty;
    return empty;
}

Color ItemIcon::html_color(std::string_view text) {
    if (!text.empty() && text.front() == '#') text.remove_prefix(1);
    if (text.size() != 6 && text.size() != 8) return Color();
    std::uint32_t v = 0;
    for (const char c : text) {
        const int d = std::isdigit(static_cast<unsigned char>(c)) ? c - '0'
                      : (c >= 'a' && c <= 'f')                      ? c - 'a' + 10
                      : (c >= 'A' && c <= 'F')                      ? c - 'A' + 10
                                                                    : -1;
        if (d < 0) return Color();
        v = v * 16 + static_cast<std::uint32_t>(d);
    }
    // Six digits get a full alpha byte: "#ff8000" becomes ff8000ff, that is red 1, green 128 / 255
    // = 0.50, blue 0 and alpha 1.
    if (text.size() == 6) v = (v << 8) | 0xff;
    return Color(static_cast<float>((v >> 24) & 255) / 255.0f, static_cast<float>((v >> 16) & 255) / 255.0f,
                 static_cast<float>((v >> 8) & 255) / 255.0f, static_cast<float>(v & 255) / 255.0f);
}

void ItemIcon::init_icon(std::string_view name, std::string_view pack) {
    const std::string item = upper(name);
    name_ = item;
    pack_ = std::string(pack);
    // Everything from an earlier item is reset first, since the branches below set only what their
    // form needs.
    tint_ = Color();
    overlay_tint_ = Color();
    picture_ = &empty_image();
    overlay_ = &empty_image();
    const std::int64_t type = static_load().get_item_model_type_by_name(item);
    if (type == 0) {
        form_ = Form::none;
        key_.clear();
        return;
    }
    if (type == 1 || type == 2) {
        if (item.find("SPAWN_EGG") != std::string::npos) {
            form_ = Form::spawn_egg;
            picture_ = &ItemPictures::pack_item_file(pack, "spawn_egg.png");
            overlay_ = &ItemPictures::pack_item_file(pack, "spawn_egg_overlay.png");
            const Value& colors = value_at(static_load().game_data().spawn_egg_colors, item);
            // A kind without two listed colours keeps the untinted defaults.
            if (colors.is_array() && colors.size() >= 2) {
                tint_ = html_color(value_string(colors[0]));
                overlay_tint_ = html_color(value_string(colors[1]));
            }
            // All eggs of a pack share one key, because their pixels are the same and the colours
            // are applied only when drawing.
            key_ = pack_ + "/egg";
            return;
        }
        form_ = Form::flat;
        picture_ = &ItemPictures::picture(pack, ItemPictures::Folder::items, item);
        key_ = pack_ + "/item/" + item;
        return;
    }
    // Cubes are made once per block and pack.
    form_ = Form::cube;
    static std::map<std::string, Image> cubes;
    const std::string key = pack_ + "/cube/" + item;
    auto it = cubes.find(key);
    if (it == cubes.end())
        it = cubes.emplace(key, cube_picture(ItemPictures::picture(pack, ItemPictures::Folder::model_blocks, item))).first;
    // A std::map does not move its entries as it grows, so this pointer stays good while other
    // cubes are added.
    picture_ = &it->second;
    key_ = key;
}

Image ItemIcon::cube_picture(const Image& face) {
    // The shorter side counts, so a 16 x 64 face uses only its top 16 x 16 square and gives a 32 x
    // 32 cube.
    if (face.empty()) return {};
    const int n = std::min(face.width, face.height);
    const double N = n;
    Image out(2 * n, 2 * n);
    const auto sample = [&](double u, double v) {
        const int fx = std::clamp(static_cast<int>(u * n), 0, n - 1);
        const int fy = std::clamp(static_cast<int>(v * n), 0, n - 1);
        return face.at(fx, fy);
    };
    for (int y = 0; y < 2 * n; ++y) {
        for (int x = 0; x < 2 * n; ++x) {
            // Works backwards from each output pixel's centre to a point of the face, so the cube
            // has no holes. Pixels outside all three sides are not written.
            const double px = x + 0.5, py = y + 0.5;
            // The top: a rhombus from (n, 0) over (2n, n/2), (n, n), (0, n/2).
            const double a = (px - N) / N, b = 2.0 * py / N;
            // With n = 16 the point (16, 8) has a = 0 and b = 1, hence tu = tv = 0.5, the middle
            // of the face; the tip (16, 0) gives its corner (0, 0).
            const double tu = (a + b) / 2.0, tv = (b - a) / 2.0;
            if (tu >= 0 && tu < 1 && tv >= 0 && tv < 1) {
                out.set(x, y, sample(tu, tv));
                continue;
            }
            if (px < N) {
                // The left side's upper edge falls from n/2 to n, and the right side's rises back
                // to n/2. For n = 16 and px = 8, u is 0.5 and v runs from 0 at py = 12 to 1 at py
                // = 28.
                const double u = px / N, v = (py - N / 2.0 - u * N / 2.0) / N;
                if (v >= 0 && v < 1) out.set(x, y, shade(sample(u, v), 0.78));
            } else {
                const double u = (px - N) / N, v = (py - N + u * N / 2.0) / N;
                if (v >= 0 && v < 1) out.set(x, y, shade(sample(u, v), 0.58));
            }
        }
    }
    return out;
}

void ItemIcon::draw(DrawContext& context, TextureCache& textures, const RectF& at, float opacity) const {
    if (form_ == Form::none || picture().empty()) return;
    // Opacity scales the tint's alpha, so a half transparent tint at opacity 0.5 ends at a
    // quarter.
    const auto with = [opacity](Color c) { return Color(c.r, c.g, c.b, c.a * opacity); };
    if (const TexturePtr& t = textures.image(context, key_, *picture_)) context.draw_texture(*t, at, with(tint_));
    // The overlay goes over the base in the same rectangle, under its own key so the two textures
    // do not mix.
    if (form_ == Form::spawn_egg && !overlay().empty())
        if (const TexturePtr& t = textures.image(context, key_ + "/overlay", *overlay_))
            context.draw_texture(*t, at, with(overlay_tint_));
}

}  // namespace stratum
