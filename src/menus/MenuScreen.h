#pragma once
// MenuScreen: the root of a menu scene: the interface root that takes the
// frame's input events, and the window's requests. Closing the window in a
// menu ends the run at once (nothing waits to be saved there).
#include <string>
#include <vector>

#include "platform/core/SceneEvents.h"
#include "platform/input/InputEvent.h"
#include "platform/widgets/GuiRoot.h"
#include "platform/widgets/Widget.h"

namespace stratum {

class MenuContext;

class MenuScreen : public GuiRoot, public SceneEvents {
public:
    MenuScreen(MenuContext& ctx, std::string name);

    void close_request() override;
    void viewport_resized(int width, int height) override;

    MenuContext& context() const { return ctx_; }

    // Hands the frame's events to the interface roots of a scene, the one
    // drawn last first (a loading screen over the game, a dialog layer);
    // gives back what none of them kept.
    static std::vector<InputEvent> deliver_events(Node& scene, std::vector<InputEvent> events);

protected:
    // Called after the window changed size; the screens place their parts again.
    virtual void place_parts() {}

    MenuContext& ctx_;
};

}  // namespace stratum
