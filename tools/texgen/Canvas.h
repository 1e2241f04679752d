#pragma once
// A picture being painted. With wrap on, coordinates outside the picture wrap
// around, so a tile's features cross its edges and it repeats without a seam.
#include "Mask.h"
#include "platform/image/Image.h"

namespace stratum {

class Canvas {
public:
    Canvas(int w, int h, Rgba fill = {}, bool wrap = false) : img_(w, h, fill), wrap_(wrap) {}
    explicit Canvas(Image img, bool wrap = false) : img_(std::move(img)), wrap_(wrap) {}

    int width() const { return img_.width; }
    int height() const { return img_.height; }
    const Image& image() const { return img_; }
    Image take() { return std::move(img_); }

    Rgba get(int x, int y) const;
    void set(int x, int y, Rgba c);
    // Source over what is there.
    void blend(int x, int y, Rgba c);

    void fill(Rgba c);
    void rect(int x, int y, int w, int h, Rgba c, bool blended = false);
    void line(int x0, int y0, int x1, int y1, Rgba c, bool blended = false);
    // Every set cell of the mask, shifted by (ox, oy).
    void paint(const Mask& m, Rgba c, int ox = 0, int oy = 0, bool blended = false);
    // A mask drawn at `factor` times this canvas's size, reduced to coverage:
    // each pixel gets c with its alpha scaled by the share of covered cells.
    void paint_coverage(const Mask& fine, int factor, Rgba c);
    // Another picture at (x, y), each source pixel blown up to k × k.
    void draw(const Image& src, int x, int y, int k = 1, bool blended = true);

private:
    bool locate(int& x, int& y) const;

    Image img_;
    bool wrap_ = false;
};

}  // namespace stratum
