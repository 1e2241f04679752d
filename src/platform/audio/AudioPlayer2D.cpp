/*
 * Stores placement and falloff settings, which play() reads through spatial() and the setters push
 * to the sounding voice through update_spatial().
 */
#include "platform/audio/AudioPlayer2D.h"

#include <cmath>

namespace stratum {

AudioPlayer2D::AudioPlayer2D(std::shared_ptr<AudioDevice> device) : AudioPlayer(std::move(device)) {}

void AudioPlayer2D::set_position(Vector2 position) {
    // A NaN or infinite position is dropped, so the last finite one stays in use.
    if (!std::isfinite(position.x) || !std::isfinite(position.y)) return;
    params_.position = position;
    update_spatial();
}

void AudioPlayer2D::set_panning_strength(double strength) {
    params_.panning_strength = strength;
    update_spatial();
}

void AudioPlayer2D::set_unit_distance(double pixels) {
    params_.unit_distance = pixels;
    update_spatial();
}

void AudioPlayer2D::set_max_distance(double pixels) {
    params_.max_distance = pixels;
    update_spatial();
}

}  // namespace stratum
