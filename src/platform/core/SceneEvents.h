#pragma once
// SceneEvents: what a scene may hear from the window, through the loop's
// SceneSwitcher. A scene node takes them by deriving from this as well; one
// that does not is left alone, except that closing the window then ends the
// run at once (nothing of it waits to be saved).
namespace stratum {

class SceneEvents {
public:
    virtual ~SceneEvents() = default;

    // The window is being closed. The scene ends the run itself
    // (MainLoop::request_quit) once it has saved what it must.
    virtual void close_request() = 0;
    // The phone's back action.
    virtual void back_request() {}
    // The window's drawable area is now this big, in pixels.
    virtual void viewport_resized(int /*width*/, int /*height*/) {}
};

}  // namespace stratum
