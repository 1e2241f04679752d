#pragma once
// SoundAudioManager: every sound effect of a running game. A sound is named
// by a type and a sub-type ("dig"/"grass", "zombie"/"say"); the manager maps
// each pair to its recorded variants, loaded once when it is made, picks one
// at random and plays it on a player of its own that is freed once the clip
// has ended. New players take the gain `volume_db` has at their start.
//
// Nothing piles up: a sound that cannot start (no clip, no device, no free
// channel) is dropped at once, and on the null device (the server, tests
// without a backend) no player is made at all, so no end is waited for.
// Ended players are freed at the manager's next call or sweep(), never inside
// the end event that reports them.
#include <functional>
#include <list>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "game/SoundService.h"
#include "platform/audio/AudioPlayer.h"
#include "platform/core/Vector2.h"

namespace stratum {

class AudioClip;
class AudioDevice;
class SoundLibrary;

class SoundAudioManager : public SoundService {
public:
    // The panning of every positional sound, a multiplier of the default.
    static constexpr double PANNING_STRENGTH = 3.0;

    // One key of the positional table: its clips are `stem` (one variant) or
    // `stem`1 .. `stem`n followed by `suffix`, below `folder`.
    struct PositionalKey {
        const char* type;
        const char* sub_type;
        const char* folder;
        const char* stem;
        int variants;
        const char* suffix;
    };
    struct StaticKey {
        const char* type;
        const char* sub_type;
        const char* clip;
    };
    static const std::vector<PositionalKey>& positional_table();
    static const std::vector<StaticKey>& static_table();
    // The clip stems of a positional key, in variant order.
    static std::vector<std::string> variant_stems(const PositionalKey& key);

    // `sounds` finds the clips (a library below Assets/Sounds); `click` is
    // the program's click player, which outlives the manager (may be null).
    SoundAudioManager(std::shared_ptr<AudioDevice> device, SoundLibrary& sounds, SoundService* click = nullptr);
    ~SoundAudioManager() override;

    void play_click() override;
    bool is_click_playing() const override;
    double click_length() const override;
    void play_audio_static(const std::string& type, const std::string& sub_type) override;
    void play_random_audio_at_position(const std::string& type, const std::string& sub_type, Vector2 sound_position,
                                       double pitch_scale = 1.0) override;
    // Plays one clip at a world position; a null clip plays nothing.
    void play_audio_at_position(const std::shared_ptr<AudioClip>& clip, Vector2 sound_position, double pitch_scale);

    // Where the sounds are heard from (the centre of the local player's
    // view), asked before each positional sound; none keeps the last one.
    std::function<Vector2()> listener;

    // The loaded variants of a pair (empty when it has none).
    const std::vector<std::shared_ptr<AudioClip>>& variants(const std::string& type, const std::string& sub_type) const;
    // Distinct clips loaded, of both tables.
    std::size_t loaded_clip_count() const;
    // Players that sound now (ended ones are not counted).
    std::size_t player_count() const { return players_.size(); }
    // Frees the players whose clip has ended.
    void sweep() { ended_.clear(); }

private:
    void start(std::unique_ptr<AudioPlayer> player);

    std::shared_ptr<AudioDevice> device_;
    SoundService* click_ = nullptr;
    std::map<std::pair<std::string, std::string>, std::vector<std::shared_ptr<AudioClip>>> positional_;
    std::map<std::pair<std::string, std::string>, std::shared_ptr<AudioClip>> static_;
    std::list<std::unique_ptr<AudioPlayer>> players_;
    std::vector<std::unique_ptr<AudioPlayer>> ended_;
};

}  // namespace stratum
