#include "platform/sdl/SdlWindow.h"

#include <SDL.h>

namespace stratum {

SdlWindow::SdlWindow(const WindowSettings& s) : title_(s.title), fullscreen_(s.fullscreen), vsync_(s.vsync) {
    // On a phone the back key must arrive as a key, not end the activity.
    SDL_SetHint(SDL_HINT_ANDROID_TRAP_BACK_BUTTON, "1");
    auto fail = [this](Failure what) {
        failure_ = what;
        failure_reason_ = SDL_GetError();
    };
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        fail(Failure::window);
        return;
    }
    video_ready_ = true;
    // With no display SDL falls back to a driver that shows nothing; a window
    // there is only wanted when asked for by name (tests, SDL_VIDEODRIVER=dummy).
    const char* driver = SDL_GetCurrentVideoDriver();
    const char* asked = SDL_getenv("SDL_VIDEODRIVER");
    const std::string chosen = driver ? driver : "";
    if ((chosen == "offscreen" || chosen == "dummy") && !(asked && chosen == asked)) {
        failure_ = Failure::window;
        failure_reason_ = "no display found; SDL offers only its " + chosen + " driver, which shows nothing";
        return;
    }
    Uint32 flags = 0;
    if (s.resizable) flags |= SDL_WINDOW_RESIZABLE;
    if (s.hidden) flags |= SDL_WINDOW_HIDDEN;
    if (s.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    window_ = SDL_CreateWindow(title_.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, s.width > 0 ? s.width : 1280,
                               s.height > 0 ? s.height : 720, flags);
    if (!window_) {
        fail(Failure::window);
        return;
    }
    // SDL starts with text input on. It stays off until a text box takes the
    // focus (the widgets switch it), so an input method cannot swallow the
    // keys of play.
    SDL_StopTextInput();
    const Uint32 vsync_flag = s.vsync ? SDL_RENDERER_PRESENTVSYNC : 0;
    SDL_Renderer* renderer = nullptr;
    bool software = s.software;
    renderer_reason_ = software ? "asked for" : "a GPU";
    if (!software && !s.accelerated && opengl_is_cpu_rasterizer()) {
        software = true;
        renderer_reason_ = "OpenGL is a CPU rasterizer";
    }
    if (!software) renderer = SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE | vsync_flag);
    if (!renderer) {
        // The window's pixels go out as a plain X11 image, not through OpenGL.
        if (software) SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
        renderer = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE | SDL_RENDERER_TARGETTEXTURE | vsync_flag);
        if (!software) renderer_reason_ = "no accelerated renderer";
    }
    if (!renderer) {
        fail(Failure::renderer);
        return;
    }
    SDL_RendererInfo info{};
    if (SDL_GetRendererInfo(renderer, &info) == 0 && info.name) renderer_name_ = info.name;
    context_ = std::make_unique<SdlDrawContext>(renderer, true);
}

SdlWindow::~SdlWindow() {
    context_.reset();  // textures and renderer before the window
    if (window_) SDL_DestroyWindow(window_);
    if (video_ready_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

bool SdlWindow::opengl_is_cpu_rasterizer() {
    static const bool cpu = [] {
        // A hidden window of our own with an OpenGL context, asked its renderer's name.
        SDL_Window* probe = SDL_CreateWindow("", 0, 0, 16, 16, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
        if (!probe) return false;
        bool found = false;
        if (SDL_GLContext gl = SDL_GL_CreateContext(probe)) {
            using GetString = const unsigned char* (*)(unsigned int);
            const auto get = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
            constexpr unsigned int kRenderer = 0x1F01;  // GL_RENDERER
            const unsigned char* name = get ? get(kRenderer) : nullptr;
            if (name) {
                const std::string n(reinterpret_cast<const char*>(name));
                for (const char* cpu_name : {"llvmpipe", "softpipe", "Software Rasterizer", "SwiftShader", "lavapipe"})
                    found = found || n.find(cpu_name) != std::string::npos;
            }
            SDL_GL_DeleteContext(gl);
        }
        SDL_DestroyWindow(probe);
        return found;
    }();
    return cpu;
}

bool SdlWindow::is_shown() const {
    if (!window_) return false;
    const Uint32 flags = SDL_GetWindowFlags(window_);
    return (flags & (SDL_WINDOW_HIDDEN | SDL_WINDOW_MINIMIZED)) == 0;
}

int SdlWindow::refresh_rate() const {
    if (!window_) return 0;
    SDL_DisplayMode mode{};
    if (SDL_GetWindowDisplayMode(window_, &mode) != 0) return 0;
    return mode.refresh_rate > 0 ? mode.refresh_rate : 0;
}

int SdlWindow::width() const {
    int w = 0, h = 0;
    if (window_) SDL_GetWindowSize(window_, &w, &h);
    return w;
}

int SdlWindow::height() const {
    int w = 0, h = 0;
    if (window_) SDL_GetWindowSize(window_, &w, &h);
    return h;
}

void SdlWindow::set_size(int width, int height) {
    if (window_ && width > 0 && height > 0) SDL_SetWindowSize(window_, width, height);
}

void SdlWindow::set_title(const std::string& title) {
    title_ = title;
    if (window_) SDL_SetWindowTitle(window_, title_.c_str());
}

void SdlWindow::set_fullscreen(bool on) {
    if (window_ && SDL_SetWindowFullscreen(window_, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0) return;
    fullscreen_ = on;
}

void SdlWindow::set_vsync(bool on) {
    if (context_ && !context_->set_vsync(on)) return;
    vsync_ = on;
}

DrawContext& SdlWindow::draw_context() {
    if (context_) return *context_;
    return fallback_;
}

void SdlWindow::pump_events() {
    const Uint32 my_id = window_ ? SDL_GetWindowID(window_) : 0;
    // Closing the last window sends both a window close and a quit: one request.
    bool close_seen = false;
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        if (e.type == SDL_QUIT || (e.type == SDL_WINDOWEVENT && e.window.event == SDL_WINDOWEVENT_CLOSE &&
                                   e.window.windowID == my_id)) {
            if (!close_seen) request_close();
            close_seen = true;
            continue;
        }
        if ((e.type == SDL_KEYDOWN || e.type == SDL_KEYUP) && e.key.keysym.sym == SDLK_AC_BACK) {
            if (e.type == SDL_KEYDOWN && !e.key.repeat) request_back();
            continue;
        }
        if (e.type == SDL_WINDOWEVENT && e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED && e.window.windowID == my_id) {
            emit_resized(e.window.data1, e.window.data2);
            continue;
        }
        if (handler_) handler_(e);
    }
}

}  // namespace stratum
