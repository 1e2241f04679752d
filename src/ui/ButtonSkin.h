#pragma once
// ButtonSkin: a button whose background picture is chosen by its state each
// frame. The large skin (GameButton) has a disabled look; the middle and the
// small ones keep their normal or hovered look when disabled, so a button
// that is ever disabled in play carries the large skin.
#include <functional>
#include <string>

#include "platform/gfx/Texture.h"
#include "platform/widgets/Button.h"

namespace stratum {

class ButtonSkin : public Button {
public:
    enum class Kind { game, middle, small };
    // Makes the texture of a packaged picture under Textures/GUI (null for none:
    // headless, the button keeps its flat look).
    using TextureLoader = std::function<TexturePtr(const std::string& file_name)>;

    // The picture a button of that skin shows.
    static std::string image_for(Kind kind, bool disabled, bool hovered);

    ButtonSkin(Kind kind, std::string name, std::string text, TextureLoader loader);

    Kind kind() const { return kind_; }
    // The picture shown now.
    const std::string& icon_image() const { return icon_image_; }
    // Brings the picture up to date (each frame).
    void refresh_icon();

    void process(double dt) override;

private:
    Kind kind_;
    TextureLoader loader_;
    std::string icon_image_;
};

}  // namespace stratum
