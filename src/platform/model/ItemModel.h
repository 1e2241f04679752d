#pragma once
// Models of things held in the hand and drawn as icons.
//   cube: a block, 16 units on a side, every face showing the whole picture.
//   flat: a picture 16 units wide cut out of a board one texel thick: every
//         opaque texel has depth, so the item keeps its outline when turned.
//         An empty picture gives a plain white card.
// Both are centred on the origin in one root bone "item" and face the viewer at
// yaw 0 (a flat picture reads the right way round from the front).
#include "platform/image/Image.h"
#include "platform/model/BoxModel.h"

namespace stratum {

enum class ItemShape { cube, flat };

inline constexpr double ITEM_MODEL_SIZE = 16;

BoxModel make_item_model(Image texture, ItemShape shape, bool shaded = true);

}  // namespace stratum
