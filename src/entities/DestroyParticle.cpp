/*
 * Shows a short burst of picture fragments that fades out and then frees its own node. The
 * constructor sets up the emitters, init chooses the picture and the piece each emitter draws,
 * process ages the burst and drives its alpha, and draw turns the picture into one texture that
 * the emitters share. Until init has found a picture, draw does nothing and tries again on the
 * next call.
 */
#include "entities/DestroyParticle.h"

#include <algorithm>

#include "entities/ItemPictures.h"
#include "platform/gfx/DrawContext.h"
#include "world/StaticLoad.h"

namespace stratum {

namespace {

// The pieces of the picture each emitter draws (texels: x, y, width, height).
constexpr std::array<RectI, DestroyParticle::EMITTERS> BLOCK_PIECES{
    {{10, 1, 2, 2}, {4, 1, 2, 2}, {10, 7, 2, 2}, {4, 7, 2, 2}, {4, 7, 2, 2}}};
constexpr std::array<RectI, 4> FOOD_PIECES{{{10, 1, 3, 3}, {4, 1, 3, 3}, {10, 7, 3, 3}, {4, 7, 3, 3}}};
// Any other item: pieces spread over the picture.
constexpr std::array<RectI, DestroyParticle::EMITTERS> ITEM_PIECES{
    {{3, 3, 2, 2}, {10, 4, 2, 2}, {6, 8, 2, 2}, {11, 11, 2, 2}, {4, 12, 2, 2}}};

}  // namespace

DestroyParticle::DestroyParticle() : Node2D("DestroyParticle") {
    for (int i = 0; i < EMITTERS; ++i) {
        auto e = std::make_unique<ParticleEmitter>("Emitter" + std::to_string(i));
        e->amount = 3;
        e->lifetime = 0.8;
        e->explosiveness = 1.0;
        e->spread = 1.2;
        e->speed_min = 60;
        e->speed_max = 160;
        e->gravity = {0, 900};
        e->particle_size = {6, 6};
        // A piece of 2 or 3 texels shows at three times its size.
        e->scale_min = e->scale_max = 3.0;
        // Pieces fall where they were thrown, not with a moving parent.
        e->set_seed(static_cast<std::int64_t>(i) * 7919 + 1);
        // The node tree owns the emitter; the array keeps a plain pointer to it for the life of
        // this node.
        emitters_[static_cast<std::size_t>(i)] = add_child(std::move(e));
    }
}

void DestroyParticle::init(Vector2 got_position, const std::string& type, const std::string& item_name,
                           const std::string& pack) {
    position = got_position;
    const bool block = type == "block";
    picture_ = ItemPictures::picture(pack, block ? ItemPictures::Folder::model_blocks : ItemPictures::Folder::items,
                                     item_name);
    const Value& foods = static_load().game_data().food_dict;
    const bool food = !block && foods.is_object() && foods.contains(item_name);
    for (int i = 0; i < EMITTERS; ++i) {
        ParticleEmitter& e = emitter(i);
        if (block) {
            e.region = BLOCK_PIECES[static_cast<std::size_t>(i)];
        } else if (food) {
            // There are four food pieces, so the fifth emitter must not index them; it is hidden
            // and stopped instead.
            if (i < 4) e.region = FOOD_PIECES[static_cast<std::size_t>(i)];
            e.visible = i < 4;
            if (i == 4) e.stop();
        } else {
            e.region = ITEM_PIECES[static_cast<std::size_t>(i)];
        }
        e.restart();
        // restart was called on the hidden emitter too, so it is stopped again here.
        if (!e.visible) e.stop();
    }
    if (block) position.y -= BLOCK_LIFT;
}

void DestroyParticle::process(double dt) {
    age_ += dt;
    if (age_ >= PLAY_TIME + FADE_TIME) {
        queue_free();
        return;
    }
    // Full strength up to 3 s, then a straight line down to zero: at 3.25 s the alpha is 0.75.
    const double fade = age_ <= PLAY_TIME ? 1.0 : 1.0 - (age_ - PLAY_TIME) / FADE_TIME;
    set_transparent_value({1, 1, 1, static_cast<float>(std::clamp(fade, 0.0, 1.0))});
}

void DestroyParticle::draw(DrawContext& context) {
    if (texture_made_ || picture_.empty()) return;
    texture_made_ = true;
    TexturePtr texture = context.create_texture(picture_);
    for (ParticleEmitter* e : emitters_) e->texture = texture;
}

}  // namespace stratum
