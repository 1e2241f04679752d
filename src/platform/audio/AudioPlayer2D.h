#pragma once
// A sound player placed in the world: loudness and stereo side follow its
// position relative to the device's listener (both in world pixels).
#include "platform/audio/AudioPlayer.h"
#include "platform/audio/VoiceMix.h"

namespace stratum {

class AudioPlayer2D : public AudioPlayer {
public:
    explicit AudioPlayer2D(std::shared_ptr<AudioDevice> device);
    ~AudioPlayer2D() override = default;

    void set_position(Vector2 position);
    Vector2 position() const { return params_.position; }
    // A multiplier of the default panning (full side at DEFAULT_PAN_DISTANCE).
    void set_panning_strength(double strength);
    double panning_strength() const { return params_.panning_strength; }
    // Full loudness up to unit distance, silence from max distance on.
    void set_unit_distance(double pixels);
    void set_max_distance(double pixels);
    const Voice2D& params() const { return params_; }

protected:
    std::optional<Voice2D> spatial() const override { return params_; }

private:
    Voice2D params_;
};

}  // namespace stratum
