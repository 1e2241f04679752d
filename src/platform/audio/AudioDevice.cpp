/*
 * Keeps a fixed table of channels, where a slot's index is also the backend's channel number, plus
 * a single music slot. Starting a sound fills a free slot and stopping one only marks it; poll()
 * then takes the backend's finished reports, frees the slots and runs the callbacks. Music ends go
 * through a pending list, so starting or stopping a track never calls back directly.
 */
#include "platform/audio/AudioDevice.h"

#include "platform/audio/AudioClip.h"
#include "platform/audio/NullAudioBackend.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace stratum {

std::shared_ptr<AudioDevice> AudioDevice::open_null(int channels) {
    return std::make_shared<AudioDevice>(std::make_unique<NullAudioBackend>(channels));
}

// A null backend is replaced by the null one, so backend_ can be used unchecked until destruction.
// The table is sized from backend_, which therefore has to stay declared before channels_.
AudioDevice::AudioDevice(std::unique_ptr<AudioBackend> backend)
    : backend_(backend ? std::move(backend) : std::make_unique<NullAudioBackend>()),
      channels_(static_cast<std::size_t>(std::max(0, backend_->channel_count()))) {}

AudioDevice::~AudioDevice() {
    // The backend halts what plays as it closes; the clips it reads are still
    // held by channels_ until after that.
    backend_.reset();
}

int AudioDevice::busy_channels() const {
    return static_cast<int>(std::count_if(channels_.begin(), channels_.end(), [](const Channel& c) { return c.voice != 0; }));
}

std::shared_ptr<AudioClip> AudioDevice::load_clip(const std::string& path) { return backend_->load_clip(path); }

// Mixes depend on the listener, so a move recomputes those of the live positional voices. A
// non-finite position is ignored and the previous one stays.
void AudioDevice::set_listener_position(Vector2 position) {
    if (!std::isfinite(position.x) || !std::isfinite(position.y)) return;
    listener_ = position;
    for (std::size_t i = 0; i < channels_.size(); ++i) {
        const Channel& c = channels_[i];
        if (c.live && c.spatial) backend_->set_voice_mix(static_cast<int>(i), mix_of(c));
    }
}

AudioDevice::Channel* AudioDevice::find(VoiceId voice) {
    // Free channels hold voice 0, so without this check an id of 0 would match one of them.
    if (voice == 0) return nullptr;
    for (Channel& c : channels_)
        if (c.voice == voice) return &c;
    return nullptr;
}

const AudioDevice::Channel* AudioDevice::find(VoiceId voice) const {
    return const_cast<AudioDevice*>(this)->find(voice);
}

VoiceMix AudioDevice::mix_of(const Channel& c) const {
    if (c.spatial) return compute_voice_mix(c.gain, listener_, *c.spatial);
    VoiceMix m;
    m.gain = std::clamp(c.gain, 0.0, 2.0);
    return m;
}

AudioDevice::VoiceId AudioDevice::start_voice(VoiceRequest request) {
    if (!request.clip) return 0;
    auto it = std::find_if(channels_.begin(), channels_.end(), [](const Channel& c) { return c.voice == 0; });
    if (it == channels_.end()) return 0;
    const int index = static_cast<int>(it - channels_.begin());
    Channel c;
    c.voice = next_voice_;
    c.live = true;
    c.clip = std::move(request.clip);
    c.gain = std::isfinite(request.gain) ? request.gain : 0.0;
    c.spatial = request.spatial;
    c.on_end = std::move(request.on_end);
    // The channel is built aside and moved into the table only once the backend accepts it; a
    // refusal leaves the slot free and the id unspent.
    if (!backend_->start_voice(index, *c.clip, mix_of(c), request.pitch)) return 0;
    *it = std::move(c);
    return next_voice_++;
}

void AudioDevice::stop_voice(VoiceId voice) {
    Channel* c = find(voice);
    if (!c || !c->live) return;
    // The slot keeps its id and clip until poll() sees the backend report it finished. Freed here,
    // it could be reused and that late report would end the new voice.
    c->live = false;
    c->on_end = nullptr;
    backend_->halt_voice(static_cast<int>(c - channels_.data()));
}

bool AudioDevice::is_voice_playing(VoiceId voice) const {
    const Channel* c = find(voice);
    return c && c->live;
}

void AudioDevice::set_voice_gain(VoiceId voice, double gain) {
    Channel* c = find(voice);
    if (!c || !c->live) return;
    c->gain = std::isfinite(gain) ? gain : 0.0;
    backend_->set_voice_mix(static_cast<int>(c - channels_.data()), mix_of(*c));
}

void AudioDevice::set_voice_spatial(VoiceId voice, const Voice2D& spatial) {
    Channel* c = find(voice);
    if (!c || !c->live) return;
    c->spatial = spatial;
    backend_->set_voice_mix(static_cast<int>(c - channels_.data()), mix_of(*c));
}

AudioDevice::MusicId AudioDevice::start_music(const std::string& path, double gain,
                                              std::function<void(MusicEnd)> on_end) {
    // The old track ends before the new one is tried, so a failed start leaves no music. It also
    // spends an id: with track 1 playing, a failed start returns 0 and the next track gets 3.
    end_music(MusicEnd::stopped);
    const MusicId id = next_music_++;
    if (!backend_->start_music(path, std::isfinite(gain) ? gain : 0.0, id)) return 0;
    music_ = id;
    music_on_end_ = std::move(on_end);
    return id;
}

void AudioDevice::end_music(MusicEnd why) {
    if (music_ == 0) return;
    // After a natural end the backend has already finished the track, so only a stop halts it.
    if (why == MusicEnd::stopped) backend_->halt_music();
    if (music_on_end_) music_pending_.push_back({std::move(music_on_end_), why});
    // A moved-from std::function has an unspecified value, hence the explicit clear.
    music_on_end_ = nullptr;
    music_ = 0;
}

void AudioDevice::stop_music(MusicId music) {
    if (music != 0 && music == music_) end_music(MusicEnd::stopped);
}

void AudioDevice::forget_music(MusicId music) {
    if (music == 0 || music != music_) return;
    // Cleared without queueing, unlike end_music(). An end already in music_pending_ is still
    // delivered.
    music_on_end_ = nullptr;
    backend_->halt_music();
    music_ = 0;
}

bool AudioDevice::is_music_playing(MusicId music) const { return music != 0 && music == music_; }

void AudioDevice::set_music_gain(MusicId music, double gain) {
    if (music != 0 && music == music_) backend_->set_music_gain(std::isfinite(gain) ? gain : 0.0);
}

void AudioDevice::poll() {
    // Gather first, call afterwards: a callback may start or stop sounds.
    std::vector<std::function<void()>> voice_ends;
    scratch_voices_.clear();
    backend_->take_finished_voices(scratch_voices_);
    for (int index : scratch_voices_) {
        if (index < 0 || index >= static_cast<int>(channels_.size())) continue;
        Channel& c = channels_[static_cast<std::size_t>(index)];
        if (c.voice == 0) continue;
        if (c.live && c.on_end) voice_ends.push_back(std::move(c.on_end));
        // Frees the channel and drops its hold on the clip before the callbacks run, so a callback
        // can start a sound on this same channel.
        c = Channel{};
    }

    scratch_music_.clear();
    backend_->take_finished_music(scratch_music_);
    for (std::uint64_t id : scratch_music_)
        if (id != 0 && id == music_) end_music(MusicEnd::natural);
    std::vector<PendingMusicEnd> music_ends;
    // Ends queued by the callbacks below land in the emptied member list and wait for the next
    // poll, leaving the list being walked unchanged.
    music_ends.swap(music_pending_);

    for (auto& f : voice_ends) f();
    for (auto& m : music_ends) m.callback(m.why);
}

}  // namespace stratum
