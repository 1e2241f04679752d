#include "platform/model/ItemModel.h"

namespace stratum {

namespace {

void build_cube(BoxModel& m, int bone, const Image& tex, bool shaded) {
    ModelBox box;
    box.origin = {-ITEM_MODEL_SIZE / 2, -ITEM_MODEL_SIZE / 2, -ITEM_MODEL_SIZE / 2};
    box.size = {ITEM_MODEL_SIZE, ITEM_MODEL_SIZE, ITEM_MODEL_SIZE};
    const double w = tex.empty() ? 1 : tex.width, h = tex.empty() ? 1 : tex.height;
    for (FaceUv& f : box.uv) f = {0, 0, w, h};
    box.shaded = shaded;
    m.add_box(bone, box);
}

void build_flat(BoxModel& m, int bone, const Image& tex, bool shaded) {
    const double half = ITEM_MODEL_SIZE / 2;
    if (tex.empty() || tex.pixels.size() < static_cast<std::size_t>(tex.width) * tex.height * 4) {
        ModelBox card;
        card.origin = {-half, -half, -0.5};
        card.size = {ITEM_MODEL_SIZE, ITEM_MODEL_SIZE, 1};
        for (FaceUv& f : card.uv) f = {0, 0, 1, 1};
        card.shaded = shaded;
        m.add_box(bone, card);
        return;
    }
    // One box per run of opaque texels in a row. The model keeps 16 units
    // across whatever the picture's size; a texel is 16 / width units.
    const double unit_x = ITEM_MODEL_SIZE / tex.width, unit_y = ITEM_MODEL_SIZE / tex.height;
    const double depth = unit_x;
    for (int y = 0; y < tex.height; ++y) {
        int x = 0;
        while (x < tex.width) {
            if (tex.at(x, y).a == 0) {
                ++x;
                continue;
            }
            const int start = x;
            while (x < tex.width && tex.at(x, y).a != 0) ++x;
            const int len = x - start;
            ModelBox run;
            run.origin = {-half + start * unit_x, half - (y + 1) * unit_y, -depth / 2};
            run.size = {len * unit_x, unit_y, depth};
            run.shaded = shaded;
            const double sx = start, sy = y;
            run.face(Face::front) = {sx, sy, double(len), 1};
            // Seen from behind the picture is mirrored, as a real board would be.
            run.face(Face::back) = {sx, sy, double(len), 1, true, false};
            run.face(Face::top) = {sx, sy, double(len), 1};
            run.face(Face::bottom) = {sx, sy, double(len), 1};
            run.face(Face::right) = {sx, sy, 1, 1};            // the run's first texel (-x end)
            run.face(Face::left) = {double(x - 1), sy, 1, 1};  // its last texel (+x end)
            m.add_box(bone, run);
        }
    }
}

}  // namespace

BoxModel make_item_model(Image texture, ItemShape shape, bool shaded) {
    BoxModel m;
    const int bone = m.add_bone("item", "", {0, 0, 0});
    if (shape == ItemShape::cube) build_cube(m, bone, texture, shaded);
    else build_flat(m, bone, texture, shaded);
    m.add_texture(std::move(texture));
    return m;
}

}  // namespace stratum
