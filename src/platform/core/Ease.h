#pragma once
// Easing curves for tweens: each maps the share of a tween's time gone by
// (0 to 1) to the share of the way its value has gone (0 at 0, 1 at 1;
// back_out passes 1 on the way).
namespace stratum {

enum class Ease {
    linear,
    quad_in,
    quad_out,
    quad_in_out,
    cubic_in,
    cubic_out,
    cubic_in_out,
    sine_in,
    sine_out,
    sine_in_out,
    back_out,
};

// t is held between 0 and 1 first.
double ease(Ease curve, double t);

}  // namespace stratum
