#pragma once
// The background music as the scene drives it. The audio layer derives from
// this; the class itself plays nothing.
namespace stratum {

class MusicService {
public:
    virtual ~MusicService() = default;

    // Gain in decibels; set it through set_volume_db, which also reaches
    // the track that plays.
    double volume_db = 0.0;
    virtual void set_volume_db(double db) { volume_db = db; }

    virtual void stop() {}
    // Stop, wait 0.5 s, then a random track.
    virtual void refresh_bgm() {}
};

}  // namespace stratum
