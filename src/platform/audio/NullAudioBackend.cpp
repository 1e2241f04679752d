/*
 * Stands in for a mixer by queueing each accepted voice or track as finished the moment it starts.
 * The take functions hand those queues over and empty them, which lets the device free its
 * channels and deliver ends as usual.
 */
#include "platform/audio/NullAudioBackend.h"

#include "platform/audio/AudioClip.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

namespace stratum {

namespace {

bool is_regular_file(const std::string& path) {
    // The error_code overload reports a failed lookup as false instead of throwing.
    std::error_code ec;
    return !path.empty() && std::filesystem::is_regular_file(path, ec);
}

}  // namespace

NullAudioBackend::NullAudioBackend(int channels) : channels_(std::max(0, channels)) {}

std::shared_ptr<AudioClip> NullAudioBackend::load_clip(const std::string& path) {
    if (!is_regular_file(path)) return nullptr;
    return std::make_shared<AudioClip>(path, nullptr, 0.0);
}

bool NullAudioBackend::start_voice(int channel, const AudioClip&, const VoiceMix&, double) {
    if (channel < 0 || channel >= channels_) return false;
    // Queued at start, so halting needs no work: a stopped voice is reported too, and its channel
    // is freed.
    finished_voices_.push_back(channel);
    return true;
}

void NullAudioBackend::take_finished_voices(std::vector<int>& out) {
    // Appends without clearing `out`; the caller empties it beforehand.
    out.insert(out.end(), finished_voices_.begin(), finished_voices_.end());
    finished_voices_.clear();
}

bool NullAudioBackend::start_music(const std::string& path, double, std::uint64_t id) {
    if (!is_regular_file(path)) return false;
    finished_music_.push_back(id);
    return true;
}

void NullAudioBackend::take_finished_music(std::vector<std::uint64_t>& out) {
    out.insert(out.end(), finished_music_.begin(), finished_music_.end());
    finished_music_.clear();
}

}  // namespace stratum
