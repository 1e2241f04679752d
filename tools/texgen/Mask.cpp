/*
 * Turns geometric shapes and rows of text into set and clear cells, and combines such grids cell
 * by cell. The shape methods hand a test to apply, which writes only the cells that pass it, so
 * successive shapes add up and on = false carves holes. The combining methods go through the
 * range-checked get and set, so masks of different sizes can meet.
 */
#include "Mask.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace stratum {

template <class F>
Mask& Mask::apply(F inside, bool on) {
    for (int y = 0; y < h_; ++y)
        for (int x = 0; x < w_; ++x)
            if (inside(x + 0.5, y + 0.5)) bits_[idx(x, y)] = on ? 1 : 0;
    return *this;
}

Mask Mask::from_rows(std::initializer_list<std::string_view> rows) {
    int w = 0;
    for (auto r : rows) w = std::max(w, static_cast<int>(r.size()));
    Mask m(w, static_cast<int>(rows.size()));
    int y = 0;
    for (auto r : rows) {
        for (int x = 0; x < static_cast<int>(r.size()); ++x)
            if (r[x] != '.' && r[x] != ' ') m.set(x, y);
        ++y;
    }
    return m;
}

int Mask::count() const {
    return static_cast<int>(std::count(bits_.begin(), bits_.end(), static_cast<unsigned char>(1)));
}

// The far edges are left out, so adjoining rectangles share no cell: x = 0 with w = 2 covers the
// centres 0.5 and 1.5, and a neighbour at x = 2 begins with 2.5.
Mask& Mask::rect(double x, double y, double w, double h, bool on) {
    return apply([=](double px, double py) { return px >= x && px < x + w && py >= y && py < y + h; }, on);
}

Mask& Mask::ellipse(double cx, double cy, double rx, double ry, bool on) {
    if (rx <= 0 || ry <= 0) return *this;
    return apply(
        [=](double px, double py) {
            const double dx = (px - cx) / rx, dy = (py - cy) / ry;
            return dx * dx + dy * dy <= 1.0;
        },
        on);
}

Mask& Mask::capsule(Point a, Point b, double width, bool on) {
    const double r = width / 2, vx = b.x - a.x, vy = b.y - a.y, len2 = vx * vx + vy * vy;
    return apply(
        [=](double px, double py) {
            // t is the nearest place on the line from a to b. Clamping it to the two ends gives
            // the round caps; when a equals b it stays 0 and the stroke is a disc.
            double t = len2 > 0 ? ((px - a.x) * vx + (py - a.y) * vy) / len2 : 0;
            t = std::clamp(t, 0.0, 1.0);
            const double dx = px - (a.x + vx * t), dy = py - (a.y + vy * t);
            return dx * dx + dy * dy <= r * r;
        },
        on);
}

Mask& Mask::arc(Point c, double r0, double r1, double a0, double a1, bool on) {
    return apply(
        [=](double px, double py) {
            const double dx = px - c.x, dy = py - c.y, d = std::sqrt(dx * dx + dy * dy);
            if (d < r0 || d > r1) return false;
            // With the window [3, 4], a centre at angle -3 is turned to about 3.28 and counts as
            // inside.
            double a = std::atan2(dy, dx);
            // Bring the angle into the window's turn, so windows that cross -pi work.
            while (a < a0) a += 2 * std::numbers::pi;
            while (a > a0 + 2 * std::numbers::pi) a -= 2 * std::numbers::pi;
            return a <= a1;
        },
        on);
}

Mask& Mask::polygon(const std::vector<Point>& pts, bool on) {
    if (pts.size() < 3) return *this;
    return apply(
        [&](double px, double py) {
            bool in = false;
            for (std::size_t i = 0, j = pts.size() - 1; i < pts.size(); j = i++) {
                const Point& p = pts[i];
                const Point& q = pts[j];
                // The first test also rules out q.y == p.y, so the division never meets zero.
                if ((p.y > py) != (q.y > py) && px < (q.x - p.x) * (py - p.y) / (q.y - p.y) + p.x) in = !in;
            }
            return in;
        },
        on);
}

Mask& Mask::unite(const Mask& o) {
    for (int y = 0; y < h_; ++y)
        for (int x = 0; x < w_; ++x)
            if (o.get(x, y)) set(x, y);
    return *this;
}

Mask& Mask::subtract(const Mask& o) {
    for (int y = 0; y < h_; ++y)
        for (int x = 0; x < w_; ++x)
            if (o.get(x, y)) set(x, y, false);
    return *this;
}

// Cells beyond o read as clear, so a smaller o also clears this mask outside its own area.
Mask& Mask::intersect(const Mask& o) {
    for (int y = 0; y < h_; ++y)
        for (int x = 0; x < w_; ++x)
            if (!o.get(x, y)) set(x, y, false);
    return *this;
}

Mask Mask::border() const {
    Mask out(w_, h_);
    for (int y = 0; y < h_; ++y)
        for (int x = 0; x < w_; ++x)
            if (!get(x, y) && (get(x - 1, y) || get(x + 1, y) || get(x, y - 1) || get(x, y + 1))) out.set(x, y);
    return out;
}

}  // namespace stratum
