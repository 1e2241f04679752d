#pragma once
// Second-order filter section (the usual cookbook forms), transposed direct
// form II, in double precision so slow sweeps stay stable.
namespace stratum {

class Biquad {
public:
    enum class Kind { lowpass, highpass, bandpass, peak };

    Biquad() = default;
    Biquad(Kind kind, double freq, double q, double sample_rate, double gain_db = 0.0) { set(kind, freq, q, sample_rate, gain_db); }

    // Keeps the filter's memory, so a sweep can retune it while it runs.
    // The frequency is held below Nyquist.
    void set(Kind kind, double freq, double q, double sample_rate, double gain_db = 0.0);
    void reset() { z1_ = z2_ = 0.0; }

    double process(double x) {
        const double y = b0_ * x + z1_;
        z1_ = b1_ * x - a1_ * y + z2_;
        z2_ = b2_ * x - a2_ * y;
        return y;
    }

private:
    double b0_ = 1.0, b1_ = 0.0, b2_ = 0.0, a1_ = 0.0, a2_ = 0.0;
    double z1_ = 0.0, z2_ = 0.0;
};

}  // namespace stratum
