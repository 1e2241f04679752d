#pragma once
// A real window with an SDL renderer. The renderer rule: the accelerated one
// on a real GPU; where the only OpenGL is a CPU rasterizer (llvmpipe and the
// like, which SDL would pick first) the software renderer, presented through
// the plain X11 image path, which costs far less there. Events other than the
// window's own requests go to the event handler (the input layer).
#include <functional>
#include <memory>
#include <string>

#include "platform/gfx/NullDrawContext.h"
#include "platform/sdl/SdlDrawContext.h"
#include "platform/gfx/Window.h"

struct SDL_Window;
union SDL_Event;

namespace stratum {

struct WindowSettings {
    std::string title = "Stratum";
    int width = 1280;
    int height = 720;
    bool fullscreen = false;
    bool vsync = true;
    bool resizable = true;
    bool hidden = false;
    bool software = false;     // skip the accelerated renderer
    bool accelerated = false;  // take the accelerated one even on a CPU rasterizer
};

class SdlWindow : public Window {
public:
    explicit SdlWindow(const WindowSettings& settings = {});
    ~SdlWindow() override;

    // False when SDL could not make the window or its renderer; it then behaves
    // as a window that draws nothing.
    bool ok() const { return window_ != nullptr && context_ != nullptr; }
    // What did not open, and SDL's reason; none and empty when ok().
    enum class Failure { none, window, renderer };
    Failure failure() const { return failure_; }
    const std::string& failure_reason() const { return failure_reason_; }

    int width() const override;
    int height() const override;
    void set_size(int width, int height) override;
    const std::string& title() const override { return title_; }
    void set_title(const std::string& title) override;
    bool is_fullscreen() const override { return fullscreen_; }
    void set_fullscreen(bool on) override;
    bool is_vsync() const override { return vsync_; }
    void set_vsync(bool on) override;
    void pump_events() override;
    DrawContext& draw_context() override;

    // Whether anything drawn can be seen: false while hidden or minimised.
    bool is_shown() const;
    // The display's refresh rate in frames a second, 0 when it does not say.
    int refresh_rate() const;
    // The renderer's name ("opengl", "software", ...) and why it was chosen.
    const std::string& renderer_name() const { return renderer_name_; }
    const std::string& renderer_reason() const { return renderer_reason_; }
    // Whether the system's OpenGL is a rasterizer on the CPU (probed once).
    static bool opengl_is_cpu_rasterizer();

    void set_event_handler(std::function<void(const SDL_Event&)> handler) { handler_ = std::move(handler); }
    SDL_Window* sdl_window() const { return window_; }

private:
    bool video_ready_ = false;
    Failure failure_ = Failure::none;
    std::string failure_reason_;
    SDL_Window* window_ = nullptr;
    std::unique_ptr<SdlDrawContext> context_;
    NullDrawContext fallback_;
    std::string title_;
    std::string renderer_name_, renderer_reason_;
    bool fullscreen_ = false;
    bool vsync_ = false;
    std::function<void(const SDL_Event&)> handler_;
};

}  // namespace stratum
