/*
 * Loads a fixed set of sound clips at construction and plays them by a pair of names, either at a
 * point in the world or without a position. Two tables drive the loading: one turns a pair into a
 * list of interchangeable clips, the other into a single clip. A play call looks up its clip, sets
 * up a new player for it and hands that to start(), which holds the player until its end signal
 * arrives. Button clicks take another path and are forwarded to the click service given to the
 * constructor.
 */
#include "game/SoundAudioManager.h"

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioDevice.h"
#include "platform/audio/AudioPlayer.h"
#include "platform/audio/AudioPlayer2D.h"
#include "platform/audio/SoundLibrary.h"
#include "platform/util/RandomSource.h"

#include <set>

namespace stratum {

const std::vector<SoundAudioManager::PositionalKey>& SoundAudioManager::positional_table() {
    // The first two columns are the names callers ask for; folder, stem, variant count and suffix
    // say which clips answer. The two sides may differ: "random"/"bow_shoot" plays "Random/bow".
    // The table is built once, on the first call.
    static const std::vector<PositionalKey> table = {
        {"dig", "cloth", "Dig", "cloth", 4, ""},
        {"dig", "grass", "Dig", "grass", 4, ""},
        {"dig", "gravel", "Dig", "gravel", 4, ""},
        {"dig", "sand", "Dig", "sand", 4, ""},
        {"dig", "snow", "Dig", "snow", 4, ""},
        {"dig", "stone", "Dig", "stone", 4, ""},
        {"dig", "wood", "Dig", "wood", 4, ""},
        // Breaking glass shatters; it has no dig clips of its own.
        {"dig", "glass", "Random", "glass", 3, ""},
        {"step", "cloth", "Step", "cloth", 4, ""},
        {"step", "grass", "Step", "grass", 6, ""},
        {"step", "gravel", "Step", "gravel", 4, ""},
        {"step", "ladder", "Step", "ladder", 5, ""},
        {"step", "sand", "Step", "sand", 5, ""},
        {"step", "snow", "Step", "snow", 4, ""},
        {"step", "stone", "Step", "stone", 6, ""},
        {"step", "wood", "Step", "wood", 6, ""},
        // Walking on glass sounds like walking on stone.
        {"step", "glass", "Step", "stone", 6, ""},
        {"damage", "fallsmall", "Damage", "fallsmall", 1, ""},
        {"damage", "fallbig", "Damage", "fallbig", 1, ""},
        {"damage", "hit", "Damage", "hit", 3, ""},
        {"player", "hurt", "Player", "hurt", 1, ""},
        {"player", "attack", "Player", "attack", 1, ""},
        {"pig", "death", "Pig", "death", 1, ""},
        {"pig", "say", "Pig", "say", 3, ""},
        {"cow", "hurt", "Cow", "hurt", 3, "classic"},
        {"cow", "say", "Cow", "say", 4, "classic"},
        {"sheep", "say", "Sheep", "say", 3, "classic"},
        {"chicken", "hurt", "Chicken", "hurt", 2, ""},
        {"chicken", "say", "Chicken", "say", 3, ""},
        {"chicken", "plop", "Chicken", "plop", 1, ""},
        {"zombie", "say", "Zombie", "say", 3, ""},
        {"zombie", "hurt", "Zombie", "hurt", 2, ""},
        {"zombie", "death", "Zombie", "death", 1, ""},
        {"skeleton", "say", "Skeleton", "say", 3, ""},
        {"skeleton", "hurt", "Skeleton", "hurt", 4, ""},
        {"skeleton", "death", "Skeleton", "death", 1, ""},
        {"item", "hoe_still", "Item/Hoe", "hoe_till", 4, ""},
        {"random", "burp", "Random", "burp", 1, ""},
        {"random", "eat", "Random", "eat", 3, ""},
        {"random", "tool_break", "Random", "tool_break", 1, ""},
        {"random", "bow_shoot", "Random", "bow", 1, ""},
        {"random", "bow_hit", "Random", "bowhit", 4, ""},
        {"random", "successful_hit", "Random", "successful_hit", 1, ""},
    };
    return table;
}

const std::vector<SoundAudioManager::StaticKey>& SoundAudioManager::static_table() {
    static const std::vector<StaticKey> table = {
        {"gui", "select", "GUI/select"},
        {"gui", "toast", "GUI/toast"},
        {"player", "pop", "Player/pop"},
    };
    return table;
}

// The variant count also decides the naming. A count of 1 gives the bare stem, as in "Pig/death",
// while a higher count numbers the clips from 1: cow "hurt" with 3 variants and its suffix gives
// "Cow/hurt1classic" to "Cow/hurt3classic". Raising a count from 1 to 2 therefore renames the
// first clip as well.
std::vector<std::string> SoundAudioManager::variant_stems(const PositionalKey& key) {
    std::vector<std::string> out;
    const std::string base = std::string(key.folder) + "/" + key.stem;
    if (key.variants == 1) {
        out.push_back(base + key.suffix);
        return out;
    }
    for (int i = 1; i <= key.variants; ++i) out.push_back(base + std::to_string(i) + key.suffix);
    return out;
}

SoundAudioManager::SoundAudioManager(std::shared_ptr<AudioDevice> device, SoundLibrary& sounds, SoundService* click)
    : device_(std::move(device)), click_(click) {
    // Every clip is loaded now, so that no sound is read from storage during
    // play. A clip that does not load is left out of its key's variants.
    for (const PositionalKey& key : positional_table()) {
        // The entry is created even if none of its clips load, so a known key can have an empty
        // list. Rows that repeat a pair would add to the same list.
        auto& list = positional_[{key.type, key.sub_type}];
        for (const std::string& stem : variant_stems(key))
            if (auto clip = sounds.clip(stem)) list.push_back(std::move(clip));
    }
    // A static key whose clip does not load gets no entry at all, so finding one in
    // play_audio_static means there is a clip to play.
    for (const StaticKey& key : static_table())
        if (auto clip = sounds.clip(key.clip)) static_[{key.type, key.sub_type}] = std::move(clip);
}

// Defined here because destroying the held players needs the full AudioPlayer type, which this
// file includes.
SoundAudioManager::~SoundAudioManager() = default;

void SoundAudioManager::play_click() {
    if (click_) click_->play_click();
}

// Without a click service the click functions do nothing, report false and give a length of 0.
bool SoundAudioManager::is_click_playing() const { return click_ && click_->is_click_playing(); }

double SoundAudioManager::click_length() const { return click_ ? click_->click_length() : 0.0; }

const std::vector<std::shared_ptr<AudioClip>>& SoundAudioManager::variants(const std::string& type,
                                                                           const std::string& sub_type) const {
    // Static, so that the reference returned for an unknown pair stays valid after the call.
    static const std::vector<std::shared_ptr<AudioClip>> none;
    auto it = positional_.find({type, sub_type});
    return it == positional_.end() ? none : it->second;
}

std::size_t SoundAudioManager::loaded_clip_count() const {
    // Counts distinct clip objects by address, so one that is shared between keys counts once.
    std::set<const AudioClip*> seen;
    for (const auto& [key, list] : positional_)
        for (const auto& c : list) seen.insert(c.get());
    for (const auto& [key, c] : static_) seen.insert(c.get());
    return seen.size();
}

void SoundAudioManager::start(std::unique_ptr<AudioPlayer> player) {
    AudioPlayer* raw = player.get();
    players_.push_back(std::move(player));
    // The end handler keeps this iterator, so it must stay valid while other players are added and
    // removed.
    auto it = std::prev(players_.end());
    // The end event comes from inside the device's poll, from the player's
    // own signal: the player is moved aside here and freed later.
    raw->finished.connect([this, it] {
        // Ownership moves out before the erase; otherwise the erase would destroy the player while
        // its own signal is still running.
        ended_.push_back(std::move(*it));
        players_.erase(it);
    });
    if (!raw->play()) players_.erase(it);  // dropped: no end will come for it
}

void SoundAudioManager::play_audio_at_position(const std::shared_ptr<AudioClip>& clip, Vector2 sound_position,
                                               double pitch_scale) {
    // Runs before the early return, so a request that plays nothing still sweeps.
    sweep();
    if (!clip || !device_ || device_->is_null()) return;
    // The listener's place is refreshed just before each positional sound, if a source for it is
    // set.
    if (listener) device_->set_listener_position(listener());
    auto player = std::make_unique<AudioPlayer2D>(device_);
    player->set_pitch_scale(pitch_scale);
    player->set_clip(clip);
    player->set_position(sound_position);
    player->set_panning_strength(PANNING_STRENGTH);
    player->set_volume_db(volume_db);
    start(std::move(player));
}

void SoundAudioManager::play_random_audio_at_position(const std::string& type, const std::string& sub_type,
                                                      Vector2 sound_position, double pitch_scale) {
    const auto& list = variants(type, sub_type);
    if (list.empty()) {
        // The positional call that would have swept is skipped here, so it is done directly.
        sweep();
        return;
    }
    const std::int64_t n = static_cast<std::int64_t>(list.size());
    const std::int64_t pick = randi_range(0, n - 1);
    // Wraps the pick into 0 to n - 1 even if it is negative: with n = 4, a pick of -1 becomes (-1
    // + 4) % 4 = 3. The empty check above keeps n from being zero.
    play_audio_at_position(list[static_cast<std::size_t>(((pick % n) + n) % n)], sound_position, pitch_scale);
}

void SoundAudioManager::play_audio_static(const std::string& type, const std::string& sub_type) {
    sweep();
    auto it = static_.find({type, sub_type});
    if (it == static_.end() || !device_ || device_->is_null()) return;
    auto player = std::make_unique<AudioPlayer>(device_);
    player->set_volume_db(volume_db);
    player->set_clip(it->second);
    start(std::move(player));
}

}  // namespace stratum
