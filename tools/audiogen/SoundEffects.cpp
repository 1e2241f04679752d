/*
 * Synthesizes short mono sound effects from code, looked up by a key such as "dig/stone". The
 * table maps a key to a function that layers noise, grains, tones, ringing modes and voices into a
 * Take, plus a target peak and an optional low-pass. Rendering seeds the Take from the key and
 * variant, runs the function, then filters, normalizes, trims and fades the result. Because
 * normalizing comes last among the level changes, gains inside a recipe set the balance between
 * its layers, not the final loudness.
 */
#include "audiogen/SoundEffects.h"

#include "audiogen/AudioRandom.h"
#include "audiogen/Synth.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>

namespace stratum {

namespace {

using Kind = Biquad::Kind;
using Formant = Synth::Formant;
using Vowel = std::array<Formant, 3>;

// A few vowel colours for the voices (centre, sharpness, weight).
constexpr Vowel kVowelU{{{320, 6, 1.0}, {800, 8, 0.35}, {2300, 10, 0.1}}};
constexpr Vowel kVowelO{{{480, 6, 1.0}, {850, 8, 0.5}, {2500, 10, 0.15}}};
constexpr Vowel kVowelA{{{720, 5, 1.0}, {1150, 7, 0.6}, {2600, 10, 0.2}}};
constexpr Vowel kVowelE{{{600, 5, 1.0}, {1750, 8, 0.55}, {2600, 10, 0.25}}};
constexpr Vowel kVowelI{{{330, 6, 1.0}, {2100, 9, 0.5}, {2900, 10, 0.3}}};
constexpr Vowel kVowelUh{{{580, 5, 1.0}, {1050, 7, 0.5}, {2400, 10, 0.15}}};

// Moves the centre frequencies and leaves sharpness and weight alone. A factor below 1 suggests a
// larger throat: kVowelO by 0.85 goes from 480, 850 and 2500 Hz to 408, 722.5 and 2125 Hz.
Vowel shifted(const Vowel& v, double factor) {
    Vowel out = v;
    for (auto& f : out) f.freq *= factor;
    return out;
}

// The working state of one rendering. The layers of a recipe share this one random stream, so
// adding, removing or reordering a draw changes the values that later draws in the same take
// receive.
struct Take {
    Synth synth{SoundEffects::kSampleRate};
    AudioRandom rng;
    std::vector<float> out;
    int variant;
    explicit Take(std::uint64_t seed, int v) : rng(seed), variant(v) {}
    // A factor near 1 for this take: spreads the variants of one key.
    double vary(double spread) { return 1.0 + rng.bipolar() * spread; }
};

// ---------------------------------------------------------------------------
// Materials: digging is the full blow, a step the same material touched
// lightly. `force` runs from about 0.5 (a step) to 1 (digging).

void material_stone(Take& k, double force) {
    // Drawn once and reused, so the layers shift in pitch together and still sound like one
    // object.
    const double p = k.vary(0.15);
    k.synth.noise(k.out, k.rng, {0, 0.12 + 0.1 * force, Kind::bandpass, 1900 * p, 900 * p, 0.9, 0.001, 0.025 + 0.03 * force, 0.8});
    k.synth.grains(k.out, k.rng, {0.0, 0.08 + 0.12 * force, 700 + 600 * force, 0.0015, 0.006, 1400 * p, 5200 * p, 3.0, 0.6, 0.6, 0.003, 0.05 + 0.05 * force});
    // The low thump depends on force twice, in level and in length: 0.35 and 0.04 for digging,
    // about 0.19 and 0.027 for a step at 0.55. A step therefore loses body as well as getting
    // shorter.
    k.synth.sweep_tone(k.out, 0, 170 * p, 70, 0.12, 0.001, 0.03 * force + 0.01, 0.35 * force);
}

void material_gravel(Take& k, double force) {
    const double p = k.vary(0.15);
    k.synth.noise(k.out, k.rng, {0, 0.15 + 0.15 * force, Kind::bandpass, 1300 * p, 650 * p, 0.7, 0.004, 0.04 + 0.06 * force, 0.5});
    // Force raises both the span and the density of the grains: digging asks for 3000 over 0.32 s,
    // a step at 0.55 for 2280 over 0.23 s.
    k.synth.grains(k.out, k.rng, {0.0, 0.12 + 0.2 * force, 1400 + 1600 * force, 0.001, 0.005, 1100 * p, 6500 * p, 2.5, 0.55, 0.8, 0.006, 0.06 + 0.08 * force});
    k.synth.sweep_tone(k.out, 0, 120 * p, 60, 0.1, 0.002, 0.03, 0.2 * force);
}

void material_sand(Take& k, double force) {
    const double p = k.vary(0.12);
    k.synth.noise(k.out, k.rng, {0, 0.16 + 0.18 * force, Kind::bandpass, 3200 * p, 1900 * p, 0.5, 0.015, 0.05 + 0.07 * force, 0.9});
    k.synth.grains(k.out, k.rng, {0.0, 0.14 + 0.16 * force, 2500 + 1500 * force, 0.0008, 0.003, 3000 * p, 9000, 1.5, 0.18, 0.7, 0.01, 0.06 + 0.06 * force});
    k.synth.noise(k.out, k.rng, {0, 0.1, Kind::lowpass, 500, 300, 0.7, 0.004, 0.03, 0.25 * force, true});
}

void material_grass(Take& k, double force) {
    // The 0.8 test below separates digging at force 1 from a step at 0.55, giving digging two more
    // tufts.
    const double p = k.vary(0.15);
    // Tufts of rustle, each a short bright breath of noise.
    const int tufts = 2 + k.rng.below(2) + (force > 0.8 ? 2 : 0);
    double t = 0;
    for (int i = 0; i < tufts; ++i) {
        const double len = k.rng.range(0.04, 0.08);
        // The draws sit inside braces, which C++ evaluates from left to right, so their order in
        // the stream is fixed.
        k.synth.noise(k.out, k.rng, {t, len + 0.03, Kind::bandpass, k.rng.range(2800, 5500) * p, k.rng.range(2000, 4000) * p, 1.2, 0.008, len * 0.4, k.rng.range(0.5, 1.0)});
        // The next tuft starts before this one has ended. With len 0.06 the noise lasts 0.09 s and
        // the next begins 0.03 to 0.054 s after it.
        t += len * k.rng.range(0.5, 0.9);
    }
    // This layer needs the final t, which tells how far the tufts reach, so it has to come after
    // the loop.
    k.synth.grains(k.out, k.rng, {0.0, t + 0.04, 500 + 600 * force, 0.002, 0.008, 1800 * p, 7000, 1.2, 0.35, 0.7, 0.01, t * 0.6 + 0.02});
    k.synth.noise(k.out, k.rng, {0, 0.09, Kind::lowpass, 400, 250, 0.7, 0.003, 0.025, 0.35 * force, true});
}

void material_snow(Take& k, double force) {
    const double p = k.vary(0.12);
    // Packed snow squeaks: narrow, fairly low grains in a dense run.
    k.synth.grains(k.out, k.rng, {0.0, 0.14 + 0.16 * force, 1800 + 1600 * force, 0.002, 0.007, 700 * p, 2600 * p, 5.0, 0.5, 0.6, 0.012, 0.06 + 0.07 * force});
    k.synth.noise(k.out, k.rng, {0, 0.15 + 0.12 * force, Kind::lowpass, 1500 * p, 700, 0.7, 0.01, 0.05 + 0.05 * force, 0.9, true});
}

void material_wood(Take& k, double force) {
    const double base = k.rng.range(190, 300);
    // The ratios are deliberately not whole numbers, as whole ones would sound like a musical
    // note. A base of 200 Hz gives 200, 462, 786 and 1140 Hz, with the higher modes shorter and
    // weaker.
    std::vector<Synth::Mode> m = {{base, 0.05, 0.9}, {base * 2.31, 0.03, 0.5}, {base * 3.93, 0.018, 0.35}, {base * 5.7, 0.012, 0.2}};
    // Force scales the ringing modes but not the tap of noise below, so after normalizing a step
    // has more tap and less ring than digging.
    for (auto& x : m) x.amp *= force;
    k.synth.modes(k.out, k.rng, 0, m);
    k.synth.noise(k.out, k.rng, {0, 0.05, Kind::bandpass, 1100 * k.vary(0.2), 700, 1.0, 0.0005, 0.012, 0.6});
    k.synth.grains(k.out, k.rng, {0.004, 0.06 + 0.06 * force, 250 + 400 * force, 0.002, 0.006, 900, 3200, 2.0, 0.3, 0.6, 0.004, 0.03});
}

void material_cloth(Take& k, double force) {
    const double p = k.vary(0.15);
    k.synth.noise(k.out, k.rng, {0, 0.14 + 0.12 * force, Kind::lowpass, 750 * p, 380 * p, 0.7, 0.015, 0.04 + 0.04 * force, 1.6, true});
    // A faint airy layer, 0.08 against 1.6 for the dull one; its level does not follow force.
    k.synth.noise(k.out, k.rng, {0, 0.12 + 0.06 * force, Kind::highpass, 2600 * p, 2200, 0.7, 0.02, 0.04, 0.08});
}

void material_ladder(Take& k, double force) {
    // A hollow rung: a couple of clear wooden modes and a tap.
    const double base = k.rng.range(380, 470);
    k.synth.modes(k.out, k.rng, 0, {{base, 0.035, 0.8 * force}, {base * 2.45, 0.02, 0.45 * force}, {base * 4.1, 0.01, 0.2 * force}});
    k.synth.noise(k.out, k.rng, {0, 0.03, Kind::bandpass, 2000, 1500, 1.2, 0.0004, 0.006, 0.5});
}

// Force is ignored. "dig/glass" and "step/glass" still differ through their seeds, their peak
// levels and the low-pass that the table gives to the step alone.
void material_glass(Take& k, double) {
    // The shatter: a bright crack, a cloud of high rings, then a few
    // late tinkles as shards settle.
    k.synth.noise(k.out, k.rng, {0, 0.15, Kind::highpass, 3000, 2500, 0.7, 0.0005, 0.03, 0.7});
    std::vector<Synth::Mode> ring;
    for (int i = 0; i < 9; ++i) ring.push_back({k.rng.range(1800, 7500), k.rng.range(0.03, 0.16), k.rng.range(0.15, 0.4)});
    k.synth.modes(k.out, k.rng, 0, ring);
    const int shards = 5 + k.rng.below(5);
    for (int i = 0; i < shards; ++i) {
        // The power above 1 crowds the shards towards the start: a draw of 0.5 lands at about 0.23
        // s instead of 0.29 s, so the tinkling thins out.
        const double t = 0.04 + 0.5 * std::pow(k.rng.uniform(), 1.4);
        k.synth.modes(k.out, k.rng, t, {{k.rng.range(2500, 8000), k.rng.range(0.015, 0.05), k.rng.range(0.05, 0.2)},
                                        {k.rng.range(3000, 9000), k.rng.range(0.01, 0.03), k.rng.range(0.03, 0.1)}});
    }
    k.synth.grains(k.out, k.rng, {0.0, 0.25, 600, 0.001, 0.003, 3500, 9000, 2.0, 0.25, 0.7, 0.002, 0.07});
}

using MaterialFn = void (*)(Take&, double);

// ---------------------------------------------------------------------------
// Creatures.

Synth::VoiceSpec voice_base(double duration, double f0a, double f0b, double f0c, const Vowel& from, const Vowel& to) {
    // Fills in length, the three pitch points and the two vowels. Other fields keep the VoiceSpec
    // defaults until the caller sets them, so a changed default is heard in those creatures that
    // leave the field alone.
    Synth::VoiceSpec v;
    v.duration = duration;
    v.f0_start = f0a, v.f0_peak = f0b, v.f0_end = f0c;
    v.vowel_start = from, v.vowel_end = to;
    return v;
}

// The variant number, not the random stream, picks the count: variants 0 and 2 give one grunt,
// variant 1 gives two.
void pig_say(Take& k) {
    // One or two snorted grunts: low, nasal, rough.
    const int grunts = 1 + (k.variant % 2);
    double t = 0;
    for (int i = 0; i < grunts; ++i) {
        const double p = k.vary(0.12);
        auto v = voice_base(k.rng.range(0.18, 0.28), 105 * p, 150 * p, 95 * p, shifted(kVowelO, 0.85), shifted(kVowelU, 0.9));
        v.start = t, v.growl = 0.45, v.breath = 0.25, v.jitter = 0.6, v.attack = 0.02, v.release = 0.06;
        // Raises the second formant from 0.5 to 0.8 in this voice's own copy of the vowel; it has
        // to happen before the voice is rendered.
        v.vowel_start[1].gain = 0.8;  // the nasal edge
        k.synth.voice(k.out, k.rng, v);
        k.synth.noise(k.out, k.rng, {t, 0.08, Kind::bandpass, 900, 600, 1.5, 0.005, 0.025, 0.25});
        // Steps past the whole grunt plus a pause, so unlike the grass tufts the grunts do not
        // overlap.
        t += v.duration + k.rng.range(0.05, 0.1);
    }
}

// The settings here are fixed, so takes can differ only by what the voice itself draws from the
// random stream.
void pig_death(Take& k) {
    auto v = voice_base(0.85, 320, 620, 300, kVowelE, shifted(kVowelI, 0.9));
    v.peak_at = 0.25, v.growl = 0.3, v.breath = 0.15, v.vibrato_hz = 7, v.vibrato_depth = 0.8, v.release = 0.2;
    k.synth.voice(k.out, k.rng, v);
}

void cow_say(Take& k) {
    const double p = k.vary(0.1);
    auto v = voice_base(k.rng.range(1.1, 1.5), 92 * p, 118 * p, 84 * p, shifted(kVowelU, 0.8), shifted(kVowelA, 0.8));
    v.peak_at = k.rng.range(0.25, 0.45), v.growl = 0.2, v.breath = 0.1, v.jitter = 0.3;
    v.vibrato_hz = 4.5, v.vibrato_depth = 0.25, v.attack = 0.12, v.release = 0.35;
    k.synth.voice(k.out, k.rng, v);
}

void cow_hurt(Take& k) {
    const double p = k.vary(0.1);
    auto v = voice_base(k.rng.range(0.38, 0.5), 140 * p, 175 * p, 105 * p, shifted(kVowelA, 0.85), shifted(kVowelO, 0.85));
    v.peak_at = 0.2, v.growl = 0.4, v.breath = 0.15, v.attack = 0.015, v.release = 0.15;
    k.synth.voice(k.out, k.rng, v);
}

void sheep_say(Take& k) {
    const double p = k.vary(0.1);
    auto v = voice_base(k.rng.range(0.65, 0.9), 235 * p, 275 * p, 205 * p, kVowelE, kVowelA);
    // The fast tremolo makes the bleat: 17 to 23 Hz over 0.65 s is about 11 to 15 pulses.
    v.peak_at = 0.3, v.tremolo_hz = k.rng.range(17, 23), v.tremolo_depth = 0.55, v.breath = 0.18, v.jitter = 0.3;
    v.attack = 0.04, v.release = 0.2;
    k.synth.voice(k.out, k.rng, v);
}

void chicken_say(Take& k) {
    // A run of short clucks, sometimes closed by a longer rising call.
    const int clucks = 2 + k.rng.below(3);
    double t = 0;
    for (int i = 0; i < clucks; ++i) {
        const double p = k.vary(0.12);
        auto v = voice_base(k.rng.range(0.05, 0.09), 480 * p, 620 * p, 430 * p, shifted(kVowelA, 1.25), shifted(kVowelO, 1.3));
        v.start = t, v.breath = 0.2, v.attack = 0.006, v.release = 0.02, v.growl = 0.15;
        k.synth.voice(k.out, k.rng, v);
        t += v.duration + k.rng.range(0.05, 0.11);
    }
    // Variant 2 ends after the clucks. The closing call can start right at t, since t already
    // includes the pause after the last cluck.
    if (k.variant != 2) {
        auto v = voice_base(0.22, 520, 780, 700, shifted(kVowelA, 1.3), shifted(kVowelE, 1.3));
        v.start = t, v.peak_at = 0.6, v.breath = 0.25, v.attack = 0.01, v.release = 0.06, v.growl = 0.2;
        k.synth.voice(k.out, k.rng, v);
    }
}

void chicken_hurt(Take& k) {
    const double p = k.vary(0.1);
    auto v = voice_base(k.rng.range(0.22, 0.32), 700 * p, 1050 * p, 620 * p, shifted(kVowelA, 1.35), shifted(kVowelE, 1.35));
    v.peak_at = 0.3, v.growl = 0.45, v.breath = 0.35, v.jitter = 0.8, v.attack = 0.008, v.release = 0.06;
    k.synth.voice(k.out, k.rng, v);
}

void chicken_plop(Take& k) {
    // A round wet drop.
    k.synth.sweep_tone(k.out, 0, 520, 140, 0.16, 0.003, 0.05, 0.9);
    k.synth.noise(k.out, k.rng, {0, 0.04, Kind::lowpass, 700, 400, 0.7, 0.002, 0.01, 0.4, true});
}

void zombie_say(Take& k) {
    const double p = k.vary(0.1);
    auto v = voice_base(k.rng.range(1.0, 1.45), 72 * p, 88 * p, 60 * p, kVowelUh, kVowelO);
    v.peak_at = k.rng.range(0.3, 0.5), v.growl = 0.75, v.jitter = 1.5, v.breath = 0.3, v.attack = 0.15, v.release = 0.3;
    k.synth.voice(k.out, k.rng, v);
    // A bed of low noise as long as the moan; it reads v.duration because that length was drawn at
    // random above.
    k.synth.noise(k.out, k.rng, {0, v.duration, Kind::bandpass, 600, 450, 1.2, 0.2, v.duration * 0.5, 0.15, true});
}

void zombie_hurt(Take& k) {
    const double p = k.vary(0.1);
    auto v = voice_base(k.rng.range(0.38, 0.5), 98 * p, 125 * p, 78 * p, kVowelA, kVowelUh);
    v.peak_at = 0.2, v.growl = 0.85, v.jitter = 1.2, v.breath = 0.3, v.attack = 0.015, v.release = 0.12;
    k.synth.voice(k.out, k.rng, v);
}

void zombie_death(Take& k) {
    auto v = voice_base(1.6, 90, 98, 52, kVowelA, kVowelU);
    v.peak_at = 0.15, v.growl = 0.8, v.jitter = 1.6, v.breath = 0.35, v.attack = 0.05, v.release = 0.6;
    k.synth.voice(k.out, k.rng, v);
}

// Bones: a dry clack is a couple of very short high modes.
void clack(Take& k, double t, double amp, double pitch) {
    // Both modes and the noise are derived from this one frequency, and their levels from amp, so
    // a clack keeps its character when pitched or softened. At f = 2000 the noise runs from 2600
    // down to 2000 Hz.
    const double f = k.rng.range(1400, 3200) * pitch;
    k.synth.modes(k.out, k.rng, t, {{f, k.rng.range(0.006, 0.014), amp}, {f * k.rng.range(1.6, 2.4), 0.005, amp * 0.5}});
    k.synth.noise(k.out, k.rng, {t, 0.012, Kind::bandpass, f * 1.3, f, 1.5, 0.0003, 0.003, amp * 0.6});
}

void skeleton_say(Take& k) {
    const int n = 8 + k.rng.below(8);
    double t = 0;
    for (int i = 0; i < n; ++i) {
        clack(k, t, k.rng.range(0.4, 1.0), 1.0);
        // Gaps of 25 to 70 ms exceed the 12 ms of noise in a clack, so the ear hears separate
        // knocks. The hurt sound uses 15 to 40 ms and comes across as one rattle.
        t += k.rng.range(0.025, 0.07);
    }
    // A quiet bed that spans the whole rattle, hence placed after the loop when t is known.
    k.synth.noise(k.out, k.rng, {0, t + 0.1, Kind::bandpass, 1300, 900, 1.3, 0.08, t * 0.5, 0.12});
}

void skeleton_hurt(Take& k) {
    const int n = 5 + k.rng.below(4);
    double t = 0;
    for (int i = 0; i < n; ++i) {
        clack(k, t, k.rng.range(0.6, 1.0), 1.1);
        t += k.rng.range(0.015, 0.04);
    }
    k.synth.sweep_tone(k.out, 0, 220, 110, 0.1, 0.001, 0.025, 0.35);
}

void skeleton_death(Take& k) {
    // The frame comes apart: a clatter thinning out and dropping in pitch,
    // ending on a dull knock.
    double t = 0;
    for (int i = 0; i < 26; ++i) {
        // Progress through the clatter, from 0 to 25/26. Over that span pitch falls from 1.2 to
        // about 0.72, and the gaps grow from 12 ms to somewhere between 41 and 99 ms.
        const double k01 = i / 26.0;
        clack(k, t, k.rng.range(0.5, 1.0) * (1.0 - 0.5 * k01), 1.2 - 0.5 * k01);
        t += 0.012 + 0.06 * k01 * k.rng.range(0.5, 1.5);
    }
    // Here t lies one gap past the final clack, so the knock stands apart as the ending.
    k.synth.sweep_tone(k.out, t, 160, 60, 0.25, 0.002, 0.06, 0.7);
    k.synth.noise(k.out, k.rng, {t, 0.2, Kind::lowpass, 600, 300, 0.7, 0.002, 0.05, 0.6, true});
}

// ---------------------------------------------------------------------------
// The player, blows and falls.

void player_hurt(Take& k) {
    auto v = voice_base(0.32, 175, 195, 130, kVowelUh, kVowelO);
    v.peak_at = 0.15, v.breath = 0.2, v.growl = 0.25, v.attack = 0.01, v.release = 0.12;
    k.synth.voice(k.out, k.rng, v);
    // A low thump under the voice, so the blow is heard as well as the cry.
    k.synth.sweep_tone(k.out, 0, 140, 60, 0.12, 0.001, 0.03, 0.5);
}

void player_attack(Take& k) {
    // A blade through the air: a band of noise swept up and back.
    k.synth.noise(k.out, k.rng, {0, 0.26, Kind::bandpass, 450, 3200, 1.6, 0.07, 0.07, 1.3});
}

void player_pop(Take& k) {
    // The pitch rises, 260 to 950 Hz in 80 ms, where the chicken's plop falls.
    k.synth.sweep_tone(k.out, 0, 260, 950, 0.08, 0.002, 0.025, 1.0);
    k.synth.noise(k.out, k.rng, {0, 0.015, Kind::bandpass, 2500, 2500, 1.0, 0.0003, 0.003, 0.3});
}

void damage_hit(Take& k) {
    const double p = k.vary(0.15);
    // Three layers split the spectrum: a falling low tone, a muffled thud and a very short bright
    // click that marks the moment of contact.
    k.synth.sweep_tone(k.out, 0, 190 * p, 60, 0.18, 0.001, 0.05, 1.0);
    k.synth.noise(k.out, k.rng, {0, 0.1, Kind::lowpass, 1400 * p, 600, 0.8, 0.001, 0.025, 0.9});
    k.synth.noise(k.out, k.rng, {0, 0.02, Kind::bandpass, 3000 * p, 2500, 1.0, 0.0002, 0.004, 0.4});
}

void damage_fallsmall(Take& k) {
    k.synth.sweep_tone(k.out, 0, 115, 45, 0.28, 0.002, 0.07, 1.0);
    k.synth.noise(k.out, k.rng, {0, 0.2, Kind::lowpass, 520, 260, 0.7, 0.002, 0.05, 1.2, true});
}

void damage_fallbig(Take& k) {
    // Compared with the small fall, the tone ends lower (34 against 45 Hz) and lasts longer (0.5
    // against 0.28 s), and a layer of grains is added.
    k.synth.sweep_tone(k.out, 0, 95, 34, 0.5, 0.002, 0.14, 1.0);
    k.synth.noise(k.out, k.rng, {0, 0.4, Kind::lowpass, 800, 280, 0.7, 0.002, 0.1, 1.5, true});
    k.synth.grains(k.out, k.rng, {0.0, 0.2, 900, 0.002, 0.006, 700, 3000, 2.5, 0.35, 0.6, 0.003, 0.07});
}

// ---------------------------------------------------------------------------
// Items and the rest.

void hoe_till(Take& k) {
    const double p = k.vary(0.15);
    k.synth.noise(k.out, k.rng, {0, 0.3, Kind::bandpass, 1500 * p, 850 * p, 1.2, 0.03, 0.09, 0.8});
    k.synth.grains(k.out, k.rng, {0.02, 0.22, 1100, 0.0015, 0.006, 600, 2600, 2.5, 0.4, 0.7, 0.03, 0.08});
    k.synth.sweep_tone(k.out, 0.01, 130 * p, 60, 0.12, 0.003, 0.035, 0.35);
}

void random_burp(Take& k) {
    auto v = voice_base(0.42, 92, 108, 78, kVowelO, kVowelA);
    v.peak_at = 0.3, v.growl = 0.65, v.jitter = 0.8, v.breath = 0.08, v.attack = 0.03, v.release = 0.12;
    // A 28 Hz tremolo breaks the tone into a flutter; at 0.42 s that is about 12 pulses.
    v.tremolo_hz = 28, v.tremolo_depth = 0.35;
    k.synth.voice(k.out, k.rng, v);
}

// Variant 2 is the take with three bites; other variants have two.
void random_eat(Take& k) {
    // Two or three bites: a crisp crunch over a soft jaw thump.
    const int bites = 2 + (k.variant == 2 ? 1 : 0);
    double t = 0;
    for (int i = 0; i < bites; ++i) {
        const double len = k.rng.range(0.04, 0.07);
        k.synth.grains(k.out, k.rng, {t, len, 3000, 0.001, 0.004, 1000, 5500, 2.0, 0.5, 0.7, 0.003, len * 0.5});
        k.synth.sweep_tone(k.out, t, 150, 80, 0.06, 0.002, 0.015, 0.25);
        t += len + k.rng.range(0.04, 0.08);
    }
}

void random_tool_break(Take& k) {
    k.synth.noise(k.out, k.rng, {0, 0.05, Kind::highpass, 2200, 2200, 0.8, 0.0003, 0.008, 0.9});
    // Higher modes die sooner, from 0.18 at 1180 Hz to 0.03 at 7300 Hz, so the clang starts bright
    // and turns duller as it rings.
    k.synth.modes(k.out, k.rng, 0, {{1180, 0.18, 0.5}, {2870, 0.12, 0.4}, {4410, 0.08, 0.3}, {5980, 0.05, 0.2}, {7300, 0.03, 0.15}});
    for (int i = 0; i < 4; ++i)
        k.synth.modes(k.out, k.rng, k.rng.range(0.08, 0.35), {{k.rng.range(3000, 6500), 0.02, k.rng.range(0.05, 0.15)}});
}

void random_bow(Take& k) {
    // The plucked string gives the twang, and the rising noise that starts 10 ms later gives the
    // arrow leaving.
    k.synth.pluck(k.out, k.rng, 0, k.rng.range(115, 135), 0.45, 0.2, 0.9);
    k.synth.noise(k.out, k.rng, {0.01, 0.22, Kind::bandpass, 700, 2600, 1.4, 0.03, 0.05, 0.6});
}

void random_bowhit(Take& k) {
    const double p = k.vary(0.15);
    k.synth.sweep_tone(k.out, 0, 240 * p, 95, 0.1, 0.0005, 0.025, 0.8);
    k.synth.modes(k.out, k.rng, 0, {{360 * p, 0.035, 0.5}, {830 * p, 0.02, 0.3}});
    // The shaft quivering after it sticks.
    k.synth.pluck(k.out, k.rng, 0.005, k.rng.range(70, 95), 0.3, 0.15, 0.4);
}

void random_successful_hit(Take& k) {
    // The first chord stands in the ratio 2:3:4. The second, 70 ms later, starts at 1760 Hz, a
    // fourth above 1320, and shares 2640 Hz with the first, which ties the two together.
    k.synth.modes(k.out, k.rng, 0, {{1320, 0.16, 0.6}, {1980, 0.11, 0.35}, {2640, 0.06, 0.2}});
    k.synth.modes(k.out, k.rng, 0.07, {{1760, 0.14, 0.45}, {2640, 0.08, 0.25}});
}

void gui_select(Take& k) {
    k.synth.modes(k.out, k.rng, 0, {{1050, 0.025, 0.8}, {2100, 0.012, 0.2}});
}

void gui_toast(Take& k) {
    // Two bell notes a fourth apart.
    for (auto [t, f] : {std::pair{0.0, 1318.5}, std::pair{0.12, 1760.0}})
        k.synth.modes(k.out, k.rng, t, {{f, 0.3, 0.5}, {f * 2.76, 0.1, 0.18}, {f * 5.4, 0.04, 0.08}});
}

void gui_click(Take& k) {
    // Short and dry so fast clicks do not smear: a tick, a body, a breath.
    k.synth.sweep_tone(k.out, 0, 2300, 1500, 0.03, 0.0003, 0.006, 0.8);
    k.synth.modes(k.out, k.rng, 0, {{420, 0.008, 0.5}});
    k.synth.noise(k.out, k.rng, {0, 0.02, Kind::bandpass, 4200, 3500, 1.5, 0.0002, 0.003, 0.4});
}

// The function type is std::function because the table holds both plain functions and lambdas that
// capture a material.
struct Recipe {
    std::function<void(Take&)> render;
    double level;          // peak after normalizing
    double top = 0.0;      // a steep low-pass here (Hz) softens hiss; 0: none
};

// Built once, on first use. The transparent std::less<> lets a string_view be looked up without
// making a string. Keys also feed the seed in render, so renaming one changes how its sound comes
// out.
const std::map<std::string, Recipe, std::less<>>& table() {
    static const std::map<std::string, Recipe, std::less<>> t = [] {
        std::map<std::string, Recipe, std::less<>> m;
        const std::pair<const char*, MaterialFn> materials[] = {
            {"stone", material_stone}, {"gravel", material_gravel}, {"sand", material_sand}, {"grass", material_grass},
            {"snow", material_snow},   {"wood", material_wood},     {"cloth", material_cloth}, {"glass", material_glass},
            {"ladder", material_ladder}};
        // Plain names, not a structured binding: clang 14 cannot capture one.
        for (const auto& material : materials) {
            const char* name = material.first;
            const MaterialFn fn = material.second;
            // Dug glass skips the low-pass because its shards ring up to 9000 Hz and would lose
            // their sparkle; the step version is still cut at 6500 Hz.
            const bool glass = std::string_view(name) == "glass";
            // The function pointer is captured by value, as the lambda outlives this loop.
            m[std::string("dig/") + name] = {[fn](Take& k) { fn(k, 1.0); }, 0.7, glass ? 0.0 : 9000.0};
            m[std::string("step/") + name] = {[fn](Take& k) { fn(k, 0.55); }, 0.5, 6500.0};
        }
        // Entries with two values leave top at 0, so they are not filtered.
        m["damage/hit"] = {damage_hit, 0.75};
        m["damage/fallsmall"] = {damage_fallsmall, 0.7};
        m["damage/fallbig"] = {damage_fallbig, 0.8, 6000.0};
        m["player/hurt"] = {player_hurt, 0.75};
        m["player/attack"] = {player_attack, 0.6, 7000.0};
        m["player/pop"] = {player_pop, 0.55};
        m["pig/say"] = {pig_say, 0.7};
        m["pig/death"] = {pig_death, 0.7};
        m["cow/say"] = {cow_say, 0.7};
        m["cow/hurt"] = {cow_hurt, 0.7};
        m["sheep/say"] = {sheep_say, 0.65};
        m["chicken/say"] = {chicken_say, 0.6};
        m["chicken/hurt"] = {chicken_hurt, 0.6};
        m["chicken/plop"] = {chicken_plop, 0.6};
        m["zombie/say"] = {zombie_say, 0.75};
        m["zombie/hurt"] = {zombie_hurt, 0.75};
        m["zombie/death"] = {zombie_death, 0.75};
        m["skeleton/say"] = {skeleton_say, 0.6};
        m["skeleton/hurt"] = {skeleton_hurt, 0.7};
        m["skeleton/death"] = {skeleton_death, 0.7};
        m["item/hoe_till"] = {hoe_till, 0.65, 7000.0};
        m["random/burp"] = {random_burp, 0.7};
        m["random/eat"] = {random_eat, 0.6, 8000.0};
        m["random/tool_break"] = {random_tool_break, 0.7};
        m["random/bow"] = {random_bow, 0.65};
        m["random/bowhit"] = {random_bowhit, 0.65};
        m["random/successful_hit"] = {random_successful_hit, 0.55};
        m["gui/select"] = {gui_select, 0.45};
        m["gui/toast"] = {gui_toast, 0.5};
        m["gui/click"] = {gui_click, 0.5};
        return m;
    }();
    return t;
}

}  // namespace

const std::vector<std::string>& SoundEffects::recipes() {
    static const std::vector<std::string> names = [] {
        std::vector<std::string> v;
        // The map is sorted, so the names come out in key order whatever the order of insertion
        // above.
        for (const auto& [name, r] : table()) v.push_back(name);
        return v;
    }();
    return names;
}

bool SoundEffects::has_recipe(std::string_view recipe) { return table().find(recipe) != table().end(); }

SoundBuffer SoundEffects::render(std::string_view recipe, int variant) {
    const auto it = table().find(recipe);
    // An unknown key yields a default buffer with no channels and a rate of 0; callers must check
    // for that before asking for channel 0.
    if (it == table().end()) return {};
    // The seed mixes key and variant, so the same pair starts from the same random state, while
    // variants of one key get their own.
    Take take(AudioRandom::mix(AudioRandom::hash(recipe), static_cast<std::uint64_t>(variant)), variant);
    it->second.render(take);
    if (it->second.top > 0) {
        // Two second-order sections with these Q values form a fourth-order Butterworth low-pass,
        // flat below the corner and falling 24 dB per octave above it. It runs before the peak is
        // measured, since filtering changes the peak.
        Biquad a(Biquad::Kind::lowpass, it->second.top, 0.54, kSampleRate);
        Biquad b(Biquad::Kind::lowpass, it->second.top, 1.31, kSampleRate);
        for (float& x : take.out) x = static_cast<float>(b.process(a.process(x)));
    }
    SoundBuffer buffer(kSampleRate, 1, 0);
    buffer.channel(0) = std::move(take.out);
    const double peak = buffer.peak();
    // A raw peak of 1.4 and a level of 0.7 give a gain of 0.5. The test keeps a silent take from
    // dividing by zero.
    if (peak > 0) buffer.scale(it->second.level / peak);
    // Trimming follows scaling so that the threshold, about -70 dB of full scale, applies to the
    // final loudness. The 10 ms kept after the last loud sample leave room for the 4 ms fade,
    // which brings the end to zero and avoids a click.
    buffer.trim_tail(3e-4, 0.01);
    buffer.fade_out(0.004);
    return buffer;
}

}  // namespace stratum
