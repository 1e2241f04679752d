#pragma once
// A small world of tiles for one player: a scene without its start, with the
// chunks around the origin loaded and blocks drawn from rows of text, a
// player standing where the text puts it, and the sounds and particles the
// scene was asked for. Frames run on a main loop with a fixed step.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "FakeRelay.h"
#include "support/TileScene.h"

namespace stratum::test {

struct HeardSound {
    std::string type, sub_type;
};

class RecordingSound : public SoundService {
public:
    std::vector<HeardSound>* heard = nullptr;
    void play_random_audio_at_position(const std::string& type, const std::string& sub_type, Vector2, double) override {
        if (heard) heard->push_back({type, sub_type});
    }
    void play_audio_static(const std::string& type, const std::string& sub_type) override {
        if (heard) heard->push_back({type, sub_type});
    }
};

// Holds the actions a test names; remembers the skins it was shown.
class HeldKeysInterface : public GameInterface {
public:
    std::vector<std::string>* held = nullptr;
    int* skins_shown = nullptr;
    bool is_action_held(const Game&, std::string_view action) const override {
        if (!held) return false;
        for (const auto& a : *held)
            if (a == action) return true;
        return false;
    }
    void show_player_skin(Game&, const std::string&, const Image&, bool) override {
        if (skins_shown) ++*skins_shown;
    }
};

class TileWorld : public ::testing::Test, protected TileScene {
protected:
    TempDir dir;
    std::vector<HeardSound> heard;
    std::vector<std::string> held_keys;
    int skins_shown = 0;

    void SetUp() override {
        set_data_dir_override(dir.path().string());
        GameServices services;
        auto sound = std::make_unique<RecordingSound>();
        sound->heard = &heard;
        services.sound = std::move(sound);
        auto ui = std::make_unique<HeldKeysInterface>();
        ui->held = &held_keys;
        ui->skins_shown = &skins_shown;
        services.interface = std::move(ui);
        services.entity_factory = std::make_unique<EntityKindFactory>();
        open_scene(std::move(services));
        load_square(2);
    }

    void TearDown() override { close_scene(); }

    static std::int64_t id_of(const char* name) { return static_load().game_data().get_block_id_by_name(name); }

    // Rows of cells from (left, top): '#' stone, 'H' a ladder, anything else
    // air. 'P' marks the cell whose bottom edge the player's feet stand on.
    Vector2 build(const std::vector<std::string>& rows, std::int64_t left, std::int64_t top) {
        Vector2 feet;
        for (std::size_t r = 0; r < rows.size(); ++r) {
            for (std::size_t c = 0; c < rows[r].size(); ++c) {
                const GridPos cell{left + static_cast<std::int64_t>(c), top + static_cast<std::int64_t>(r)};
                const char ch = rows[r][c];
                if (ch == '#') game->blocks().set(cell, BlockLayer::solid, static_cast<int>(id_of("STONE")), false);
                if (ch == 'H') game->blocks().set(cell, BlockLayer::solid, static_cast<int>(id_of("LADDER")), false);
                if (ch == 'P')
                    feet = {static_cast<double>(cell.x) * 50.0 + 25.0, static_cast<double>(cell.y + 1) * 50.0};
            }
        }
        return feet;
    }

    // The local player, its feet at `feet`, free to move.
    Player& spawn(Vector2 feet) {
        auto made = std::make_unique<Player>();
        made->player_name = "Tess";
        made->uuid = player_uuid("Tess");
        made->player_peer_id = 1;
        made->position = feet;
        made->last_pos = feet;
        made->chunk_pos = chunk_of_point(feet.x, feet.y);
        Player* p = game->players->add_child(std::move(made));
        p->unfreeze();
        game->entities().enter_player(*p);
        game->player = NodeHandle<PlayerEntity>(p);
        return *p;
    }

    // The local player standing at x = 0 on a stone floor in row 1 (x from
    // -10 to 10), settled, with all 36 slots empty.
    Player& spawn_on_stone_with_empty_slots() {
        for (std::int64_t x = -10; x <= 10; ++x) game->set_block({x, 1}, id_of("STONE"), BlockLayer::solid, true);
        Player& p = spawn({25.0, 50.0});
        frames(2);
        for (std::size_t i = 0; i < 36; ++i) p.item_bar_names[i] = "AIR", p.item_bar_amounts[i] = 0;
        return p;
    }

    void frames(int n) {
        for (int i = 0; i < n; ++i) loop->run_frame(kFrame);
    }
    void seconds(double s) { frames(static_cast<int>(s * 60.0 + 0.5)); }

    std::vector<std::string> heard_names() const {
        std::vector<std::string> out;
        for (const auto& h : heard) out.push_back(h.type + "/" + h.sub_type);
        return out;
    }
};

}  // namespace stratum::test
