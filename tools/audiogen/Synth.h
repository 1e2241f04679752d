#pragma once
// Building blocks of the sound effects, each adding its signal into a mono
// buffer that grows as needed. Times are in seconds, frequencies in hertz.
#include "audiogen/AudioRandom.h"
#include "audiogen/Biquad.h"

#include <array>
#include <vector>

namespace stratum {

class Synth {
public:
    explicit Synth(int sample_rate) : rate_(sample_rate) {}
    int rate() const { return rate_; }

    // A rise over `attack` then an exponential fall with time constant `decay`.
    static double attack_decay(double t, double attack, double decay);
    // Correction of a naive saw at its jump (t is the phase in [0, 1), dt the
    // phase step per sample), so a saw or pulse source does not alias.
    static double poly_blep(double t, double dt);

    // Noise through one filter whose frequency glides exponentially from f0
    // to f1 over the sound, shaped by attack_decay.
    struct NoiseSpec {
        double start = 0, duration = 0.2;
        Biquad::Kind kind = Biquad::Kind::bandpass;
        double f0 = 1000, f1 = 1000, q = 0.7;
        double attack = 0.002, decay = 0.05;
        double amp = 1.0;
        bool brown = false;  // integrate the noise first: darker, rumbling
    };
    void noise(std::vector<float>& out, AudioRandom& rng, const NoiseSpec& s) const;

    // Many tiny bursts of band-passed noise scattered over a span: the
    // grit of stone, gravel, snow, crunching food.
    struct GrainSpec {
        double start = 0, duration = 0.2;
        double density = 200;  // grains a second at the densest point
        double grain_min = 0.002, grain_max = 0.008;
        double f_min = 1500, f_max = 4000, q = 2.0;
        double amp = 0.5, amp_jitter = 0.6;
        double attack = 0.01, decay = 0.08;  // envelope of the density
    };
    void grains(std::vector<float>& out, AudioRandom& rng, const GrainSpec& s) const;

    // Damped sinusoids: the ring of wood, glass, metal.
    struct Mode {
        double freq, decay, amp;
    };
    void modes(std::vector<float>& out, AudioRandom& rng, double start, const std::vector<Mode>& modes) const;

    // A sine whose pitch drops exponentially: thuds and pops (f1 > f0 pops up).
    void sweep_tone(std::vector<float>& out, double start, double f0, double f1, double duration, double attack,
                    double decay, double amp) const;

    // A plucked string (a delay line with averaging feedback).
    void pluck(std::vector<float>& out, AudioRandom& rng, double start, double freq, double duration, double brightness,
               double amp) const;

    // A voiced sound: a band-limited pulse source with a pitch contour,
    // vibrato, jitter and breath, through three formant resonators that glide
    // from one vowel to another.
    struct Formant {
        double freq, q, gain;
    };
    struct VoiceSpec {
        double start = 0, duration = 0.5;
        double f0_start = 120, f0_peak = 130, f0_end = 100, peak_at = 0.3;  // peak_at: fraction of the duration
        double vibrato_hz = 0, vibrato_depth = 0;  // depth in semitones
        double tremolo_hz = 0, tremolo_depth = 0;  // amplitude flutter (bleating)
        double jitter = 0.0;     // random pitch wander, in semitones
        double breath = 0.05;    // noise in the source, 0..1
        double growl = 0.0;      // subharmonic roughness, 0..1
        std::array<Formant, 3> vowel_start{{{700, 6, 1.0}, {1200, 8, 0.5}, {2600, 10, 0.2}}};
        std::array<Formant, 3> vowel_end{{{700, 6, 1.0}, {1200, 8, 0.5}, {2600, 10, 0.2}}};
        double attack = 0.03, release = 0.08;
        double amp = 1.0;
    };
    void voice(std::vector<float>& out, AudioRandom& rng, const VoiceSpec& s) const;

private:
    std::size_t at(std::vector<float>& out, double start, double duration) const;
    int rate_;
};

}  // namespace stratum
