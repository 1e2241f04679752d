/*
 * Holds the fixed list of tracks, derives a plan for each one, and turns a plan into a finished
 * stereo piece. A plan depends on the track's position in the list and on a seed hashed from its
 * folder and name. Composer first writes the whole piece as notes timed in beats, pass by pass,
 * and then renders, mixes, reverberates and levels them. One random generator runs through both
 * stages, so adding, removing or reordering a draw changes everything that follows it in the
 * track.
 */
#include "audiogen/MusicComposer.h"

#include "audiogen/AudioRandom.h"
#include "audiogen/Reverb.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>

namespace stratum {

namespace {

// --- the track list ---------------------------------------------------------

struct Folder {
    const char* name;
    // Selects the calmer tables and ranges: slower tempo, longer notes, more rests and optional
    // arpeggio.
    bool sparse;
    std::vector<const char*> tracks;
};

// Order matters: a track's position across all folders picks its key, mode and instruments, so
// inserting one shifts those of the tracks after it. Renaming a track or folder changes the seed
// instead.
const std::vector<Folder>& folders() {
    static const std::vector<Folder> f = {
        {"ClassicGameMusic",
         true,
         {"first_light", "quiet_hollow", "moss_and_stone", "far_ridge", "slow_river", "lantern_walk", "birch_shade",
          "low_clouds", "old_well", "amber_field", "tidewater", "long_evening", "cedar_path", "pale_moon", "north_wind"}},
        {"ClassicMenuMusic", true, {"homeward", "open_sky", "hearthside", "long_road"}},
        {"NewGameMenuMusic",
         false,
         {"glass_lake",   "meadow_song",  "copper_hills", "under_the_pines", "winter_garden", "drifting_seeds",
          "blue_hour",    "lamplight",    "river_stones", "sunlit_cave",     "harbor_lights", "wild_thyme",
          "summer_rain",  "mountain_air", "clear_night",  "warm_earth",      "morning_mist",  "orchard",
          "distant_bells", "deep_roots",  "snowmelt",     "sandstone",       "evening_tide"}},
    };
    return f;
}

std::vector<TrackPlan> make_plans() {
    // Keys walk the circle of fifths and modes and lead voices rotate on
    // their own cycles, so neighbouring tracks never share all three; the
    // seed then sets tempo, metre, length and the finer choices.
    constexpr std::array<int, 12> kKeys = {0, 7, 2, 9, 4, 11, 5, 10, 3, 8, 1, 6};
    constexpr std::array<MusicMode, 5> kSparseModes = {MusicMode::ionian, MusicMode::lydian, MusicMode::dorian,
                                                       MusicMode::major_pentatonic, MusicMode::aeolian};
    constexpr std::array<MusicMode, 7> kFullModes = {MusicMode::ionian,  MusicMode::dorian,  MusicMode::mixolydian,
                                                     MusicMode::lydian,  MusicMode::aeolian, MusicMode::major_pentatonic,
                                                     MusicMode::minor_pentatonic};
    constexpr std::array<Timbre, 4> kSparseLeads = {Timbre::soft_piano, Timbre::pluck, Timbre::bell, Timbre::marimba};
    constexpr std::array<Timbre, 7> kFullLeads = {Timbre::flute,   Timbre::bell,   Timbre::soft_piano, Timbre::choir,
                                                  Timbre::strings, Timbre::marimba, Timbre::pluck};
    constexpr std::array<Timbre, 3> kSparseHarmony = {Timbre::pad, Timbre::organ, Timbre::strings};
    constexpr std::array<Timbre, 4> kFullHarmony = {Timbre::pad, Timbre::strings, Timbre::choir, Timbre::organ};
    constexpr std::array<Timbre, 4> kArps = {Timbre::pluck, Timbre::marimba, Timbre::soft_piano, Timbre::bell};

    std::vector<TrackPlan> plans;
    // Counts through all folders without restarting, so the cycles carry on across a folder
    // boundary.
    int g = 0;
    for (const Folder& folder : folders()) {
        for (const char* name : folder.tracks) {
            TrackPlan p;
            p.folder = folder.name;
            p.name = name;
            // Includes the folder, so equal names in two folders would still give different music.
            p.seed = AudioRandom::hash(std::string(folder.name) + "/" + name);
            AudioRandom rng(p.seed);
            p.sparse = folder.sparse;
            // Five has no common factor with 12, so each dozen tracks visits all twelve entries. g
            // / 12 shifts the next dozen by one: track 0 takes entry 0, track 1 entry 5, track 12
            // entry 1.
            p.tonic = kKeys[static_cast<std::size_t>((g * 5 + g / 12) % 12)];
            const std::size_t u = static_cast<std::size_t>(g);
            if (p.sparse) {
                p.mode = kSparseModes[u % kSparseModes.size()];
                p.lead = kSparseLeads[u % kSparseLeads.size()];
                p.bpm = std::round(rng.range(56, 78));
                p.harmony = kSparseHarmony[(u / 2) % kSparseHarmony.size()];
                // Without the lucky draw the arpeggio stays empty. When present it differs from
                // the lead, so the two lines can be told apart.
                if (rng.chance(0.45)) p.arpeggio = p.lead == Timbre::pluck ? Timbre::soft_piano : Timbre::pluck;
                p.bass = rng.chance(0.5);
                p.room = rng.range(0.6, 0.9);
                p.target_seconds = rng.range(80, 165);
            } else {
                p.mode = kFullModes[u % kFullModes.size()];
                p.lead = kFullLeads[(u / 2 + u) % kFullLeads.size()];
                p.bpm = std::round(rng.range(64, 96));
                p.harmony = kFullHarmony[u % kFullHarmony.size()];
                // The pad is not among the full leads, so this fallback cannot clash again.
                if (p.harmony == p.lead) p.harmony = Timbre::pad;
                Timbre arp = kArps[(u / 3) % kArps.size()];
                // The entries of kArps are distinct, so moving on by one is enough to differ from
                // the lead.
                if (arp == p.lead) arp = kArps[(u / 3 + 1) % kArps.size()];
                p.arpeggio = arp;
                p.bass = rng.chance(0.85);
                p.room = rng.range(0.4, 0.8);
                p.target_seconds = rng.range(75, 160);
            }
            p.beats_per_bar = rng.chance(0.3) ? 3 : 4;
            // Fast tracks hold each chord for two bars so the harmony does not rush. Above 84 bpm
            // the chance is not drawn, which disturbs nothing because it would be this generator's
            // last draw.
            p.bars_per_chord = (p.bpm > 84 || rng.chance(0.4)) ? 2 : 1;
            plans.push_back(std::move(p));
            ++g;
        }
    }
    return plans;
}

// --- harmony ----------------------------------------------------------------

std::array<int, 7> scale_of(MusicMode m) {
    // Pentatonic modes get all seven notes too, since the chords need them; melody_allows thins
    // out the melody only.
    switch (m) {
        case MusicMode::ionian:
        case MusicMode::major_pentatonic: return {0, 2, 4, 5, 7, 9, 11};
        case MusicMode::dorian: return {0, 2, 3, 5, 7, 9, 10};
        case MusicMode::mixolydian: return {0, 2, 4, 5, 7, 9, 10};
        case MusicMode::lydian: return {0, 2, 4, 6, 7, 9, 11};
        case MusicMode::aeolian:
        case MusicMode::minor_pentatonic: return {0, 2, 3, 5, 7, 8, 10};
    }
    return {0, 2, 4, 5, 7, 9, 11};
}

bool is_minor(MusicMode m) {
    return m == MusicMode::dorian || m == MusicMode::aeolian || m == MusicMode::minor_pentatonic;
}

// Scale steps the melody may rest on: pentatonic modes leave out two.
bool melody_allows(MusicMode m, int index) {
    // The remainder of a negative number is negative in C++, so 7 is added before the second
    // remainder: -1 becomes 6.
    const int d = ((index % 7) + 7) % 7;
    // The two omitted degrees are not neighbours in either pentatonic mode, so stepping up once
    // from a forbidden one lands on an allowed one.
    if (m == MusicMode::major_pentatonic) return d != 3 && d != 6;
    if (m == MusicMode::minor_pentatonic) return d != 1 && d != 5;
    return true;
}

// Rounds toward minus infinity where plain division rounds toward zero: -1 / 7 gives -1 and -8 / 7
// gives -2. b must be positive.
int floor_div(int a, int b) { return a >= 0 ? a / b : -((-a + b - 1) / b); }

// Semitones above the tonic of a scale index (which may be negative or
// beyond the octave).
int semis(const std::array<int, 7>& scale, int index) {
    // In ionian, index 9 is one octave plus degree 2, so 4 + 12 = 16; index -1 is degree 6 an
    // octave down, so 11 - 12 = -1.
    const int oct = floor_div(index, 7);
    return scale[static_cast<std::size_t>(index - oct * 7)] + 12 * oct;
}

using Progression = std::array<int, 4>;

// Numbers are scale degrees counted from zero, one for each of a pass's four chords, so {0, 4, 5,
// 3} is I V vi IV in a major key. compose picks two different entries, so each list needs at least
// two.
std::vector<Progression> progressions_for(MusicMode m) {
    if (is_minor(m)) {
        std::vector<Progression> v = {{0, 5, 2, 6}, {0, 3, 4, 0}, {0, 6, 5, 6}, {0, 2, 3, 5}, {0, 3, 6, 2}, {5, 6, 0, 0}};
        // Modes with a characteristic chord get one more progression that shows it, here the major
        // chord on the fourth degree.
        if (m == MusicMode::dorian) v.push_back({0, 3, 0, 3});
        return v;
    }
    std::vector<Progression> v = {{0, 4, 5, 3}, {0, 5, 3, 4}, {0, 3, 0, 4}, {0, 3, 5, 4}, {5, 3, 0, 4}, {0, 2, 3, 4}};
    if (m == MusicMode::lydian) v.push_back({0, 1, 0, 1});
    if (m == MusicMode::mixolydian) v.push_back({0, 6, 3, 0});
    return v;
}

// A diminished triad does not fit the calm: swap it for the subdominant.
Progression consonant(const std::array<int, 7>& scale, Progression p) {
    for (int& d : p)
        if (semis(scale, d + 4) - semis(scale, d) != 7) d = 3;
    return p;
}

// --- notes ------------------------------------------------------------------

// A round low bass sits under the rest rather than beside it.
constexpr double kBassGain = 0.38;

struct Note {
    double beat;  // start, in beats from the top
    double beats; // held, in beats
    int midi;
    // Passed to the instrument, where it can change the tone as well as the loudness; gain acts
    // only in the mix.
    double velocity;
    Timbre timbre;
    double gain;
    double pan;
};

struct MotifNote {
    double at, len;  // beats within the pass
    // Relative steps let the same motif be sung over other chords and from another starting note.
    int step;        // scale steps from the previous note
    bool rest;
};

// Each inner list is one bar and must add up to the metre, because make_motif lays bars end to end
// on that assumption. A repeated entry, such as {4}, is simply more likely to be picked.
const std::vector<std::vector<double>>& rhythms(int beats, bool sparse) {
    static const std::vector<std::vector<double>> four_sparse = {{4}, {2, 2}, {3, 1}, {2, 1, 1}, {1, 3}, {4}};
    static const std::vector<std::vector<double>> four_full = {{2, 2}, {1, 1, 2}, {1.5, 0.5, 2}, {2, 1, 1},
                                                               {1, 1, 1, 1}, {0.5, 0.5, 1, 2}, {3, 1}, {1, 0.5, 0.5, 2}};
    static const std::vector<std::vector<double>> three_sparse = {{3}, {2, 1}, {1, 2}, {3}};
    static const std::vector<std::vector<double>> three_full = {{2, 1}, {1, 1, 1}, {1.5, 0.5, 1}, {1, 2}, {0.5, 0.5, 2}};
    if (beats == 3) return sparse ? three_sparse : three_full;
    return sparse ? four_sparse : four_full;
}

// Mostly small moves: 18 percent repeat the note, 50 percent go one scale step, 22 percent two,
// and the rest leap by three or four.
int pick_step(AudioRandom& rng) {
    const double r = rng.uniform();
    // Drawn before the test for a repeat, so a repeated note uses up as many random values as a
    // single step.
    const int sign = rng.chance(0.5) ? 1 : -1;
    if (r < 0.18) return 0;
    if (r < 0.68) return sign;
    if (r < 0.90) return 2 * sign;
    return (3 + rng.below(2)) * sign;
}

// One pass of melody rhythm and contour: the first half is the call, the
// second repeats its rhythm and answers, closing on a long note.
std::vector<MotifNote> make_motif(AudioRandom& rng, const TrackPlan& plan, int pass_bars) {
    const auto& table = rhythms(plan.beats_per_bar, plan.sparse);
    const int half = std::max(1, pass_bars / 2);
    std::vector<std::vector<double>> bars;
    for (int b = 0; b < half; ++b) bars.push_back(table[static_cast<std::size_t>(rng.below(static_cast<int>(table.size())))]);
    // With four bars this gives X, Y, X, Y, and the next line then turns the last Y into one long
    // note. Copying first keeps the call's own bars intact.
    for (int b = half; b < pass_bars; ++b) bars.push_back(bars[static_cast<std::size_t>(b - half)]);
    bars.back() = {static_cast<double>(plan.beats_per_bar)};
    const double rest_chance = plan.sparse ? 0.22 : 0.1;
    std::vector<MotifNote> motif;
    for (int b = 0; b < pass_bars; ++b) {
        double at = b * plan.beats_per_bar;
        for (double len : bars[static_cast<std::size_t>(b)]) {
            MotifNote n{at, len, pick_step(rng), false};
            // The opening note and the closing bar are exempt, so a pass starts and ends audibly.
            n.rest = b != pass_bars - 1 && at > 0 && rng.chance(rest_chance);
            motif.push_back(n);
            at += len;
        }
    }
    // The answer echoes the call's contour.
    const std::size_t half_notes = static_cast<std::size_t>(std::count_if(motif.begin(), motif.end(), [&](const MotifNote& n) {
        return n.at < half * plan.beats_per_bar;
    }));
    // Copies only the steps, not the rests. The answer can be shorter because of its long last
    // note: a call of five notes and an answer of three share the first three steps.
    for (std::size_t i = half_notes, j = 0; i < motif.size() && j < half_notes; ++i, ++j) motif[i].step = motif[j].step;
    return motif;
}

// compose fills this by position, so the order of the fields matters there.
struct Pass {
    bool melody = false, arpeggio = false, bass = false, harmony = true;
    int motif = 0;         // which motif: 0 (A) or 1 (B)
    int progression = 0;   // 0 (A) or 1 (B)
    // Counts scale steps, not octaves: 2 lifts the melody by a third.
    int octave = 0;        // melody shift in scale steps
    double level = 1.0;
    bool vary = false;     // a returning theme changes a few of its steps
};

// Writes and renders one piece. compose fills notes_ and sets end_beat_, and mix reads both, so
// they run in that order and once per object.
class Composer {
public:
    // The altered seed keeps these draws from repeating the sequence that make_plans took from the
    // same seed. The plan is held by reference and must outlive the Composer.
    explicit Composer(const TrackPlan& plan) : plan_(plan), rng_(plan.seed ^ 0xC0FFEEull), scale_(scale_of(plan.mode)) {}

    SoundBuffer render() {
        compose();
        return mix();
    }

private:
    double beat_seconds() const { return 60.0 / plan_.bpm; }
    int chord_beats() const { return plan_.bars_per_chord * plan_.beats_per_bar; }
    int pass_beats() const { return 4 * chord_beats(); }

    void compose() {
        const auto choices = progressions_for(plan_.mode);
        const std::size_t a = static_cast<std::size_t>(rng_.below(static_cast<int>(choices.size())));
        // Draws from one value fewer and then skips over a, so b differs from a without retrying.
        // With a = 2, a draw of 1 stays 1 and a draw of 2 becomes 3.
        std::size_t b = static_cast<std::size_t>(rng_.below(static_cast<int>(choices.size()) - 1));
        if (b >= a) ++b;
        progressions_ = {consonant(scale_, choices[a]), consonant(scale_, choices[b])};
        const int pass_bars = 4 * plan_.bars_per_chord;
        motifs_ = {make_motif(rng_, plan_, pass_bars), make_motif(rng_, plan_, pass_bars)};
        arp_pattern_ = rng_.below(4);
        lead_pan_ = rng_.range(-0.3, 0.3);

        // Passes to fill the planned length (the closing chord and the tail
        // come on top), held inside the allowed range.
        const double pass_s = pass_beats() * beat_seconds();
        // Two closing bars plus four seconds of tail. mix adds the same four seconds, so the two
        // figures belong together.
        const double close_s = 2 * plan_.beats_per_bar * beat_seconds() + 4.0;
        // At 72 bpm in four with one bar per chord, a pass lasts 13.3 s and the close 10.7 s. A
        // target of 120 s leaves 109.3 s, which rounds to 8 passes, about 117 s in all.
        int passes = static_cast<int>(std::lround((plan_.target_seconds - close_s) / pass_s));
        while (passes > 3 && passes * pass_s + close_s > MusicComposer::kMaxSeconds - 2) --passes;
        while (passes * pass_s + close_s < MusicComposer::kMinSeconds + 2) ++passes;
        // Three passes are the floor even where the longest allowed time would ask for fewer.
        passes = std::max(passes, 3);

        // Intro, then theme and answer, a second theme, a breath, and back.
        const std::vector<Pass> cycle = {
            {true, false, true, true, 0, 0, 0, 1.0},        // A
            {true, plan_.arpeggio.has_value() && !plan_.sparse, true, true, 0, 0, 0, 1.0},
            {true, plan_.arpeggio.has_value(), true, true, 1, 1, 0, 1.05},  // B
            {true, plan_.arpeggio.has_value(), true, true, 1, 1, plan_.sparse ? 0 : 2, 1.1},
            {false, plan_.arpeggio.has_value(), plan_.bass, true, 0, 0, 0, 0.85},  // interlude
        };
        std::vector<Pass> sections;
        // The intro has chords and perhaps an arpeggio, with no melody or bass, and is a little
        // quieter.
        sections.push_back({false, plan_.arpeggio.has_value(), false, true, 0, 0, 0, 0.8});
        for (int i = 1; i < passes; ++i) {
            Pass section = cycle[static_cast<std::size_t>((i - 1) % cycle.size())];
            // True from the sixth pass after the intro, when the cycle of five comes round again
            // and the themes return.
            section.vary = i > static_cast<int>(cycle.size());
            sections.push_back(section);
        }
        // Finish on the theme's answer when the cycle would end elsewhere.
        if (passes > 2 && !sections.back().melody) sections.back() = cycle[1];

        double beat = 0;
        // Handed by reference from pass to pass, so each melody picks up near where the last one
        // ended.
        int centre = 7;  // scale steps above the lead's tonic
        for (const Pass& section : sections) {
            lay_pass(section, beat, centre);
            beat += pass_beats();
        }
        lay_close(beat);
        end_beat_ = beat + 2 * plan_.beats_per_bar;
    }

    // The melody's tonic, between G3 and E4 whatever the key.
    int lead_base() const { return 48 + plan_.tonic + (plan_.tonic < 5 ? 12 : 0); }

    // Scales the random value to 6 ms and converts it to beats, so the looseness sounds the same
    // at any tempo.
    double jitter_beats() { return rng_.bipolar() * 0.006 / beat_seconds(); }
    // The lower bound keeps a quiet note audible after the random change.
    double touch(double v) { return std::clamp(v + rng_.bipolar() * 0.06, 0.1, 1.0); }

    // Lays the accompaniment chord by chord, then walks the motif over the same four chords.
    void lay_pass(const Pass& section, double start, int& centre) {
        const Progression& prog = progressions_[static_cast<std::size_t>(section.progression)];
        const double cb = chord_beats();
        // Held chords, voiced close to the previous chord.
        for (int c = 0; c < 4; ++c) {
            const double at = start + c * cb;
            const int degree = prog[static_cast<std::size_t>(c)];
            // Only the last chord of a pass may gain a seventh, which leans toward the next pass.
            // Checking plan_.harmony matters because lay_chord dereferences it.
            if (section.harmony && plan_.harmony) lay_chord(degree, at, cb, section.level, c == 3 && rng_.chance(0.4));
            if (section.bass && plan_.bass) lay_bass(degree, at, cb, section.level);
            if (section.arpeggio && plan_.arpeggio) lay_arpeggio(degree, at, cb, section.level);
        }
        // Passes without melody leave centre as it was.
        if (!section.melody) return;
        const auto& motif = motifs_[static_cast<std::size_t>(section.motif)];
        int index = centre;
        for (std::size_t i = 0; i < motif.size(); ++i) {
            const MotifNote& m = motif[i];
            // Finds the chord sounding under the note: with four beats per chord, beat 9 falls in
            // chord 2.
            const int c = std::min(3, static_cast<int>(m.at / cb));
            const int degree = prog[static_cast<std::size_t>(c)];
            // On a returning theme about a quarter of the steps are drawn afresh, except the last.
            // The stored motif is not changed, so variations do not pile up.
            index += (section.vary && i + 1 < motif.size() && rng_.chance(0.25)) ? pick_step(rng_) : m.step;
            // Keep within about an octave and a half around the centre.
            if (index > 11) index -= 2 * std::abs(m.step) + 1;
            // Turns the move around and goes one step further. From 3, a step of -2 gives 1, and
            // adding 5 gives 6.
            if (index < 2) index += 2 * std::abs(m.step) + 1;
            // Strong notes are those on a chord change, those of two beats or more, and the last.
            // Motif times are multiples of a half beat, which doubles hold exactly, so comparing
            // with zero works.
            const bool strong = std::fmod(m.at, cb) == 0.0 || m.len >= 2 || i + 1 == motif.size();
            // Long and accented notes agree with the chord, while short ones may pass between its
            // tones. The mode's filter runs afterwards and has the last word.
            if (strong) index = nearest_chord_tone(index, degree);
            while (!melody_allows(plan_.mode, index)) ++index;
            // Skipped only after index has moved, so a rest leaves the contour of the following
            // notes unchanged.
            if (m.rest) continue;
            const double v = touch((strong ? 0.75 : 0.6) * section.level);
            const double hold = m.len * (plan_.lead == Timbre::flute || plan_.lead == Timbre::choir || plan_.lead == Timbre::strings ? 0.95 : 1.0);
            // The section's shift is added here and not to index, so a raised pass does not push
            // the next one higher.
            notes_.push_back({start + m.at + jitter_beats(), hold, lead_base() + semis(scale_, index + section.octave), v,
                              plan_.lead, lead_gain(), lead_pan_});
        }
        // Keeps the next pass's starting point near the middle of the range.
        centre = std::clamp(index, 4, 9);
    }

    // Seven neighbouring scale steps contain every degree, so a root, third or fifth is found each
    // time. A tie goes to the lower note because it is tried first: over degree 0, index 1 becomes
    // 0, not 2.
    int nearest_chord_tone(int index, int degree) const {
        int best = index, dist = 99;
        for (int d = -3; d <= 3; ++d) {
            const int k = ((index + d - degree) % 7 + 7) % 7;
            if ((k == 0 || k == 2 || k == 4) && std::abs(d) < dist) {
                dist = std::abs(d);
                best = index + d;
            }
        }
        return best;
    }

    double lead_gain() const {
        switch (plan_.lead) {
            case Timbre::strings: return 0.5;
            case Timbre::choir: return 0.65;
            case Timbre::flute: return 0.45;
            case Timbre::bell: return 0.45;
            default: return 0.6;
        }
    }

    // Stacks thirds by taking every other scale step, so the mode decides whether the chord is
    // major or minor.
    void lay_chord(int degree, double at, double beats, double level, bool seventh) {
        std::vector<int> tones = {semis(scale_, degree), semis(scale_, degree + 2), semis(scale_, degree + 4)};
        if (seventh) tones.push_back(semis(scale_, degree + 6));
        // Place each tone in the octave nearest the last voicing's centre.
        std::vector<int> voicing;
        for (int t : tones) {
            // Each tone is then moved by octaves to within six semitones of the previous centre.
            // With tonic 7 and centre 60, the ionian chord on degree 4 starts as 62, 66, 69 and
            // ends as 62, 66, 57.
            int m = 48 + plan_.tonic + t;
            while (m < voicing_centre_ - 6) m += 12;
            while (m > voicing_centre_ + 6) m -= 12;
            voicing.push_back(m);
        }
        double sum = 0;
        for (int m : voicing) sum += m;
        // The next chord is voiced around this average, which keeps the hand movements small. The
        // clamp stops the chords from wandering up or down over a long piece.
        voicing_centre_ = std::clamp(static_cast<int>(std::lround(sum / voicing.size())), 55, 64);
        const Timbre t = *plan_.harmony;
        const double g = t == Timbre::organ ? 0.16 : t == Timbre::choir ? 0.22 : 0.2;
        for (std::size_t i = 0; i < voicing.size(); ++i) {
            // Spreads the tones evenly from -0.3 to 0.3; a triad gets -0.3, 0 and 0.3. The max
            // avoids dividing by zero for a single tone.
            const double pan = (static_cast<double>(i) / std::max<std::size_t>(1, voicing.size() - 1) - 0.5) * 0.6;
            // The extra 0.05 beat lets each chord overlap the next so no gap opens between them.
            notes_.push_back({at, beats + 0.05, voicing[i], touch(0.55 * level), t, g * (plan_.sparse ? 0.8 : 1.0), pan});
        }
    }

    void lay_bass(int degree, double at, double beats, double level) {
        // Folds the root into the octave from 36 to 47, whatever the key and degree.
        const int m = 36 + (plan_.tonic + semis(scale_, degree)) % 12;
        // One long root for sparse tracks and for chords under four beats, otherwise half the
        // time; the remaining chords split into root and fifth.
        if (plan_.sparse || beats < 4 || rng_.chance(0.5)) {
            notes_.push_back({at + jitter_beats(), beats * 0.95, m, touch(0.6 * level), Timbre::bass, kBassGain, 0.0});
            return;
        }
        const double half = beats / 2;
        notes_.push_back({at + jitter_beats(), half * 0.9, m, touch(0.6 * level), Timbre::bass, kBassGain, 0.0});
        // Folded on its own, so the fifth may lie below the root: with tonic 7 on degree 0 the
        // root is 43 and the fifth 38.
        const int fifth = 36 + (plan_.tonic + semis(scale_, degree + 4)) % 12;
        notes_.push_back({at + half + jitter_beats(), half * 0.9, fifth, touch(0.5 * level),
                          Timbre::bass, kBassGain, 0.0});
    }

    void lay_arpeggio(int degree, double at, double beats, double level) {
        static const std::array<std::array<int, 4>, 4> kPatterns = {{{0, 1, 2, 3}, {0, 1, 2, 1}, {0, 2, 1, 2}, {0, 2, 3, 1}}};
        const auto& pattern = kPatterns[static_cast<std::size_t>(arp_pattern_)];
        // Root, third, fifth and the root an octave up, as scale indices that the pattern selects
        // from.
        const int tones[4] = {degree, degree + 2, degree + 4, degree + 7};
        // The chord's root between C3 and B3, the pattern above it.
        const int root = 48 + (plan_.tonic + semis(scale_, degree)) % 12;
        // Two notes per beat would be restless in sparse or fast tracks, so those get one.
        const double step = (plan_.sparse || plan_.bpm > 88) ? 1.0 : 0.5;
        int k = 0;
        // k restarts with each chord, so the pattern and its accent line up with the chord change.
        for (double b = 0; b < beats - 1e-9; b += step, ++k) {
            const int idx = tones[pattern[static_cast<std::size_t>(k % 4)]];
            const double v = touch((k % 4 == 0 ? 0.55 : 0.42) * level);
            // root already includes the degree, so only the interval above it is added: on degree
            // 4 in ionian the tones are 0, 4, 7 and 12 semitones up. Notes last 1.6 steps to ring
            // into each other, and they sit on the opposite side from the lead.
            notes_.push_back({at + b + jitter_beats(), step * 1.6, root + semis(scale_, idx) - semis(scale_, degree), v,
                              *plan_.arpeggio, plan_.sparse ? 0.22 : 0.26, -lead_pan_});
        }
    }

    // Ends on the tonic chord for two bars, with the lead an octave above its tonic. Nothing here
    // is jittered, so the parts land together.
    void lay_close(double at) {
        const double beats = 2.0 * plan_.beats_per_bar;
        if (plan_.harmony) lay_chord(0, at, beats, 0.9, false);
        if (plan_.bass) notes_.push_back({at, beats, 36 + plan_.tonic, 0.55, Timbre::bass, kBassGain, 0.0});
        notes_.push_back({at, beats, lead_base() + 12, 0.55, plan_.lead, lead_gain(), lead_pan_});
    }

    SoundBuffer mix() {
        const int rate = MusicComposer::kSampleRate;
        const double bs = beat_seconds();
        const double end_s = end_beat_ * bs + 4.0;
        SoundBuffer dry(rate, 2, static_cast<std::size_t>(end_s * rate));
        Instrument instrument(rate);
        // Some timbres draw from rng_ while rendering, so this order also decides which random
        // values each note receives.
        std::sort(notes_.begin(), notes_.end(), [](const Note& a, const Note& b) { return a.beat < b.beat; });
        for (const Note& n : notes_) {
            const std::vector<float> sound = instrument.render(n.timbre, n.midi, n.beats * bs, n.velocity, rng_);
            // Timing jitter can put a note of the first beat slightly before zero, which would not
            // convert to a valid frame number.
            const double start_s = std::max(0.0, n.beat * bs);
            dry.mix_in(sound, static_cast<std::size_t>(start_s * rate), n.gain, n.pan);
        }
        // The reverb reads the untouched dry signal while out starts as a copy of it. A larger
        // room also gets more effect: 0.33 at room 0.5.
        SoundBuffer out = dry;
        Reverb(rate, plan_.room, 0.45).apply(dry, out, 0.18 + 0.3 * plan_.room);
        out.ensure_frames(static_cast<std::size_t>(end_s * rate));
        // Cuts both channels to the planned length, so the fade-out below is counted from the
        // intended end and not from a late tail.
        for (int c = 0; c < 2; ++c) out.channel(c).resize(static_cast<std::size_t>(end_s * rate));
        out.fade_in(0.8);
        out.fade_out(4.5);
        const double rms = out.rms(), peak = out.peak();
        // Aims for an average level of 0.1 but lets the peak limit win. With rms 0.05 and peak 0.6
        // the factors are 2 and 1.42, and 1.42 is used. Silence is left alone to avoid dividing by
        // zero.
        if (rms > 0 && peak > 0) out.scale(std::min(0.1 / rms, 0.85 / peak));
        return out;
    }

    const TrackPlan& plan_;
    AudioRandom rng_;
    std::array<int, 7> scale_;
    std::array<Progression, 2> progressions_{};
    std::array<std::vector<MotifNote>, 2> motifs_;
    int arp_pattern_ = 0;
    // Carries over from chord to chord, including across passes; the first chord is voiced around
    // middle C.
    int voicing_centre_ = 60;
    double lead_pan_ = 0.2;
    double end_beat_ = 0;
    std::vector<Note> notes_;
};

}  // namespace

// Built on the first call and kept for the rest of the program, so references and pointers to
// plans stay valid.
const std::vector<TrackPlan>& MusicComposer::plans() {
    static const std::vector<TrackPlan> p = make_plans();
    return p;
}

// Both names must match exactly; otherwise the result is null, which the caller has to check.
const TrackPlan* MusicComposer::find(const std::string& folder, const std::string& name) {
    for (const TrackPlan& p : plans())
        if (p.folder == folder && p.name == name) return &p;
    return nullptr;
}

// A fresh Composer for each call starts from the plan's seed and an empty note list, so no state
// carries over from an earlier track.
SoundBuffer MusicComposer::render(const TrackPlan& plan) { return Composer(plan).render(); }

std::string_view MusicComposer::mode_name(MusicMode mode) {
    switch (mode) {
        case MusicMode::ionian: return "ionian";
        case MusicMode::dorian: return "dorian";
        case MusicMode::mixolydian: return "mixolydian";
        case MusicMode::lydian: return "lydian";
        case MusicMode::aeolian: return "aeolian";
        case MusicMode::major_pentatonic: return "major pentatonic";
        case MusicMode::minor_pentatonic: return "minor pentatonic";
    }
    return "?";
}

}  // namespace stratum
