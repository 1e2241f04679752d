/*
 * Keeps a button's picture in step with its state. image_for maps skin and state to a file name,
 * and refresh_icon, run by the constructor and after each process step, loads a texture only when
 * that name changes.
 */
#include "ui/ButtonSkin.h"

#include <utility>

namespace stratum {

std::string ButtonSkin::image_for(Kind kind, bool disabled, bool hovered) {
    switch (kind) {
    case Kind::game:
        // Disabled wins over hovered, so a greyed button does not light up under the pointer.
        if (disabled) return "button_disabled.png";
        return hovered ? "button_chosen.png" : "button_normal.png";
    case Kind::middle:
        return hovered ? "middle_button_chosen.png" : "middle_button.png";
    case Kind::small:
        return hovered ? "small_button_chosen.png" : "small_button.png";
    }
    return "button_normal.png";
}

ButtonSkin::ButtonSkin(Kind kind, std::string name, std::string text, TextureLoader loader)
    : Button(std::move(name), std::move(text)), kind_(kind), loader_(std::move(loader)) {
    normal_look.fill = Color{0.35f, 0.35f, 0.35f, 1};
    hovered_look.fill = Color{0.45f, 0.45f, 0.6f, 1};
    if (kind_ == Kind::game) disabled_look.fill = Color{0.2f, 0.2f, 0.2f, 1};
    // Needs kind_ and loader_ in place; icon_image_ is still empty, so this first call always asks
    // for a picture.
    refresh_icon();
}

void ButtonSkin::refresh_icon() {
    std::string image = image_for(kind_, disabled, is_hovered());
    if (image == icon_image_) return;
    // Recorded before loading, so a loader that returns null is not asked again every frame for
    // the same name.
    icon_image_ = std::move(image);
    TexturePtr texture = loader_ ? loader_(icon_image_) : nullptr;
    if (!texture) return;
    // One picture for every state: the skin, not the button, decides what shows.
    normal_look.texture = texture;
    hovered_look.texture = texture;
    pressed_look.texture = texture;
    disabled_look.texture = texture;
}

void ButtonSkin::process(double dt) {
    Button::process(dt);
    refresh_icon();
}

}  // namespace stratum
