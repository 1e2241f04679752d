/*
 * Maps each player effect to a constant table of tracks, returned as a span that stays valid for
 * the whole run because the arrays have static storage.
 */
#include "entities/PlayerEffect.h"

#include <array>

#include "world/StaticLoad.h"

namespace stratum {

namespace {

using C = EffectChannel;
constexpr double HURT = StaticLoad::HURT_TIME;
constexpr double DISSOLVE = StaticLoad::DISSOLVE_TIME;
// Leaving and arriving take half each, so the two fades together fill TELEPORT_TIME.
constexpr double HALF_TELEPORT = StaticLoad::TELEPORT_TIME / 2;

constexpr std::array<EffectTrack, 1> HURT_TRACKS{{{C::blink, 0.6, 0.0, HURT}}};
// The array size must match the entries: a missing one would be zero-filled and act as a track
// setting roll to 0.
constexpr std::array<EffectTrack, 3> DEATH_TRACKS{{
    {C::blink, 0.6, 0.6, 0.0},
    {C::name_alpha, 1.0, 0.0, 0.25},
    {C::roll, 0.0, 90.0, DISSOLVE},
}};
// The zero-length tracks undo at once what death ends on, roll 90 and blink 0.6, while the body
// fades in.
constexpr std::array<EffectTrack, 4> RESPAWN_TRACKS{{
    {C::roll, 0.0, 0.0, 0.0},
    {C::blink, 0.0, 0.0, 0.0},
    {C::name_alpha, 0.0, 1.0, DISSOLVE},
    {C::dissolve, 0.6, -0.6, DISSOLVE},
}};
constexpr std::array<EffectTrack, 2> FADE_OUT_TRACKS{{
    {C::dissolve, -0.6, 0.6, HALF_TELEPORT},
    {C::name_alpha, 1.0, 0.0, HALF_TELEPORT},
}};
constexpr std::array<EffectTrack, 2> FADE_IN_TRACKS{{
    {C::dissolve, 0.6, -0.6, HALF_TELEPORT},
    {C::name_alpha, 0.0, 1.0, HALF_TELEPORT},
}};
constexpr std::array<EffectTrack, 3> APPEAR_TRACKS{{
    {C::transparent, 1.0, 0.0, HALF_TELEPORT},
    {C::name_alpha, 0.0, 1.0, HALF_TELEPORT},
    {C::blink, -1.0, 0.0, HALF_TELEPORT},
}};

}  // namespace

std::span<const EffectTrack> effect_tracks(PlayerEffect effect) {
    switch (effect) {
        case PlayerEffect::hurt: return HURT_TRACKS;
        case PlayerEffect::death: return DEATH_TRACKS;
        case PlayerEffect::respawn: return RESPAWN_TRACKS;
        case PlayerEffect::teleport_leave:
        case PlayerEffect::leave_server: return FADE_OUT_TRACKS;
        case PlayerEffect::teleport_arrive: return FADE_IN_TRACKS;
        case PlayerEffect::appear: return APPEAR_TRACKS;
    }
    // A value outside the enumerators yields an empty span, so no tracks.
    return {};
}

}  // namespace stratum
