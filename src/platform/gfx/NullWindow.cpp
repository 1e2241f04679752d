/*
 * Keeps window settings in memory and passes size changes on to its draw context and the resize
 * callbacks.
 */
#include "platform/gfx/NullWindow.h"

namespace stratum {

NullWindow::NullWindow(int width, int height, std::string title)
    : width_(width > 0 ? width : 1), height_(height > 0 ? height : 1), title_(std::move(title)),
      context_(width_, height_) {}

void NullWindow::set_size(int width, int height) {
    if (width <= 0 || height <= 0 || (width == width_ && height == height_)) return;
    width_ = width;
    height_ = height;
    // The context is updated first, so callbacks already see the new output size.
    context_.set_output_size(width, height);
    emit_resized(width, height);
}

}  // namespace stratum
