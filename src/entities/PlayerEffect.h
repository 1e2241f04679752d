#pragma once
// The timed effects of a player's look: hurt, death, respawn, teleport (the
// leaving and the arriving half), a player leaving the server and another
// appearing. Each is a few tracks, each moving one effect parameter from a
// value to another over a time (a time of 0 sets it at once); the tracks of
// an effect start together.
#include <cstddef>
#include <span>

namespace stratum {

enum class PlayerEffect { hurt, death, respawn, teleport_leave, teleport_arrive, leave_server, appear };

// The parameters: the model's roll in degrees (0 upright, 90 on its side),
// the name label's alpha, and the sprite's blink, dissolve (-0.6 fully shown,
// 0.6 gone) and transparency.
enum class EffectChannel : int { roll = 0, name_alpha, blink, dissolve, transparent };
inline constexpr std::size_t PLAYER_EFFECT_CHANNELS = 5;

struct EffectTrack {
    EffectChannel channel;
    double from, to;
    double duration;  // seconds; 0: set at once
};

// The tracks of an effect, in the order they start.
std::span<const EffectTrack> effect_tracks(PlayerEffect effect);

}  // namespace stratum
