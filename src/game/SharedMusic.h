#pragma once
// SharedMusic: a game's handle on the program's one music player, which
// outlives every game: the scene owns the handle, never the player.
#include "game/MusicService.h"

namespace stratum {

class SharedMusic : public MusicService {
public:
    explicit SharedMusic(MusicService& music) : music_(music) { volume_db = music.volume_db; }

    void stop() override { music_.stop(); }
    void refresh_bgm() override { music_.refresh_bgm(); }
    void set_volume_db(double db) override {
        volume_db = db;
        music_.set_volume_db(db);
    }

private:
    MusicService& music_;
};

}  // namespace stratum
