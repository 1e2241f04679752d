// Sounds and animation of every copy; they come with the presentation.
#include "entities/Player.h"
#include "game/Game.h"
#include "platform/gfx/DrawContext.h"

namespace stratum {

void Player::update_sound_by_data(double) {}
void Player::update_animation_by_data(double) {}

void Player::draw(DrawContext& context) {
    // Head, shirt and legs, centred on the position, facing face_state.
    constexpr float w = 30.0f, h = 90.0f;
    // Drawn over the world's baked light: it darkens itself by its cell's.
    const Color light = game() ? game()->light_tint_at(position) : Color();
    context.fill_rect({-w / 2, -h / 2, w, 26.0f}, Color(0.85f, 0.66f, 0.52f) * light);
    context.fill_rect({-w / 2, -h / 2 + 26.0f, w, 34.0f}, Color(0.20f, 0.55f, 0.75f) * light);
    context.fill_rect({-w / 2, -h / 2 + 60.0f, w, 30.0f}, Color(0.22f, 0.22f, 0.45f) * light);
    const float eye = face_state > 0 ? w / 2 - 8.0f : -w / 2 + 3.0f;
    context.fill_rect({eye, -h / 2 + 8.0f, 5.0f, 5.0f}, Color(0.1f, 0.1f, 0.1f) * light);
}

}  // namespace stratum
