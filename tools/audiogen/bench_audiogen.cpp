// What the asset step spends its time on: synthesizing and encoding a clip,
// composing a track, encoding a track.
#include "audiogen/AudioCatalog.h"
#include "audiogen/AudioGenerator.h"
#include "audiogen/MusicComposer.h"
#include "audiogen/SoundEffects.h"
#include "audiogen/VorbisEncoder.h"

#include <benchmark/benchmark.h>

#include <algorithm>

namespace {

using namespace stratum;

// Keeps the music benchmarks short. The plan list must not be empty, as the result of min_element
// is dereferenced; on a tie the first plan wins.
const TrackPlan& shortest_track() {
    const auto& plans = MusicComposer::plans();
    return *std::min_element(plans.begin(), plans.end(),
                             [](const TrackPlan& a, const TrackPlan& b) { return a.target_seconds < b.target_seconds; });
}

void BM_EffectRenderAndEncode(benchmark::State& state) {
    // Looked up outside the timed loop, so the stem must exist in the catalogue but the search
    // costs nothing in the result.
    const AudioItem* item = AudioCatalog::find("Dig/gravel1");
    for (auto _ : state) benchmark::DoNotOptimize(AudioGenerator::encode(*item));
}
BENCHMARK(BM_EffectRenderAndEncode)->Unit(benchmark::kMillisecond);

void BM_ComposeTrack(benchmark::State& state) {
    const TrackPlan& plan = shortest_track();
    for (auto _ : state) benchmark::DoNotOptimize(MusicComposer::render(plan));
    // Renders once more after timing ends, so reading the length does not count towards the
    // measured time.
    state.counters["audio_seconds"] = MusicComposer::render(plan).seconds();
}
BENCHMARK(BM_ComposeTrack)->Unit(benchmark::kMillisecond);

void BM_EncodeTrack(benchmark::State& state) {
    // Composed once before the loop, which leaves only the encoding to be timed.
    const SoundBuffer sound = MusicComposer::render(shortest_track());
    for (auto _ : state) benchmark::DoNotOptimize(VorbisEncoder::encode(sound, 0.1f, 1));
}
BENCHMARK(BM_EncodeTrack)->Unit(benchmark::kMillisecond);

}  // namespace
