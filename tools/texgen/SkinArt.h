#pragma once
// The default player skin, 64 × 64 in our own skin layout (see
// src/platform/model/HumanoidModel.h): one strip a body part, faces front,
// back, right, left, top, bottom. A traveller in a teal tunic, brown trousers
// and dark boots; the overlays are left almost clear.
#include "PackStyle.h"
#include "platform/image/Image.h"

namespace stratum {

class SkinArt {
public:
    static constexpr int SIZE = 64;

    explicit SkinArt(PackStyle style) : style_(std::move(style)) {}
    Image default_skin() const;
    // The front of the head, 8 × 8: the player's mark on the mini-map.
    static Image face(const Image& skin);

private:
    PackStyle style_;
};

}  // namespace stratum
