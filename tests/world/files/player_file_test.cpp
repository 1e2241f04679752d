// Player files: every key round trips, missing keys take the readers'
// defaults, and a name that is no plain file name never reaches the disk.
#include "WorldFixture.h"

namespace stratum {
namespace {

using test::FakePlayer;
using test::WorldTest;

// A record whose health, hunger and gamemode differ from the defaults of 20, 20 and survival, so
// that a key lost on the way cannot pass as a default. It has to be creative, because reading
// turns flying off in other modes and the round trip would then differ.
PlayerRecord full_record() {
    PlayerRecord r;
    r.position = {-1234.5, 678.25};
    r.face_state = -1;
    r.is_flying = true;
    r.gamemode = "creative";
    r.health = 13;
    r.hunger = 4;
    r.effect_dict = Value::object({{"hungry", 12.5}, {"poison", 3}});
    // The first and the last of the 36 slots are filled, so a shift or a cut at either end shows
    // up.
    r.item_bar_names.assign(36, "AIR");
    r.item_bar_names[0] = "IRON_PICKAXE";
    r.item_bar_names[35] = "DIRT";
    r.item_bar_amounts.assign(36, 0);
    r.item_bar_amounts[0] = 180;
    r.item_bar_amounts[35] = 64;
    r.achievement_progress_dict = Value::parse(R"({"getting_wood": {"get_log": true}, "x": {"a": false}})");
    return r;
}

TEST_F(WorldTest, APlayerFileRoundTripsEveryKeyUnderItsLowerCaseName) {
    FakePlayer& p = game.players[1];
    // Saved under one mix of cases and read back below under another; both must lead to the same
    // lower-case file.
    p.name = "Alex_The_Great";
    p.record = full_record();
    ASSERT_TRUE(sl->world_store().save_player(game));
    EXPECT_TRUE(std::filesystem::exists(world() / "players" / "alex_the_great.dat"));

    ConfigFile raw;
    ASSERT_EQ(raw.load_encrypted((world() / "players" / "alex_the_great.dat").string(), sl->CONFIG_PASSWORD),
              ConfigFile::LoadResult::ok);
    // The raw key list is compared with its order, so renaming, adding or moving a key in the file
    // format fails here.
    EXPECT_EQ(raw.get_section_keys("player"),
              (std::vector<std::string>{"position", "face_state", "is_flying", "gamemode", "health", "hunger",
                                        "effect_dict", "item_bar_names", "item_bar_amounts",
                                        "achievement_progress_dict"}));

    const PlayerFile got = sl->world_store().read_player_file("ALEX_the_great");
    ASSERT_TRUE(got.loaded);
    EXPECT_EQ(got.record, full_record());
}

TEST_F(WorldTest, KeysMissingFromAPlayerFileTakeTheReadersDefaults) {
    ConfigFile f;
    f.set_value("player", "health", 5);
    f.set_value("player", "is_flying", true);  // not creative: forced off
    // A short list with a wrong type in it: "STONE" stays in slot 0, the number 7 in slot 1 reads
    // as AIR, and slots 2 to 35 are padded with AIR.
    f.set_value("player", "item_bar_names", Value::array({"STONE", 7}));
    ASSERT_TRUE(f.save_encrypted((world() / "players" / "steve.dat").string(), sl->CONFIG_PASSWORD));

    const Value host_progress = Value::parse(R"({"a": {"b": true}})");
    // The same file is read twice. The host passes its own gamemode and progress to use where the
    // file has none; the other read takes the general defaults.
    for (const bool host : {false, true}) {
        const PlayerFile got = host ? sl->world_store().read_player_file("Steve", "creative", host_progress)
                                    : sl->world_store().read_player_file("Steve");
        ASSERT_TRUE(got.loaded);
        const PlayerRecord& r = got.record;
        EXPECT_EQ(r.health, 5);
        EXPECT_EQ(r.position, StaticLoad::DEFAULT_PLAYER_SPAWN_POS);
        EXPECT_EQ(r.face_state, StaticLoad::DEFAULT_PLAYER_FACE_STATE);
        EXPECT_EQ(r.hunger, 20);
        EXPECT_EQ(r.effect_dict, sl->game_data().default_effect_dict);
        EXPECT_EQ(r.gamemode, host ? "creative" : "survival");
        // The file says true both times. The check looks at the gamemode after its default is
        // filled in, so the host's fallback to creative keeps the flag and survival clears it.
        EXPECT_EQ(r.is_flying, host) << "flying only stays in creative";
        EXPECT_EQ(r.achievement_progress_dict, host ? host_progress : sl->game_data().default_achievement_progress_dict);
        // The inventory always has all its slots.
        ASSERT_EQ(r.item_bar_names.size(), 36u);
        EXPECT_EQ(r.item_bar_names[0], "STONE");
        EXPECT_EQ(r.item_bar_names[1], "AIR");
        EXPECT_EQ(r.item_bar_names[35], "AIR");
        ASSERT_EQ(r.item_bar_amounts.size(), 36u);
        // The amounts key is missing altogether, so the amounts come from the defaults table, slot
        // by slot.
        for (std::size_t k = 0; k < 36; ++k)
            EXPECT_EQ(r.item_bar_amounts[k], value_int(sl->game_data().default_item_bar_amounts[k]));
    }
}

TEST_F(WorldTest, AMissingOrUnreadablePlayerFileGivesTheDefaultsOfNoFile) {
    const PlayerFile none = sl->world_store().read_player_file("nobody");
    EXPECT_FALSE(none.loaded);
    EXPECT_EQ(none.record.gamemode, "survival");
    EXPECT_EQ(none.record.health, 20);
    EXPECT_EQ(none.record.achievement_progress_dict, sl->game_data().default_achievement_progress_dict);
    ASSERT_EQ(none.record.item_bar_names.size(), 36u);
    // With no file at all the slot names come from the table, unlike the AIR padding a short list
    // gets.
    EXPECT_EQ(none.record.item_bar_names[0], value_string(sl->game_data().default_item_bar_names[0]));

    ConfigFile f;
    f.set_value("player", "health", 1);
    // Written with another password, the file exists but does not load.
    ASSERT_TRUE(f.save_encrypted((world() / "players" / "eve.dat").string(), "XY0123456789"));
    EXPECT_FALSE(sl->world_store().read_player_file("eve").loaded);

    // One bad coordinate discards the pair: the valid 3.0 is not kept, and the position becomes
    // the spawn point. The file itself still counts as loaded.
    f.set_value("player", "position", Value::array({std::nan(""), 3.0}));
    ASSERT_TRUE(f.save_encrypted((world() / "players" / "eve.dat").string(), sl->CONFIG_PASSWORD));
    const PlayerFile odd = sl->world_store().read_player_file("eve");
    ASSERT_TRUE(odd.loaded);
    EXPECT_EQ(odd.record.position, StaticLoad::DEFAULT_PLAYER_SPAWN_POS);
}

TEST_F(WorldTest, ANameThatIsNoPlainFileNameHasNoPlayerFile) {
    // A file the unsafe names could reach if they were joined to the folder.
    ConfigFile bait;
    bait.set_value("player", "health", 3);
    // This lies one folder above players, where "../bait" would lead.
    ASSERT_TRUE(bait.save_encrypted((world() / "bait.dat").string(), sl->CONFIG_PASSWORD));
    // This is the path an empty name would give if ".dat" were simply appended to it.
    ASSERT_TRUE(bait.save_encrypted((world() / "players" / ".dat").string(), sl->CONFIG_PASSWORD));

    for (const char* name : {"../bait", "..", ".", "", "a/b", "a\\b", "../../x", ".hidden", "tab\tname"}) {
        // Removes the player of the round before, so each save deals with one bad name.
        game.players.clear();
        FakePlayer& p = game.players[2];
        p.name = name;
        p.record = full_record();
        // A name without a file is skipped and not reported as a failure, so one odd name does not
        // make the whole save fail.
        EXPECT_TRUE(sl->world_store().save_player(game)) << name;
        EXPECT_FALSE(sl->world_store().read_player_file(name).loaded) << name;
    }
    // The snapshot covers the whole temporary directory, not just players, so a file that escaped
    // upwards would be counted too: "../../x" would land in worlds.
    const auto files = test::snapshot(dir.path());
    EXPECT_EQ(files.size(), 2u);  // the two bait files, nothing written beside them
    EXPECT_TRUE(files.count("worlds/my world/bait.dat"));
}

// Three players cover the three paths: a survival player marked as flying, a dead one, and a
// creative flyer who must be left alone.
TEST_F(WorldTest, SavingEveryPlayerRespawnsTheDeadAndGroundsTheNonCreative) {
    FakePlayer& host = game.players[1];
    host.name = "host";
    host.record = full_record();
    host.record.gamemode = "survival";
    host.record.is_flying = true;
    FakePlayer& dead = game.players[2];
    dead.name = "dead";
    dead.record = full_record();
    dead.record.health = 0;
    dead.dead = true;
    FakePlayer& flyer = game.players[3];
    flyer.name = "flyer";
    flyer.record = full_record();

    ASSERT_TRUE(sl->world_store().save_player(game));
    EXPECT_EQ(test::snapshot(world() / "players").size(), 3u);
    // Saving corrects the live record as well as the file.
    EXPECT_FALSE(host.record.is_flying);
    EXPECT_FALSE(sl->world_store().read_player_file("host").record.is_flying);
    EXPECT_EQ(dead.respawns, 1);
    const PlayerRecord saved_dead = sl->world_store().read_player_file("dead").record;
    // The respawn comes before the write: the file holds the health and position of the respawned
    // player, not the 0 health set above.
    EXPECT_EQ(saved_dead.health, 20);
    EXPECT_EQ(saved_dead.position, (std::array<double, 2>{0, -21}));
    EXPECT_TRUE(sl->world_store().read_player_file("flyer").record.is_flying);

    // One peer: only its file, and its caller respawns it.
    std::filesystem::remove_all(world() / "players");
    dead.dead = true;
    ASSERT_TRUE(sl->world_store().save_player(game, 2));
    // Still 1 from the first save: the call for a single peer wrote the file without respawning.
    EXPECT_EQ(dead.respawns, 1);
    EXPECT_EQ(test::snapshot(world() / "players").size(), 1u);
    EXPECT_TRUE(sl->world_store().read_player_file("dead").loaded);
}

}  // namespace
}  // namespace stratum
