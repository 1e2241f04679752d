#include "game/BgmAudioPlayer.h"

#include "platform/audio/AudioDevice.h"
#include "platform/audio/MusicPlayer.h"
#include "platform/audio/SoundLibrary.h"
#include "platform/util/RandomSource.h"
#include "world/StaticLoad.h"

namespace stratum {

namespace {

std::vector<std::string> tracks_of(const SoundLibrary& sounds, const char* folder) {
    std::vector<std::string> out;
    // A track that does not resolve to a file is left out.
    for (const std::string& stem : sounds.list(folder)) {
        std::string path = sounds.resolve(stem);
        if (!path.empty()) out.push_back(std::move(path));
    }
    return out;
}

}  // namespace

BgmAudioPlayer::BgmAudioPlayer(std::shared_ptr<AudioDevice> device, const SoundLibrary& sounds,
                               bool is_dedicated_server) {
    if (is_dedicated_server || !device) return;
    // The null output ends every track the moment it starts; playing there
    // would start a new track each frame. Tracks are still chosen.
    silent_ = device->is_null();
    player_ = std::make_unique<MusicPlayer>(std::move(device));
    player_->finished.connect([this](MusicEnd why) {
        if (why == MusicEnd::natural) play_random_bgm();
    });
    classic_game_ = tracks_of(sounds, CLASSIC_GAME_FOLDER);
    classic_menu_ = tracks_of(sounds, CLASSIC_MENU_FOLDER);
    const std::vector<std::string> newer = tracks_of(sounds, NEW_FOLDER);
    new_game_ = classic_game_;
    new_game_.insert(new_game_.end(), newer.begin(), newer.end());
    new_menu_ = classic_menu_;
    new_menu_.insert(new_menu_.end(), newer.begin(), newer.end());
    waiting_ = true;
    wait_left_ = START_DELAY;
}

BgmAudioPlayer::~BgmAudioPlayer() = default;

const std::vector<std::string>& BgmAudioPlayer::current_list() const {
    const RunState& run = static_load().run();
    if (run.is_in_game) return run.is_new_music_on ? new_game_ : classic_game_;
    return run.is_new_music_on ? new_menu_ : classic_menu_;
}

void BgmAudioPlayer::play_random_bgm() {
    if (!player_) return;
    const std::vector<std::string>& list = current_list();
    if (list.empty()) return;
    const auto n = static_cast<std::int64_t>(list.size());
    const std::int64_t pick = ((randi_range(0, n - 1) % n) + n) % n;
    current_bgm_ = list[static_cast<std::size_t>(pick)];
    player_->set_volume_db(volume_db);
    ++tracks_started_;
    if (!silent_) player_->play(current_bgm_);
}

void BgmAudioPlayer::refresh_bgm() {
    if (!player_) return;
    player_->stop();
    waiting_ = true;
    wait_left_ = REFRESH_DELAY;
}

void BgmAudioPlayer::stop_bgm() {
    waiting_ = false;
    if (player_) player_->stop();
}

void BgmAudioPlayer::set_volume_db(double db) {
    volume_db = db;
    if (player_) player_->set_volume_db(db);
}

void BgmAudioPlayer::process(double dt) {
    if (!waiting_) return;
    wait_left_ -= dt;
    // A frame time is never exact: a wait ends at the first frame at or
    // after its expiry, as every timed wait of the loop does.
    if (wait_left_ > 1e-9) return;
    waiting_ = false;
    play_random_bgm();
}

bool BgmAudioPlayer::is_playing() const { return player_ && player_->is_playing(); }

}  // namespace stratum
