#pragma once
// A row of colours from dark to light; a material's shades are read off it.
#include <initializer_list>
#include <vector>

#include "platform/image/Image.h"

namespace stratum {

class ColorRamp {
public:
    ColorRamp() = default;
    ColorRamp(std::initializer_list<Rgba> stops) : stops_(stops) {}
    explicit ColorRamp(std::vector<Rgba> stops) : stops_(std::move(stops)) {}

    // t from 0 (darkest stop) to 1 (lightest), blended between stops.
    Rgba at(double t) const;
    bool empty() const { return stops_.empty(); }
    const std::vector<Rgba>& stops() const { return stops_; }
    // Every stop mapped through f.
    template <class F>
    ColorRamp mapped(F f) const {
        std::vector<Rgba> out;
        out.reserve(stops_.size());
        for (Rgba c : stops_) out.push_back(f(c));
        return ColorRamp(std::move(out));
    }

private:
    std::vector<Rgba> stops_;
};

}  // namespace stratum
