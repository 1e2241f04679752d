#pragma once
// The game's window: size, title, full screen and vertical sync switches, and
// the requests that come from outside (close, the phone's back key, resizing).
// SdlWindow is the real one; NullWindow stands in on the dedicated server and in tests.
#include <functional>
#include <string>
#include <vector>

namespace stratum {

class DrawContext;

class Window {
public:
    using Callback = std::function<void()>;
    using ResizeCallback = std::function<void(int width, int height)>;

    Window();
    virtual ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    virtual int width() const = 0;
    virtual int height() const = 0;
    virtual void set_size(int width, int height) = 0;
    virtual const std::string& title() const = 0;
    virtual void set_title(const std::string& title) = 0;
    virtual bool is_fullscreen() const = 0;
    virtual void set_fullscreen(bool on) = 0;
    virtual bool is_vsync() const = 0;
    virtual void set_vsync(bool on) = 0;

    // Reads what the system has sent since the last call and raises the requests.
    virtual void pump_events() = 0;
    virtual DrawContext& draw_context() = 0;

    // The requests, delivered from pump_events (or from the request_* calls).
    // connect_* returns an id for disconnect.
    int connect_close_request(Callback cb);
    int connect_back_request(Callback cb);
    int connect_resized(ResizeCallback cb);
    void disconnect(int id);

    // A close request ends the run unless turned off (the game saves first and
    // then calls quit itself). The back request ends it too, except on a phone.
    void set_quit_on_close_request(bool on) { quit_on_close_ = on; }
    void set_quit_on_back_request(bool on) { quit_on_back_ = on; }

    // Raise a request as if it came from the system (a signal to the server, tests).
    void request_close();
    void request_back();

    void quit() { quitting_ = true; }
    bool is_quitting() const { return quitting_; }

protected:
    void emit_resized(int width, int height);

private:
    struct Slot {
        int id;
        Callback plain;
        ResizeCallback sized;
    };
    template <class F>
    static void emit(std::vector<Slot>& slots, const F& call);

    std::vector<Slot> close_slots_, back_slots_, resize_slots_;
    int next_id_ = 1;
    bool quit_on_close_ = true;
    bool quit_on_back_ = true;
    bool quitting_ = false;
};

}  // namespace stratum
