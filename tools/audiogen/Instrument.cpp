/*
 * Turns one note into a mono float signal that runs for the hold time plus the timbre's release.
 * The pitch becomes a frequency, the buffer is sized once, and a switch picks the synthesis loop
 * that fills it sample by sample. Steady sines come from Phasor, sustained sounds take their
 * loudness from held, and struck sounds multiply an amplitude by a fixed factor per sample. Some
 * timbres also draw from the caller's random generator, so the order in which notes are rendered
 * affects what later notes sound like.
 */
#include "audiogen/Instrument.h"

#include "audiogen/Biquad.h"
#include "audiogen/Synth.h"

#include <algorithm>
#include <cmath>

namespace stratum {

namespace {

constexpr double kTau = 6.283185307179586;

// Equal temperament around A4: 69 gives 440 Hz, and 57, twelve semitones lower, gives 220 Hz.
// Fractional notes work too.
double midi_hz(double midi) { return 440.0 * std::pow(2.0, (midi - 69.0) / 12.0); }

// Held-note envelope: rise, settle toward `sustain`, linear release after
// hold. The settling is a rational curve, cheaper than an exponential.
double held(double t, double hold, double attack, double release, double sustain = 1.0) {
    // Rises in a straight line to 1, then falls toward sustain. With sustain 0.85 the level is
    // 0.925 at 0.4 s past the attack, since 0.4 * 2.5 = 1 halves the remaining distance. An attack
    // of zero skips the division.
    double e = t < attack ? t / attack : sustain + (1.0 - sustain) / (1.0 + (t - attack) * 2.5);
    // Multiplying keeps the curve continuous at the moment of release, even when the key goes up
    // during the attack. The result reaches zero at hold + release.
    if (t > hold) e *= std::max(0.0, 1.0 - (t - hold) / release);
    return e;
}

// A sine and cosine that advance by rotation; renormalized now and then so
// the length stays 1 over minutes of samples.
class Phasor {
public:
    // The cosine and sine of w_ are taken from the member itself, so w_ has to stay declared
    // before cw_ and sw_.
    Phasor(double freq, int rate) : w_(kTau * freq / rate), cw_(std::cos(w_)), sw_(std::sin(w_)) {}
    double sin() const { return s_; }
    double cos() const { return c_; }
    double phase() const { return phase_; }
    // Applies the angle-sum formulas, which costs four multiplications instead of a library sine.
    // The new cosine waits in a local because the sine line still needs the old one.
    void step() {
        const double c = c_ * cw_ - s_ * sw_;
        s_ = s_ * cw_ + c_ * sw_;
        c_ = c;
        phase_ += w_;
        // One subtraction is enough as long as the frequency is below the sample rate, because w_
        // is then less than a full turn.
        if (phase_ > kTau) phase_ -= kTau;
        // Rounding slowly changes the length of the rotating vector, which would show up as a
        // drift in loudness. Every 1024 steps it is divided back to length 1.
        if ((++count_ & 1023) == 0) {
            const double len = std::sqrt(s_ * s_ + c_ * c_);
            s_ /= len, c_ /= len;
        }
    }

private:
    double w_, cw_, sw_;
    double s_ = 0.0, c_ = 1.0, phase_ = 0.0;
    unsigned count_ = 0;
};

}  // namespace

// The one source for tail lengths: render uses it both to size the buffer and to time the fade, so
// the two stay in agreement.
double Instrument::release_time(Timbre timbre) {
    switch (timbre) {
        case Timbre::soft_piano: return 0.6;
        case Timbre::bell: return 2.5;
        case Timbre::pluck: return 1.0;
        case Timbre::marimba: return 0.9;
        case Timbre::flute: return 0.2;
        case Timbre::choir: return 0.6;
        case Timbre::pad: return 1.6;
        case Timbre::strings: return 0.9;
        case Timbre::organ: return 0.25;
        case Timbre::bass: return 0.3;
    }
    // Reached only by a value that is none of the enumerators.
    return 0.5;
}

std::string_view Instrument::name(Timbre timbre) {
    switch (timbre) {
        case Timbre::soft_piano: return "soft_piano";
        case Timbre::bell: return "bell";
        case Timbre::pluck: return "pluck";
        case Timbre::marimba: return "marimba";
        case Timbre::flute: return "flute";
        case Timbre::choir: return "choir";
        case Timbre::pad: return "pad";
        case Timbre::strings: return "strings";
        case Timbre::organ: return "organ";
        case Timbre::bass: return "bass";
    }
    return "?";
}

std::vector<float> Instrument::render(Timbre timbre, double midi, double hold, double velocity, AudioRandom& rng) const {
    const double f = midi_hz(midi);
    const double rel = release_time(timbre);
    // The tail is part of the buffer, so a fade that ends at hold + rel ends where the buffer
    // does.
    const std::size_t n = static_cast<std::size_t>((hold + rel) * rate_);
    std::vector<float> out(n, 0.0f);
    const double dt = 1.0 / rate_;
    const double v = std::clamp(velocity, 0.0, 1.0);

    // Decays run as per-sample factors and sines as rotating phasors where
    // the phase is plain, which keeps a long track cheap to render.
    auto fall = [&](double tau) { return std::exp(-dt / tau); };
    switch (timbre) {
        case Timbre::soft_piano: {
            // Lower notes ring longer; a harder touch is a little brighter.
            const double tau = 1.4 * std::pow(220.0 / f, 0.35);
            Phasor p(f, rate_);
            // fall(tau) is the factor that brings a level down to 1/e after tau seconds. The
            // amplitude's tau is 1.4 s at 220 Hz and about 0.86 s at 880 Hz.
            const double k_amp = fall(tau), k_index = fall(0.35), k_second = fall(0.25);
            double amp = v, index = 0.6 + 0.9 * v, second = 0.18;
            for (std::size_t i = 0; i < n; ++i) {
                const double t = i * dt;
                const double sn = p.sin(), cs = p.cos();
                // The modulator runs at the note's own frequency, so the overtones stay harmonic.
                // The added 0.12 keeps a little colour after index has faded, and 2 * sn * cs is
                // the sine of the doubled angle, which saves a second phasor.
                const double s = std::sin(p.phase() + (index + 0.12) * sn) + second * 2.0 * sn * cs;
                // A 4 ms ramp from zero avoids a click at the onset.
                double e = amp * std::min(1.0, t / 0.004);
                if (t > hold) e *= std::max(0.0, 1.0 - (t - hold) / rel);
                out[i] = static_cast<float>(s * e);
                p.step();
                amp *= k_amp, index *= k_index, second *= k_second;
            }
            break;
        }
        case Timbre::bell: {
            // The modulator at 3.5 times the pitch puts sidebands between the harmonics, which
            // gives the metallic sound.
            Phasor p(f, rate_), mod(f * 3.5, rate_);
            const double k_amp = fall(1.3), k_index = fall(0.25);
            double amp = v * 0.8, index = 1.6;
            // The strike decays from the first sample whatever hold is; hold only decides how long
            // the buffer runs.
            for (std::size_t i = 0; i < n; ++i) {
                const double t = i * dt;
                const double s = std::sin(p.phase() + (index + 0.2) * mod.sin());
                out[i] = static_cast<float>(s * amp * std::min(1.0, t / 0.002));
                p.step(), mod.step();
                amp *= k_amp, index *= k_index;
            }
            break;
        }
        case Timbre::pluck: {
            Synth synth(rate_);
            synth.pluck(out, rng, 0, f, hold + rel, 0.2 + 0.25 * v, v * 1.4);
            // Brings the buffer back to exactly n samples, which the loop below indexes.
            out.resize(n);
            for (std::size_t i = 0; i < n; ++i) {
                const double t = i * dt;
                if (t > hold) out[i] *= static_cast<float>(std::max(0.0, 1.0 - (t - hold) / rel));
            }
            break;
        }
        case Timbre::marimba: {
            Phasor p1(f, rate_), p2(f * 3.93, rate_), p3(f * 10.7, rate_);
            // The upper partials die much sooner than the fundamental. After 70 ms the second is
            // down from 0.3 to about 0.11 of v and the third is nearly gone.
            const double k1 = fall(0.45), k2 = fall(0.07), k3 = fall(0.015);
            double a1 = v, a2 = 0.3 * v, a3 = 0.1 * v;
            for (std::size_t i = 0; i < n; ++i) {
                const double t = i * dt;
                out[i] = static_cast<float>((p1.sin() * a1 + p2.sin() * a2 + p3.sin() * a3) * std::min(1.0, t / 0.0015));
                p1.step(), p2.step(), p3.step();
                a1 *= k1, a2 *= k2, a3 *= k3;
            }
            break;
        }
        case Timbre::flute: {
            Biquad breath(Biquad::Kind::bandpass, f * 2.0, 3.0, rate_);
            double phase = 0.0;
            for (std::size_t i = 0; i < n; ++i) {
                const double t = i * dt;
                // The vibrato is absent for the first 0.25 s and reaches its full depth of 0.12
                // semitone at 0.65 s.
                const double vib = 0.12 * std::sin(kTau * 5.0 * t) * std::clamp((t - 0.25) / 0.4, 0.0, 1.0);
                // The frequency changes from sample to sample, so the phase is summed up rather
                // than computed from t, and a fixed-step Phasor would not do.
                phase += kTau * f * (1.0 + vib * 0.0578) * dt;  // 2^(x/12) ~ 1 + 0.0578 x for small x
                const double sn = std::sin(phase), cs = std::cos(phase);
                // The products work out as harmonics: 0.44 * sn * cs is 0.22 of the second, and 3
                // sn - 4 sn^3 is the third.
                const double s = sn * (1.0 + 0.44 * cs) + 0.06 * (3.0 * sn - 4.0 * sn * sn * sn) +
                                 breath.process(rng.bipolar()) * 0.35;
                out[i] = static_cast<float>(s * held(t, hold, 0.07, rel, 0.85) * v * 0.8);
            }
            break;
        }
        case Timbre::choir: {
            Synth synth(rate_);
            Synth::VoiceSpec s;
            // The voice's duration includes the release, to match the buffer length n.
            s.duration = hold + rel;
            s.f0_start = s.f0_peak = s.f0_end = f;
            s.vibrato_hz = 4.8, s.vibrato_depth = 0.15, s.breath = 0.12, s.jitter = 0.05;
            s.vowel_start = {{{350, 5, 1.0}, {800, 7, 0.45}, {2400, 9, 0.1}}};
            s.vowel_end = {{{420, 5, 1.0}, {850, 7, 0.45}, {2500, 9, 0.1}}};
            s.attack = 0.25, s.release = rel;
            s.amp = v * 0.6;
            synth.voice(out, rng, s);
            out.resize(n);
            break;
        }
        case Timbre::pad:
        case Timbre::strings: {
            const bool strings = timbre == Timbre::strings;
            const int voices = strings ? 4 : 3;
            const double spread = strings ? 0.0065 : 0.0045;
            double phases[4];
            // Phases here count cycles from 0 to 1, not radians. All four are drawn even though
            // the pad uses three, so both timbres take the same number of random values.
            for (double& p : phases) p = rng.uniform();
            const double cutoff = std::min(f * (strings ? 5.0 : 3.0), 3500.0);
            Biquad lp(Biquad::Kind::lowpass, cutoff, 0.7, rate_);
            Phasor lfo(rng.range(0.15, 0.35), rate_);
            Phasor vibrato(5.3, rate_);
            const double attack = strings ? 0.45 : 1.1;
            for (std::size_t i = 0; i < n; ++i) {
                const double t = i * dt;
                // Retuning every 64 samples spares most of the coefficient work, and set keeps the
                // filter's memory so the sweep stays smooth. A pad at 220 Hz has a cutoff of 660
                // Hz that moves between 495 and 825 Hz.
                if ((i & 63) == 0) lp.set(Biquad::Kind::lowpass, std::min(cutoff * (1.0 + 0.25 * lfo.sin()), 4000.0), 0.7, rate_);
                const double vib = strings ? 1.0 + 0.0046 * vibrato.sin() * std::min(1.0, t / 0.6) : 1.0;
                double s = 0;
                for (int k = 0; k < voices; ++k) {
                    // Detuning is symmetric around the pitch. Four string voices sit at -1.5,
                    // -0.5, 0.5 and 1.5 spreads, so the outer ones are about 1 percent off.
                    const double inc = f * (1.0 + spread * (k - (voices - 1) * 0.5)) * vib * dt;
                    double& ph = phases[k];
                    ph += inc;
                    if (ph >= 1.0) ph -= 1.0;
                    // A saw jumps once per cycle, and poly_blep smooths that jump to reduce
                    // aliasing. It takes the wrapped phase and this voice's own increment.
                    s += (2.0 * ph - 1.0) - Synth::poly_blep(ph, inc);
                }
                out[i] = static_cast<float>(lp.process(s / voices) * held(t, hold, attack, rel) * v * 0.7);
                lfo.step(), vibrato.step();
            }
            break;
        }
        case Timbre::organ: {
            Phasor p(f, rate_), trem(5.5, rate_);
            for (std::size_t i = 0; i < n; ++i) {
                const double t = i * dt;
                const double sn = p.sin(), cs = p.cos();
                // Double-angle and angle-sum formulas build harmonics two to four from a single
                // phasor, which also keeps them locked in phase.
                const double s2 = 2.0 * sn * cs, c2 = 1.0 - 2.0 * sn * sn;
                const double s3 = sn * c2 + cs * s2, s4 = 2.0 * s2 * c2;
                const double s = sn + 0.45 * s2 + 0.2 * s3 + 0.1 * s4;
                // The tremolo only lowers the level, moving between 0.92 and 1.
                const double tr = 1.0 - 0.08 * (0.5 + 0.5 * trem.sin());
                out[i] = static_cast<float>(s * tr * held(t, hold, 0.06, rel, 0.9) * v * 0.45);
                p.step(), trem.step();
            }
            break;
        }
        case Timbre::bass: {
            Phasor p(f, rate_);
            const double k_body = fall(0.6), k_second = fall(0.3);
            double body = 0.45, second = 0.25;
            for (std::size_t i = 0; i < n; ++i) {
                const double t = i * dt;
                const double sn = p.sin(), cs = p.cos();
                const double s = sn + second * 2.0 * sn * cs;
                // body starts at 0.45, so the level begins at 1 after the 10 ms ramp and settles
                // toward 0.55 while the key is held.
                double e = std::min(1.0, t / 0.01) * (0.55 + body);
                if (t > hold) e *= std::max(0.0, 1.0 - (t - hold) / rel);
                out[i] = static_cast<float>(s * e * v);
                p.step();
                body *= k_body, second *= k_second;
            }
            break;
        }
    }
    return out;
}

}  // namespace stratum
