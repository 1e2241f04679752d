/*
 * Keeps the crack picture over one cell and works out how far a break has come. init_light places
 * the light and picks the first picture, and show_stage changes it as the break goes on. Both only
 * store a path; draw loads the picture when that path or the context has changed. The two static
 * functions use nothing of the light itself.
 */
#include "game/DestroyLight.h"

#include <cmath>

#include "platform/gfx/DrawContext.h"
#include "platform/image/Png.h"
#include "platform/io/Files.h"
#include "platform/util/Text.h"
#include "world/StaticLoad.h"

namespace stratum {

DestroyLight::DestroyLight() : Node2D("DestroyLight") {}

void DestroyLight::init_light(const std::string& new_light_name, GridPos new_block_pos, int new_sort) {
    set_name(new_light_name);
    sort = new_sort;
    update_block_pos(new_block_pos);
    // Has to come before show_stage, which ignores a stage outside 1 to 8 and would leave the
    // picture of an earlier use standing.
    clear_image();
    show_stage(new_sort);
    enabled = true;
}

void DestroyLight::update_block_pos(GridPos got_block_pos) {
    block_pos = got_block_pos;
    position = {static_cast<double>(got_block_pos.x) * BLOCK_SIZE_PX,
                static_cast<double>(got_block_pos.y) * BLOCK_SIZE_PX};
}

void DestroyLight::show_stage(int stage) {
    if (stage < 1 || stage > STAGE_COUNT) return;
    const auto& textures = static_load().assets().destroy_light_textures;
    auto it = textures.find(stage);
    // A stage missing from the table gives an empty path, so nothing is drawn although shown_stage
    // still reports the stage.
    texture_path_ = it == textures.end() ? std::string() : it->second;
    shown_stage_ = stage;
}

void DestroyLight::clear_image() {
    texture_path_.clear();
    shown_stage_ = 0;
}

int DestroyLight::crack_stage(double timer, double total) {
    // A NaN would slip through the comparisons below and reach the conversion to int, which is
    // undefined for it.
    if (total < 0.0 || std::isnan(total) || std::isnan(timer)) return 0;
    if (total == 0.0) return BREAK_STAGE;
    // Holding for 0.5 of 2.0 seconds gives floor(0.25 * 8) + 1 = 3; a timer equal to the total
    // gives 9, the break.
    const double stage = std::floor(timer / total * STAGE_COUNT) + 1.0;
    // Cap before converting so that a huge timer stays a plain break.
    if (stage >= BREAK_STAGE) return BREAK_STAGE;
    if (stage < 0.0) return 0;
    return static_cast<int>(stage);
}

bool DestroyLight::is_dig_sound_frame(double timer) {
    const std::int64_t hundredths = to_int64_saturated((timer - 0.08) * 100.0);
    // The added 0.5 rounds to the nearest hundredth, since a product such as 0.29 * 100 lands just
    // under the whole number and would be cut to 28.
    const auto delta = static_cast<std::int64_t>(StaticLoad::DIG_SOUND_DELTA * 100.0 + 0.5);
    return hundredths % delta == 0;
}

void DestroyLight::draw(DrawContext& context) {
    if (texture_path_.empty()) return;
    if (texture_path_ != drawn_path_ || texture_context_ != &context) {
        // Noted before the load, so a picture that cannot be read is tried once and not again on
        // every frame.
        drawn_path_ = texture_path_;
        texture_context_ = &context;
        // The paths are the packaged crack pictures the start found, or
        // (tables written by hand) "Assets/Textures/GUI/destroyN.png".
        const std::string_view packaged = "Assets/";
        const std::string path = texture_path_.rfind(packaged, 0) == 0
                                     ? asset_path(texture_path_.substr(packaged.size()))
                                     : texture_path_;
        const Image picture = load_png_file(path);
        texture_ = picture.empty() ? nullptr : context.create_texture(picture);
    }
    if (texture_)
        context.draw_texture(*texture_, {0.0f, 0.0f, static_cast<float>(BLOCK_SIZE_PX), static_cast<float>(BLOCK_SIZE_PX)});
}

}  // namespace stratum
