#pragma once
// Whole-picture operations on RGBA8 images: scaling, cutting out and pasting.
#include "platform/image/Image.h"

namespace stratum {

// Scaled copy (filtered, alpha-aware). Empty when the source is empty or the
// new size is not positive.
Image resize_image(const Image& src, int w, int h);

// The part of src inside the rectangle, clipped to src; empty when nothing is left.
Image sub_image(const Image& src, int x, int y, int w, int h);

// Pastes src onto dst with its top-left corner at (x, y), clipped to dst.
// With blend the pixels are composited "source over"; without, copied as they are.
void blit_image(Image& dst, const Image& src, int x, int y, bool blend = false);

}  // namespace stratum
