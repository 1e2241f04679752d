#pragma once
// The player's box model and our own skin layout.
//
// Skin: a 64 × 64 picture (any multiple, such as 128 × 128, maps onto the same
// layout). Each body part takes one strip, a row of six rectangles, left to
// right:
//     front | back | right side | left side | top | bottom
// front and back are w × h, the sides d × h, top and bottom w × d, all from
// the strip's top edge (w, h, d: the part's width, height and depth). "Right"
// and "left" are the wearer's own sides. Every face is painted as seen from
// outside, upright; the top seen from above with its back edge up, the bottom
// seen from below with its front edge up (see FaceUv). Texels of alpha 0 are
// holes (the overlays are usually mostly clear).
//
//   part           size (w×h×d)  strip at (x, y)  texels taken
//   head            8 × 8 × 8     (0, 0)           x 0..47,  y 0..7
//   body            8 × 12 × 4    (0, 8)           x 0..39,  y 8..19
//   right arm       4 × 12 × 4    (0, 20)          x 0..23,  y 20..31
//   left arm        4 × 12 × 4    (24, 20)         x 24..47, y 20..31
//   right leg       4 × 12 × 4    (0, 32)          x 0..23,  y 32..43
//   left leg        4 × 12 × 4    (24, 32)         x 24..47, y 32..43
//   head overlay    8 × 8 × 8     (0, 44)          x 0..47,  y 44..51   (a hat, drawn 0.5 larger)
//   body overlay    8 × 12 × 4    (0, 52)          x 0..39,  y 52..63   (a jacket, drawn 0.25 larger)
// The column x 48..63 and the rest of each row are unused.
//
// Model: one unit per skin texel, 32 units tall, the origin between the feet,
// facing the viewer at yaw 0. Bones: "root" (the feet) with "right_leg",
// "left_leg" and "body" (pivot at the hips, y 12); under "body": "head" (pivot
// at the neck, y 24), "right_arm" and "left_arm" (pivots at the shoulders, y
// 22); under "right_arm": "right_hand", a bone without boxes whose transform
// carries a held item: place the item at HUMANOID_HAND_POINT and multiply by
// bone_transform(find_bone("right_hand")).
//
// Animations (blend them with BoxModel::apply_blend): "walk" and "run" (looping
// strides of 0.8 s and 0.4 s), "sneak" (a still crouch; its blend may go above
// 1), "eat" (a looping bite of 0.24 s), "pull" (a still bow draw) and "punch"
// (a one-shot swing of 0.3 s).
#include "platform/image/Image.h"
#include "platform/model/BoxModel.h"

namespace stratum {

inline constexpr int SKIN_SIZE = 64;
inline constexpr Vec3 HUMANOID_HAND_POINT{-6, 12, 0};

BoxModel make_humanoid_model(Image skin);

}  // namespace stratum
