/*
 * Turns a filter kind, frequency and Q into the five normalised coefficients of a second-order
 * filter; gain_db matters only for the peak kind.
 */
#include "audiogen/Biquad.h"

#include <algorithm>
#include <cmath>

namespace stratum {

void Biquad::set(Kind kind, double freq, double q, double sample_rate, double gain_db) {
    // The frequency stays above zero and below half the sample rate: at 48000 the ceiling is
    // 21600. The floor on q below avoids a division by zero.
    const double f = std::clamp(freq, 10.0, sample_rate * 0.45);
    const double w = 2.0 * 3.14159265358979323846 * f / sample_rate;
    const double cw = std::cos(w);
    const double alpha = std::sin(w) / (2.0 * std::max(q, 0.05));
    double b0 = 1, b1 = 0, b2 = 0, a0 = 1, a1 = 0, a2 = 0;
    switch (kind) {
        case Kind::lowpass:
            b0 = (1 - cw) / 2, b1 = 1 - cw, b2 = (1 - cw) / 2;
            a0 = 1 + alpha, a1 = -2 * cw, a2 = 1 - alpha;
            break;
        case Kind::highpass:
            b0 = (1 + cw) / 2, b1 = -(1 + cw), b2 = (1 + cw) / 2;
            a0 = 1 + alpha, a1 = -2 * cw, a2 = 1 - alpha;
            break;
        case Kind::bandpass:  // unit gain at the centre
            b0 = alpha, b1 = 0, b2 = -alpha;
            a0 = 1 + alpha, a1 = -2 * cw, a2 = 1 - alpha;
            break;
        case Kind::peak: {
            // The centre gain is a squared, hence 40 and not 20: 20 dB gives a = 3.16 and a gain
            // of 10.
            const double a = std::pow(10.0, gain_db / 40.0);
            b0 = 1 + alpha * a, b1 = -2 * cw, b2 = 1 - alpha * a;
            a0 = 1 + alpha / a, a1 = -2 * cw, a2 = 1 - alpha / a;
            break;
        }
    }
    b0_ = b0 / a0, b1_ = b1 / a0, b2_ = b2 / a0, a1_ = a1 / a0, a2_ = a2 / a0;
}

}  // namespace stratum
