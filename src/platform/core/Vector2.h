#pragma once
// A 2D vector of reals: positions, scales and velocities in pixels
// (x to the right, y downwards, as on the screen).
#include <cmath>

namespace stratum {

struct Vector2 {
    double x = 0.0;
    double y = 0.0;

    constexpr Vector2() = default;
    constexpr Vector2(double x_, double y_) : x(x_), y(y_) {}

    constexpr Vector2 operator+(Vector2 o) const { return {x + o.x, y + o.y}; }
    constexpr Vector2 operator-(Vector2 o) const { return {x - o.x, y - o.y}; }
    constexpr Vector2 operator-() const { return {-x, -y}; }
    constexpr Vector2 operator*(double s) const { return {x * s, y * s}; }
    constexpr Vector2 operator/(double s) const { return {x / s, y / s}; }
    constexpr Vector2& operator+=(Vector2 o) { x += o.x; y += o.y; return *this; }
    constexpr Vector2& operator-=(Vector2 o) { x -= o.x; y -= o.y; return *this; }
    constexpr Vector2& operator*=(double s) { x *= s; y *= s; return *this; }
    constexpr bool operator==(const Vector2&) const = default;

    constexpr double dot(Vector2 o) const { return x * o.x + y * o.y; }
    double length() const { return std::hypot(x, y); }
    double distance_to(Vector2 o) const { return (*this - o).length(); }
    // The zero vector stays zero rather than becoming NaN.
    Vector2 normalized() const {
        const double l = length();
        return l > 0.0 ? Vector2{x / l, y / l} : Vector2{};
    }
};

constexpr Vector2 operator*(double s, Vector2 v) { return v * s; }

}  // namespace stratum
