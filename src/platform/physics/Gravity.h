#pragma once
// The downward pull on every falling body (players, mobs, dropped items, arrows).

namespace stratum {

// 2750 px/s² (y grows downward, a block is 50 px). Chosen against the three
// fixed numbers of movement: a jump of -550 px/s, the 2000 px/s speed cap and
// fall damage from 1000 px/s.
//  - A jump from rest peaks at 550² / (2 · 2750) = 55 px (a little more with
//    frame stepping, about 60 px at 60 frames a second): it clears one block
//    (50 px) and never two (100 px).
//  - A fall of three blocks lands at √(2 · 2750 · 150) ≈ 908 px/s, below the
//    1000 px/s of fall damage; four blocks land at √(2 · 2750 · 200) ≈ 1049 px/s,
//    above it. With the frame stepping of the game (move, then gravity) the
//    landing speeds at 60 frames a second are about 917 and 1054 px/s.
//  - Terminal speed is the 2000 px/s cap, reached after about 727 px (14.5 blocks).
inline constexpr double GRAVITY = 2750.0;

}  // namespace stratum
