#pragma once
// The player's look: the humanoid box model with its skin, posed by the five
// blends (Run, Walk, Sneak, Eat, Pull) and the Punch one-shot, turned by its
// yaw and roll, holding its item, drawn by the CPU rasterizer into a picture
// at the size the world shows it, with the blink, dissolve and transparency
// effects.
#include "entities/ItemInHand.h"
#include "platform/image/Image.h"
#include "platform/model/BoxModel.h"
#include "platform/model/ModelRenderer.h"

namespace stratum {

class PlayerModel {
public:
    // The picture: the 32-unit model drawn at the body's height (90 px),
    // with room for a swinging arm, a held tool and a roll onto its side.
    static constexpr int PICTURE_WIDTH = 112;
    static constexpr int PICTURE_HEIGHT = 112;
    static constexpr double PIXELS_PER_UNIT = 90.0 / 32.0;
    // Where the point between the feet lands in the picture.
    static constexpr double FEET_X = PICTURE_WIDTH / 2.0;
    static constexpr double FEET_Y = PICTURE_HEIGHT - 6.0;
    // The Punch one-shot lasts this long.
    static constexpr double PUNCH_TIME = 0.3;

    struct Pose {
        double walk = 0, run = 0, sneak = 0, eat = 0, pull = 0;
        // Seconds into the strides and the bite; into the punch (below 0: none).
        double stride_time = 0, punch_time = -1;
        // Degrees: the game's yaw (135 facing right, 45 left) and the roll.
        double yaw = 90, roll = 0;
        // Degrees the head tilts down (the inventory's model looks at the pointer).
        double head_pitch = 0;
        // The effects as the game sets them: blink -1..1, dissolve -0.6
        // (shown) to 0.6 (gone), transparency 0..1.
        double blink = 0, dissolve = -0.6, transparency = 0;
    };

    explicit PlayerModel(Image skin);

    void set_skin(Image skin);
    ItemInHand& item_in_hand() { return item_; }
    const ItemInHand& item_in_hand() const { return item_; }
    const BoxModel& box_model() const { return model_; }

    // Draws the pose into picture() and returns it.
    const Image& render(const Pose& pose);
    // Where the point between the feet lies in the picture of a pose: a model
    // rolled onto its side is moved over, so that it lies inside the picture.
    static double feet_x(const Pose& pose);
    static double feet_y(const Pose& pose);
    const Image& picture() const { return picture_; }

private:
    BoxModel model_;
    ModelRenderer renderer_;
    ItemInHand item_;
    Image picture_{PICTURE_WIDTH, PICTURE_HEIGHT};
    int hand_ = -1;
    int head_ = -1;
    std::vector<PoseLayer> layers_;
};

}  // namespace stratum
