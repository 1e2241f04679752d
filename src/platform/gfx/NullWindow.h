#pragma once
// A window that is never shown: it keeps its settings and draws nothing.
#include <string>

#include "platform/gfx/NullDrawContext.h"
#include "platform/gfx/Window.h"

namespace stratum {

class NullWindow : public Window {
public:
    NullWindow(int width = 1280, int height = 720, std::string title = "Stratum");

    int width() const override { return width_; }
    int height() const override { return height_; }
    // Resizing to a new size is reported to the resize callbacks, as a real window does.
    void set_size(int width, int height) override;
    const std::string& title() const override { return title_; }
    void set_title(const std::string& title) override { title_ = title; }
    bool is_fullscreen() const override { return fullscreen_; }
    void set_fullscreen(bool on) override { fullscreen_ = on; }
    bool is_vsync() const override { return vsync_; }
    void set_vsync(bool on) override { vsync_ = on; }
    void pump_events() override {}
    DrawContext& draw_context() override { return context_; }

private:
    int width_;
    int height_;
    std::string title_;
    bool fullscreen_ = false;
    bool vsync_ = true;
    NullDrawContext context_;
};

}  // namespace stratum
