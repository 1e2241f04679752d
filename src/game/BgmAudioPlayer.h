#pragma once
// BgmAudioPlayer: the background music, one track after another for the
// whole run, across every change of screen. It plays a random track of the
// list that fits the moment (menus or game, classic tracks alone or with the
// newer ones), and when a track has played to its end the next one at once.
// The rest of the game only stops it, refreshes it (stop, then a random
// track half a second later) and sets its gain.
//
// Only a natural end starts the next track: a stop, a replacement or a halt
// never does. A stop also cancels a refresh that still waits, so no music
// starts during a load; a later refresh replaces an earlier one that waits.
// Its half-second waits run on the main loop's time, handed to process().
#include <memory>
#include <string>
#include <vector>

#include "game/MusicService.h"

namespace stratum {

class AudioDevice;
class MusicPlayer;
class SoundLibrary;

class BgmAudioPlayer : public MusicService {
public:
    static constexpr double START_DELAY = 0.5;
    static constexpr double REFRESH_DELAY = 0.5;

    // The track folders below the sound library's root.
    static constexpr const char* CLASSIC_GAME_FOLDER = "Music/ClassicGameMusic";
    static constexpr const char* CLASSIC_MENU_FOLDER = "Music/ClassicMenuMusic";
    static constexpr const char* NEW_FOLDER = "Music/NewGameMenuMusic";

    // On the dedicated server (`is_dedicated_server`) no list is built and no
    // track ever plays. Otherwise the first track comes START_DELAY after
    // the player is made.
    BgmAudioPlayer(std::shared_ptr<AudioDevice> device, const SoundLibrary& sounds, bool is_dedicated_server);
    ~BgmAudioPlayer() override;

    // A random track of the list that fits the moment, from its beginning.
    void play_random_bgm();
    void refresh_bgm() override;
    void stop() override { stop_bgm(); }
    void stop_bgm();
    void set_volume_db(double db) override;

    // The main loop's frame time: the waits of the start and of a refresh.
    void process(double dt);

    // The list play_random_bgm takes from now.
    const std::vector<std::string>& current_list() const;
    const std::vector<std::string>& classic_game_music_list() const { return classic_game_; }
    const std::vector<std::string>& classic_menu_music_list() const { return classic_menu_; }
    const std::vector<std::string>& new_game_music_list() const { return new_game_; }
    const std::vector<std::string>& new_menu_music_list() const { return new_menu_; }

    // The track chosen last (its file), "" before the first.
    const std::string& current_bgm() const { return current_bgm_; }
    bool is_playing() const;
    bool is_waiting() const { return waiting_; }
    // Tracks started so far (tests count the starts of a sequence).
    int tracks_started() const { return tracks_started_; }

private:
    std::unique_ptr<MusicPlayer> player_;
    std::vector<std::string> classic_game_, classic_menu_, new_game_, new_menu_;
    std::string current_bgm_;
    bool silent_ = false;
    bool waiting_ = false;
    double wait_left_ = 0.0;
    int tracks_started_ = 0;
};

}  // namespace stratum
