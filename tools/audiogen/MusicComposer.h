#pragma once
// The background music: each track a small piece of its own, composed from
// its plan (key, mode, tempo, metre, instruments, length) and seed: a chord
// progression under a pad, a melody built from a motif that returns, an
// arpeggio and a bass, in sections that come and go, through a soft room.
#include "audiogen/Instrument.h"
#include "audiogen/SoundBuffer.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace stratum {

enum class MusicMode { ionian, dorian, mixolydian, lydian, aeolian, major_pentatonic, minor_pentatonic };

struct TrackPlan {
    std::string folder;  // under Sounds/Music
    std::string name;    // file stem
    std::uint64_t seed = 0;
    bool sparse = false;  // the classic tracks: fewer notes, more space
    int tonic = 0;        // pitch class, 0 = C
    MusicMode mode = MusicMode::ionian;
    double bpm = 72;
    int beats_per_bar = 4;
    int bars_per_chord = 1;
    double target_seconds = 120;
    Timbre lead = Timbre::soft_piano;
    std::optional<Timbre> harmony;  // held chords
    std::optional<Timbre> arpeggio;
    bool bass = true;
    double room = 0.5;  // reverb size and amount, 0..1
};

class MusicComposer {
public:
    // Calm music needs no more than 16 kHz of bandwidth; the lower rate
    // halves nothing audible and saves a third of the work.
    static constexpr int kSampleRate = 32000;
    static constexpr double kMinSeconds = 60;
    static constexpr double kMaxSeconds = 180;

    // The 42 tracks: 15 in ClassicGameMusic, 4 in ClassicMenuMusic and 23 in
    // NewGameMenuMusic, in that order.
    static const std::vector<TrackPlan>& plans();
    static const TrackPlan* find(const std::string& folder, const std::string& name);

    // Stereo at kSampleRate, faded at both ends, levelled to a common loudness
    // with headroom below full scale.
    static SoundBuffer render(const TrackPlan& plan);

    static std::string_view mode_name(MusicMode mode);
};

}  // namespace stratum
