// The local player's start from a world folder: its options, its player file
// and what it does with files it cannot read.
#include "entities/EntityKindFactory.h"
#include "entities/Player.h"
#include "game/GameFixture.h"
#include "world/NoticeSink.h"

namespace stratum::test {
namespace {

// Keeps the info text of both kinds of notification in the order they arrive. The confirmation
// callback is dropped without being run, so whatever waits on it never happens in these tests.
struct Notices : NoticeSink {
    std::vector<std::string> infos;
    void notification(Node*, const std::string&, const std::string& info, bool) override { infos.push_back(info); }
    void big_notification(Node*, const std::string&, const std::string& info, const std::string&) override {
        infos.push_back(info);
    }
    void secondary_confirmation(Node*, const std::string&, std::function<void()>) override {}
};

class LocalStart : public GameFixture {
protected:
    Notices notices;

    void SetUp() override {
        GameFixture::SetUp();
        static_load().set_notice_sink(&notices);
    }
    void TearDown() override {
        // The sink is a member of this fixture, so the pointer handed out in SetUp is taken back
        // before the fixture is destroyed.
        static_load().set_notice_sink(nullptr);
        GameFixture::TearDown();
    }

    // The whole start happens inside add_child: the local player can be asked for right after it,
    // with no frame run. Options, world and player file must therefore be on disk before this is
    // called. The result is null if there is no local player or it is no Player, so each test
    // asserts on it first.
    Player* start() {
        GameServices services;
        services.entity_factory = std::make_unique<EntityKindFactory>();
        game = loop->root().add_child(std::make_unique<Game>(std::move(services)));
        return dynamic_cast<Player*>(game->get_local_player());
    }
    void leave() {
        // queue_free only marks the game, and the one frame after it lets the loop delete it. The
        // pointer is cleared last, since it would dangle from then on.
        if (game) game->queue_free();
        run(1);
        game = nullptr;
    }
    std::string player_file(const std::string& lower_name) const { return world_dir() + "/players/" + lower_name + ".dat"; }
    // Writes just the keys it is given, so a test can leave out fields and see what the start
    // makes of them. The name must already be in lower case: the player "Ann" lives in ann.dat.
    void write_player(const std::string& lower_name, const Value& values) {
        ConfigFile file;
        for (const auto& [k, v] : values.items()) file.set_value("player", k, v);
        make_dirs(world_dir() + "/players");
        // A failed ASSERT in a helper returns from the helper only, and the calling test runs on.
        ASSERT_TRUE(file.save_encrypted(player_file(lower_name), static_load().CONFIG_PASSWORD));
    }
    std::vector<std::string> default_names() const {
        std::vector<std::string> out;
        for (const auto& v : static_load().game_data().default_item_bar_names) out.push_back(value_string(v));
        // The item bar has 36 slots, so the names of the data table are filled up with AIR to that
        // length before they are compared.
        out.resize(36, "AIR");
        return out;
    }
};

TEST_F(LocalStart, ANewcomerStartsAboveTheOriginWithTheDefaultsAndIsRegistered) {
    write_options(Value::object({{"player_name", "Ann"}, {"render_chunk", "1"}}));
    make_world();
    Player* p = start();
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->position, Vector2(0, -21));
    EXPECT_EQ(p->face_state, -1);
    EXPECT_EQ(p->gamemode, "survival");
    EXPECT_EQ(p->item_bar_names, default_names());
    EXPECT_FALSE(p->is_frozen);
    EXPECT_EQ(p->player_peer_id, 1);
    EXPECT_EQ(p->uuid, player_uuid("Ann"));
    // The player is found by two ways, its uuid and its peer id 1, and both must lead to the same
    // object.
    EXPECT_EQ(game->get_entity(player_uuid("Ann")), p);
    EXPECT_EQ(game->entities().player_of_peer(1), p);
    EXPECT_EQ(game->entities().player_peer_dict().size(), 1u);
    // The camera stands on it.
    run(1);
    EXPECT_EQ(game->camera_position, p->position);
}

TEST_F(LocalStart, OptionsAreClampedAndScaled) {
    struct Case {
        const char *render_chunk, *fov_zoom, *auto_jump;
        std::int64_t render;
        double zoom;
        bool jumps;
    };
    // Render distance is held to 1..4: "0" gives 1 and "9" gives 4. Zoom is linear, 1 + 1.6 * fov
    // / 100, so "50" gives 1.8. Only "on" turns auto-jump on, and an unknown word such as "maybe"
    // counts as off.
    for (const Case c : {Case{"0", "0", "on", 1, 1.0, true}, Case{"9", "100", "off", 4, 2.6, false},
                         Case{"3", "50", "maybe", 3, 1.8, false}}) {
        SCOPED_TRACE(c.render_chunk);
        write_options(Value::object({{"render_chunk", c.render_chunk}, {"fov_zoom", c.fov_zoom}, {"auto_jump", c.auto_jump}}));
        make_world();
        Player* p = start();
        ASSERT_NE(p, nullptr);
        EXPECT_EQ(p->render_chunk, c.render);
        EXPECT_NEAR(p->camera_zoom.x, c.zoom, 1e-9);
        EXPECT_NEAR(p->camera_zoom.y, c.zoom, 1e-9);
        EXPECT_EQ(p->is_auto_jump, c.jumps);
        // No skin chosen: the pack's default skin is the one sent to others.
        EXPECT_TRUE(p->skin_texture_buffer.has_value());
        leave();
    }
}

TEST_F(LocalStart, ThePlayerFileIsReadAndWrittenBack) {
    write_options(Value::object({{"player_name", "Ann"}}));
    make_world();
    std::vector<std::string> names(36, "AIR");
    std::vector<std::int64_t> amounts(36, 0);
    names[0] = "STONE", amounts[0] = 12;
    names[4] = "WOODEN_PICKAXE", amounts[4] = 40;
    const Value progress = Value::object({{"open_inventory", Value::object({{"open_inventory", true}})}});
    write_player("ann", Value::object({{"position", vec2(-300, 40)},
                                       {"face_state", 1},
                                       {"is_flying", true},
                                       {"gamemode", "creative"},
                                       {"health", 7},
                                       {"hunger", 9},
                                       {"effect_dict", Value::object({{"hungry", 3.5}})},
                                       {"item_bar_names", names},
                                       {"item_bar_amounts", amounts},
                                       {"achievement_progress_dict", progress}}));
    Player* p = start();
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->position, Vector2(-300, 40));
    EXPECT_EQ(p->face_state, 1);
    // turn_state is not in the file. It follows face_state at once, so a loaded player does not
    // begin with a turn.
    EXPECT_EQ(p->turn_state, 1.0);
    EXPECT_TRUE(p->is_flying);
    EXPECT_EQ(p->gamemode, "creative");
    EXPECT_EQ(p->health, 7);
    EXPECT_EQ(p->hunger, 9);
    EXPECT_EQ(p->effect_dict, Value::object({{"hungry", 3.5}}));
    EXPECT_EQ(p->item_bar_names, names);
    EXPECT_EQ(p->item_bar_amounts, amounts);
    EXPECT_EQ(p->achievement_progress_dict, progress);
    // The inventory is not in the file either but is counted from the item bar: 12 from slot 0 and
    // 40 from slot 4. The AIR slots leave no entry.
    EXPECT_EQ(p->inventory_dict, Value::object({{"STONE", 12}, {"WOODEN_PICKAXE", 40}}));

    // What it did since goes back into the file, and reads back the same.
    p->position = {123.5, -80};
    p->health = 4;
    p->face_state = -1;
    game->save_player();
    const PlayerFile back = static_load().world_store().read_player_file("Ann", "survival");
    ASSERT_TRUE(back.loaded);
    EXPECT_EQ(back.record, p->get_player_record());
    // The record was just compared with the player's own. This pins it to the numbers set above,
    // so two records that agree on an old position would not pass.
    EXPECT_EQ(back.record.position, (std::array<double, 2>{123.5, -80}));
    // The running game has to go first, because the player file is read only when a new one
    // starts.
    leave();

    // Flying is for creative mode only.
    write_player("ann", Value::object({{"gamemode", "survival"}, {"is_flying", true}}));
    p = start();
    ASSERT_NE(p, nullptr);
    EXPECT_FALSE(p->is_flying);
}

TEST_F(LocalStart, UnreadableOptionsGiveThePackagedDefaultsAndThePlayerIsStillRegistered) {
    make_world();
    // Something that is no options file where the options file should be.
    ASSERT_TRUE(write_file_atomic(static_load().options_store().options_file_path(), std::string("\0\1\2garbage", 10)));
    Player* p = start();
    ASSERT_NE(p, nullptr);
    // The expected name is taken from the loaded data table, not written out here, so a change to
    // the packaged options does not break the test.
    const std::string packaged = value_text(value_at(static_load().game_data().options, "player_name"));
    EXPECT_EQ(p->player_name, packaged);
    EXPECT_EQ(p->uuid, player_uuid(packaged));
    // No clamping is applied to the expected value, so this holds as long as the packaged render
    // distance lies within 1..4.
    EXPECT_EQ(p->render_chunk, read_int(value_text(value_at(static_load().game_data().options, "render_chunk"))));
    EXPECT_EQ(game->entities().player_of_peer(1), p);
    EXPECT_EQ(game->get_entity(p->uuid), p);
}

TEST_F(LocalStart, AnUnreadablePlayerFileIsKeptAsideAndTheDefaultsAreTaken) {
    write_options(Value::object({{"player_name", "Ann"}}));
    make_world();
    make_dirs(world_dir() + "/players");
    const std::string garbage = "not a player file at all";
    ASSERT_TRUE(write_file_atomic(player_file("ann"), garbage));
    Player* p = start();
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->position, Vector2(0, -21));
    EXPECT_EQ(p->health, 20);
    EXPECT_EQ(p->item_bar_names, default_names());
    EXPECT_NE(std::find(notices.infos.begin(), notices.infos.end(), "PLAYER_FILE_SET_ASIDE"), notices.infos.end());

    // The damaged file lives on beside the new one, which the save writes.
    std::string aside;
    // The end of the name is not known in advance, so the file is looked for by its beginning:
    // rfind with position 0 can match only at the start of the name.
    for (const auto& name : list_dir(world_dir() + "/players", false, true))
        if (name.rfind("ann.dat.damaged-", 0) == 0) aside = name;
    ASSERT_FALSE(aside.empty());
    // The save comes before the kept file is read, which shows that writing the new ann.dat leaves
    // the old bytes alone.
    game->save_player();
    std::string kept;
    ASSERT_TRUE(read_file(world_dir() + "/players/" + aside, kept));
    EXPECT_EQ(kept, garbage);
    EXPECT_TRUE(static_load().world_store().read_player_file("Ann").loaded);
}

}  // namespace
}  // namespace stratum::test
