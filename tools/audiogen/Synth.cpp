/*
 * Mixes noise, grains, damped sinusoids, sweeps, plucks and voices into one mono buffer. Each
 * generator reserves its span through at(), which grows the buffer and gives the first index, then
 * adds samples with +=, so overlapping sounds sum. Nothing is clipped or normalized here, so a sum
 * may pass 1. The random ones draw from the caller's AudioRandom, so the order of calls and the
 * number of draws inside each shape the result: adding a draw changes what later calls get from
 * the same generator.
 */
#include "audiogen/Synth.h"

#include <algorithm>
#include <cmath>

namespace stratum {

namespace {

constexpr double kTau = 6.283185307179586;

// Cubic ease with zero slope at both ends; the clamp lets callers pass ratios outside 0..1. For
// example, 0.25 gives 0.0625 * 2.5 = 0.15625.
double smooth(double x) {
    x = std::clamp(x, 0.0, 1.0);
    return x * x * (3.0 - 2.0 * x);
}

}  // namespace

// Only phases within one step of the wrap get a correction. With dt = 0.01, phase 0.005 scales to
// 0.5 and returns -0.25, and phase 0.995 scales to -0.5 and returns 0.25. voice() subtracts this,
// which pulls both sides of the jump towards the middle.
double Synth::poly_blep(double t, double dt) {
    if (t < dt) {
        t /= dt;
        return t + t - t * t - 1.0;
    }
    if (t > 1.0 - dt) {
        t = (t - 1.0) / dt;
        return t * t + t + t + 1.0;
    }
    return 0.0;
}

// Peaks at 1 when t equals attack, with no sustain. A zero attack skips the rise and its division,
// and the floor on decay keeps the exponent finite.
double Synth::attack_decay(double t, double attack, double decay) {
    if (t < 0) return 0.0;
    if (t < attack) return smooth(t / attack);
    return std::exp(-(t - attack) / std::max(decay, 1e-4));
}

// Negative starts move to 0. The length is truncated apart from the start, just as the callers
// compute their own sample count, so first + n stays inside the buffer.
std::size_t Synth::at(std::vector<float>& out, double start, double duration) const {
    const std::size_t first = static_cast<std::size_t>(std::max(start, 0.0) * rate_);
    const std::size_t end = first + static_cast<std::size_t>(std::max(duration, 0.0) * rate_);
    if (out.size() < end) out.resize(end, 0.0f);
    return first;
}

void Synth::noise(std::vector<float>& out, AudioRandom& rng, const NoiseSpec& s) const {
    const std::size_t first = at(out, s.start, s.duration);
    const std::size_t n = static_cast<std::size_t>(s.duration * rate_);
    Biquad f(s.kind, s.f0, s.q, rate_);
    double brown = 0.0;
    for (std::size_t i = 0; i < n; ++i) {
        const double t = static_cast<double>(i) / rate_;
        // The cutoff is recomputed once per 16 samples to spare a pow and a filter update on each
        // one. The glide is even in octaves: from 1000 to 4000 Hz it passes 2000 halfway, so both
        // ends must be above zero.
        if ((i & 15) == 0) {
            const double k = s.duration > 0 ? t / s.duration : 0.0;
            f.set(s.kind, s.f0 * std::pow(s.f1 / s.f0, k), s.q, rate_);
        }
        double x = rng.bipolar();
        // A leaky sum: the 0.985 factor stops it drifting without bound. Input within -1..1 keeps
        // it within 0.12 / 0.015 = 8.
        if (s.brown) {
            brown = brown * 0.985 + x * 0.12;
            x = brown;
        }
        // A short fade at the cut end keeps the tail free of clicks.
        const double tail = std::min(1.0, static_cast<double>(n - i) / (0.004 * rate_));
        out[first + i] += static_cast<float>(f.process(x) * attack_decay(t, s.attack, s.decay) * tail * s.amp);
    }
}

void Synth::grains(std::vector<float>& out, AudioRandom& rng, const GrainSpec& s) const {
    // A grain may begin near the end of the span and run past it, hence the extra room for the
    // longest grain.
    at(out, s.start, s.duration + s.grain_max + 0.01);
    // Walk the span in small steps; the expected count per step follows the
    // density envelope.
    const double step = 0.001;
    for (double t = 0; t < s.duration; t += step) {
        // At density 200 and full envelope this is 200 * 0.001 = 0.2 per step. A step starts at
        // most one grain, so densities above 1000 a second have no further effect.
        const double expect = s.density * step * attack_decay(t, s.attack, s.decay);
        if (!rng.chance(expect)) continue;
        const double len = rng.range(s.grain_min, s.grain_max);
        // Spreads grains evenly over octaves rather than hertz: a draw of 0.5 between 1500 and
        // 4000 gives about 2449 Hz.
        const double freq = s.f_min * std::pow(s.f_max / s.f_min, rng.uniform());
        const double amp = s.amp * (1.0 - s.amp_jitter * rng.uniform());
        Biquad f(Biquad::Kind::bandpass, freq, s.q, rate_);
        const std::size_t first = static_cast<std::size_t>((s.start + t + rng.uniform() * step) * rate_);
        const std::size_t n = static_cast<std::size_t>(len * rate_);
        if (out.size() < first + n) out.resize(first + n, 0.0f);
        for (std::size_t i = 0; i < n; ++i) {
            const double g = static_cast<double>(i) / static_cast<double>(n);
            const double e = std::exp(-g * 5.0) * std::min(1.0, g * 12.0);
            out[first + i] += static_cast<float>(f.process(rng.bipolar()) * e * amp * 3.0);
        }
    }
}

void Synth::modes(std::vector<float>& out, AudioRandom& rng, double start, const std::vector<Mode>& list) const {
    double longest = 0;
    // After seven time constants a mode is down to e^-7, about 0.0009 of its amplitude, so it can
    // stop there without a fade.
    for (const Mode& m : list) longest = std::max(longest, m.decay * 7.0);
    const std::size_t first = at(out, start, longest);
    for (const Mode& m : list) {
        const std::size_t n = static_cast<std::size_t>(m.decay * 7.0 * rate_);
        const double phase = rng.uniform() * kTau;
        const double w = kTau * m.freq / rate_;
        // Rotating phasor: cheap and exact enough for a few thousand samples.
        double c = std::cos(phase), si = std::sin(phase);
        const double cw = std::cos(w), sw = std::sin(w);
        const double fall = std::exp(-1.0 / (m.decay * rate_));
        double env = m.amp;
        // The random phase can start a sine away from zero; this 0.8 ms ramp (36 samples at 44100
        // Hz) hides the jump.
        const std::size_t rise = static_cast<std::size_t>(0.0008 * rate_) + 1;
        for (std::size_t i = 0; i < n; ++i) {
            const double soft = i < rise ? static_cast<double>(i) / rise : 1.0;
            out[first + i] += static_cast<float>(si * env * soft);
            // Both new values need the old cosine, so it is replaced only after the sine is
            // updated.
            const double nc = c * cw - si * sw;
            si = si * cw + c * sw;
            c = nc;
            env *= fall;
        }
    }
}

void Synth::sweep_tone(std::vector<float>& out, double start, double f0, double f1, double duration, double attack,
                       double decay, double amp) const {
    const std::size_t first = at(out, start, duration);
    const std::size_t n = static_cast<std::size_t>(duration * rate_);
    double phase = 0.0;
    for (std::size_t i = 0; i < n; ++i) {
        const double t = static_cast<double>(i) / rate_;
        // The time constant is a quarter of the duration, so about 1.8% of the gap is left at the
        // end: 200 to 100 Hz finishes near 101.8. Phase is accumulated because the frequency
        // changes from sample to sample.
        const double f = f1 + (f0 - f1) * std::exp(-t / (duration * 0.25));
        phase += kTau * f / rate_;
        const double tail = std::min(1.0, static_cast<double>(n - i) / (0.004 * rate_));
        out[first + i] += static_cast<float>(std::sin(phase) * attack_decay(t, attack, decay) * tail * amp);
    }
}

void Synth::pluck(std::vector<float>& out, AudioRandom& rng, double start, double freq, double duration,
                  double brightness, double amp) const {
    const std::size_t first = at(out, start, duration);
    const std::size_t n = static_cast<std::size_t>(duration * rate_);
    // The delay length sets the pitch and is a whole number of samples: 440 Hz at 44100 gives 100,
    // so about 441 Hz. At least two are needed for the averaging to have a distinct neighbour.
    const std::size_t len = std::max<std::size_t>(2, static_cast<std::size_t>(rate_ / freq));
    std::vector<double> line(len);
    double prev = 0.0;
    for (double& v : line) {  // a softened noise burst as the pluck
        const double x = rng.bipolar();
        prev = prev + (x - prev) * (0.3 + 0.7 * brightness);
        v = prev;
    }
    // Brightness 0 averages neighbours equally, which dulls the string quickly; 1 keeps 99% of the
    // sample and rings brighter. The 0.996 below makes even the lowest partials die away.
    const double keep = 0.5 + 0.49 * brightness;
    std::size_t pos = 0;
    for (std::size_t i = 0; i < n; ++i) {
        const std::size_t next = (pos + 1) % len;
        const double y = line[pos];
        line[pos] = (y * keep + line[next] * (1.0 - keep)) * 0.996;
        pos = next;
        const double tail = std::min(1.0, static_cast<double>(n - i) / (0.01 * rate_));
        out[first + i] += static_cast<float>(y * tail * amp);
    }
}

void Synth::voice(std::vector<float>& out, AudioRandom& rng, const VoiceSpec& s) const {
    const std::size_t first = at(out, s.start, s.duration);
    const std::size_t n = static_cast<std::size_t>(s.duration * rate_);
    std::array<Biquad, 3> filters;
    double phase = 0.0, tilt = 0.0;
    double wander = 0.0, wander_target = 0.0;
    int period = 0;
    double period_gain = 1.0;
    const double dt_s = 1.0 / rate_;
    for (std::size_t i = 0; i < n; ++i) {
        const double t = static_cast<double>(i) * dt_s;
        const double k = s.duration > 0 ? t / s.duration : 0.0;
        if ((i & 31) == 0) {
            const double m = smooth(k);
            for (int j = 0; j < 3; ++j) {
                const Formant& a = s.vowel_start[static_cast<std::size_t>(j)];
                const Formant& b = s.vowel_end[static_cast<std::size_t>(j)];
                filters[static_cast<std::size_t>(j)].set(Biquad::Kind::bandpass, a.freq * std::pow(b.freq / a.freq, m),
                                                         a.q + (b.q - a.q) * m, rate_);
            }
        }
        // A new random pitch offset is picked about 100 times a second, and the wander closes 0.2%
        // of the gap per sample, so pitch drifts instead of stepping.
        if (i % static_cast<std::size_t>(std::max(1, rate_ / 100)) == 0) wander_target = rng.bipolar() * s.jitter;
        wander += (wander_target - wander) * 0.002;
        // Pitch contour in semitone space: up to the peak, then down.
        double f;
        // Both branches meet at f0_peak, so the contour has no jump. A peak_at of 0 starts at the
        // peak, and the 1e-6 floor below covers a peak_at of 1.
        if (k < s.peak_at && s.peak_at > 0)
            f = s.f0_start * std::pow(s.f0_peak / s.f0_start, smooth(k / s.peak_at));
        else
            f = s.f0_peak * std::pow(s.f0_end / s.f0_peak, smooth((k - s.peak_at) / std::max(1e-6, 1.0 - s.peak_at)));
        const double vib = s.vibrato_depth * std::sin(kTau * s.vibrato_hz * t) * std::min(1.0, t / 0.15);
        f *= std::pow(2.0, (vib + wander) / 12.0);
        const double dt = f * dt_s;
        phase += dt;
        if (phase >= 1.0) {
            phase -= 1.0;
            ++period;
            // Every other period quieter: a subharmonic growl; plus shimmer.
            period_gain = 1.0 - s.growl * ((period & 1) ? 0.55 : 0.0) - s.growl * 0.3 * rng.uniform();
        }
        const double saw = (2.0 * phase - 1.0) - poly_blep(phase, dt);
        // A one-pole low-pass softens the saw's upper harmonics before the formants; breath noise
        // is mixed in after it and stays bright.
        tilt += (saw - tilt) * 0.35;
        double src = tilt * period_gain * (1.0 - s.breath) + rng.bipolar() * s.breath * 0.8;
        double y = 0.0;
        for (int j = 0; j < 3; ++j) {
            const double g0 = s.vowel_start[static_cast<std::size_t>(j)].gain;
            const double g1 = s.vowel_end[static_cast<std::size_t>(j)].gain;
            y += filters[static_cast<std::size_t>(j)].process(src) * (g0 + (g1 - g0) * k);
        }
        // Attack, release and tremolo are multiplied first and smoothed together at the end, so
        // the tremolo dips are eased as well.
        double env = std::min(1.0, t / std::max(s.attack, 1e-4));
        env *= std::min(1.0, (s.duration - t) / std::max(s.release, 1e-4));
        env *= 1.0 - s.tremolo_depth * 0.5 * (1.0 - std::cos(kTau * s.tremolo_hz * t));
        out[first + i] += static_cast<float>(y * smooth(env) * s.amp * 2.5);
    }
}

}  // namespace stratum
