#pragma once
// A grid of set and clear cells: the outline of a shape before it is painted.
// Shapes are tested at pixel centres (x + 0.5, y + 0.5); a mask made at a
// multiple of the final size gives smooth edges (Canvas::paint_coverage).
#include <initializer_list>
#include <string_view>
#include <utility>
#include <vector>

namespace stratum {

struct Point {
    double x = 0, y = 0;
};

class Mask {
public:
    Mask() = default;
    Mask(int w, int h) : w_(w > 0 ? w : 0), h_(h > 0 ? h : 0), bits_(static_cast<std::size_t>(w_) * h_, 0) {}
    // Rows of text: any character but '.' and ' ' sets its cell.
    static Mask from_rows(std::initializer_list<std::string_view> rows);

    int width() const { return w_; }
    int height() const { return h_; }
    bool get(int x, int y) const { return x >= 0 && y >= 0 && x < w_ && y < h_ && bits_[idx(x, y)] != 0; }
    void set(int x, int y, bool on = true) {
        if (x >= 0 && y >= 0 && x < w_ && y < h_) bits_[idx(x, y)] = on ? 1 : 0;
    }
    int count() const;

    // Each shape sets (or with on = false clears) the cells whose centre it covers.
    Mask& rect(double x, double y, double w, double h, bool on = true);
    Mask& ellipse(double cx, double cy, double rx, double ry, bool on = true);
    Mask& disc(double cx, double cy, double r, bool on = true) { return ellipse(cx, cy, r, r, on); }
    // A stroke of the given width with round ends.
    Mask& capsule(Point a, Point b, double width, bool on = true);
    // Ring between radii r0 and r1 around c, limited to angles [a0, a1] (radians,
    // 0 along +x, growing towards +y, i.e. clockwise on screen).
    Mask& arc(Point c, double r0, double r1, double a0, double a1, bool on = true);
    Mask& polygon(std::initializer_list<Point> pts, bool on = true) { return polygon(std::vector<Point>(pts), on); }
    Mask& polygon(const std::vector<Point>& pts, bool on = true);

    Mask& unite(const Mask& other);
    Mask& subtract(const Mask& other);
    Mask& intersect(const Mask& other);
    // Cells of this mask that `other` leaves clear.
    Mask minus(const Mask& other) const { return Mask(*this).subtract(other); }
    // Cells next to the shape (4-neighbours) that the shape leaves clear.
    Mask border() const;

private:
    std::size_t idx(int x, int y) const { return static_cast<std::size_t>(y) * w_ + x; }
    template <class F>
    Mask& apply(F inside, bool on);

    int w_ = 0, h_ = 0;
    std::vector<unsigned char> bits_;
};

}  // namespace stratum
