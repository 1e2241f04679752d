// The developer's way into a world: its flags and the world it creates.
#include "GameFixture.h"

namespace stratum::test {
namespace {

// Every row is parsed on its own. Without flags the result is world "world" of type "default". A
// flag with no value, a name that climbs out of its folder or starts with a dot, an unlisted type
// and an unknown flag each fail the whole parse.
TEST(DeveloperStartArguments, ReadsFlagsAndRefusesWhatCannotBeAWorld) {
    using Args = std::vector<std::string>;
    struct Case {
        Args args;
        bool ok;
        std::string world;
        std::string type;
    };
    const std::vector<Case> cases = {
        {{}, true, "world", "default"},
        {{"--world", "Meadow", "--type", "flat", "--seed", "42"}, true, "Meadow", "flat"},
        {{"--data-dir", "/tmp/x", "--world", "a b"}, true, "a b", "default"},
        {{"--world"}, false, "", ""},
        {{"--world", "../escape"}, false, "", ""},
        {{"--world", ".hidden"}, false, "", ""},
        {{"--type", "caves"}, false, "", ""},
        {{"--fast"}, false, "", ""},
    };
    for (const auto& c : cases) {
        const auto got = DeveloperStart::parse_arguments(c.args);
        EXPECT_EQ(got.ok, c.ok) << testing::PrintToString(c.args);
        // The empty strings in the refused rows are placeholders, so names are compared only where
        // success was both expected and given.
        if (c.ok && got.ok) {
            EXPECT_EQ(got.world, c.world);
            EXPECT_EQ(got.world_type, c.type);
        }
    }
    // "-7" starts with a dash and must still be read as the seed's value, not as a flag. The seed
    // stays text at this stage.
    const auto full = DeveloperStart::parse_arguments({"--data-dir", "/tmp/x", "--seed", "-7"});
    EXPECT_EQ(full.data_dir, std::optional<std::string>("/tmp/x"));
    EXPECT_EQ(full.seed, std::optional<std::string>("-7"));
    // A chat line with spaces is one argument, and a repeated flag appends in order instead of
    // replacing the earlier line.
    const auto chat = DeveloperStart::parse_arguments({"--chat", "/tp 100 -20", "--allow-cheat", "--chat", "hi"});
    ASSERT_TRUE(chat.ok);
    EXPECT_TRUE(chat.allow_cheat);
    EXPECT_EQ(chat.chat, (std::vector<std::string>{"/tp 100 -20", "hi"}));
    EXPECT_FALSE(DeveloperStart::parse_arguments({"--chat"}).ok);
}

// The variable's text is handed in as a parameter, so no row depends on the environment of the
// machine running the test.
TEST(DeveloperStartArguments, TouchEmulationByFlagOrByTheEnvironment) {
    struct Case {
        std::vector<std::string> args;
        const char* variable;  // null: not set
        bool on;
    };
    const Case cases[] = {
        {{}, nullptr, false},
        {{"--touch-emulation"}, nullptr, true},
        {{"--no-touch-emulation"}, nullptr, false},
        {{}, "1", true},
        {{}, "ON", true},
        {{}, "yes", true},
        {{}, "True", true},
        {{}, "0", false},
        {{}, "off", false},
        {{}, "", false},
        {{}, "2", false},
        // The flag wins over the environment, both ways; the last flag counts.
        {{"--no-touch-emulation"}, "1", false},
        {{"--touch-emulation"}, "0", true},
        {{"--touch-emulation", "--no-touch-emulation"}, nullptr, false},
    };
    for (const Case& c : cases) {
        const auto options = DeveloperStart::parse_arguments(c.args);
        // Stops at the first refused row, because the answer below means something only for
        // options that parsed.
        ASSERT_TRUE(options.ok) << options.error;
        EXPECT_EQ(DeveloperStart::touch_emulation(options, c.variable), c.on)
            << testing::PrintToString(c.args) << " " << (c.variable ? c.variable : "(unset)");
    }
    EXPECT_NE(std::string(DeveloperStart::usage()).find("--touch-emulation"), std::string::npos);
    EXPECT_NE(std::string(DeveloperStart::usage()).find(DeveloperStart::TOUCH_EMULATION_VARIABLE), std::string::npos);
}

TEST(DeveloperStartArguments, HungerAndItemsForATestOfHarm) {
    // An item without a count means one, so "ARROW" becomes {"ARROW", 1}.
    const auto harm = DeveloperStart::parse_arguments({"--hunger", "0", "--give", "BOW:64", "--give", "ARROW"});
    ASSERT_TRUE(harm.ok);
    // Zero must arrive as a set value, distinct from an absent flag.
    EXPECT_EQ(harm.hunger, std::optional<std::int64_t>(0));
    EXPECT_EQ(harm.give, (std::vector<std::pair<std::string, std::int64_t>>{{"BOW", 64}, {"ARROW", 1}}));
    // 0 passes above, while its neighbour -1 and 21 are refused.
    for (const char* bad : {"21", "-1", "x"}) EXPECT_FALSE(DeveloperStart::parse_arguments({"--hunger", bad}).ok) << bad;
    // 64 passes above; 0 and 65 fall outside the range, and a count needs a name before it.
    for (const char* bad : {"BOW:0", "BOW:65", ":3", "BOW:x"})
        EXPECT_FALSE(DeveloperStart::parse_arguments({"--give", bad}).ok) << bad;
}

class DeveloperWorld : public GameFixture {};

TEST_F(DeveloperWorld, CreatesAPlayableWorldOnceAndLeavesAnExistingOneAlone) {
    ASSERT_TRUE(DeveloperStart::create_world_if_missing("made", std::string("not a number"), "flat"));
    LevelDat level = static_load().world_store().read_level_dat(world_dir("made"));
    ASSERT_TRUE(level.ok());
    const std::string seed = value_text(level.world_info["seed"]);
    EXPECT_FALSE(seed.empty());
    // to_string writes plain decimal digits, so equality rules out leftover words, a fraction or
    // padding such as "007".
    EXPECT_EQ(std::to_string(read_int(seed)), seed);  // a random whole number stands in
    EXPECT_EQ(value_text(level.world_info["world_type"]), "flat");
    // The four chunks that meet at the origin are on disk straight after creation, before any game
    // has run.
    for (auto [x, y] : {std::pair{-1, -1}, {-1, 0}, {0, -1}, {0, 0}}) EXPECT_TRUE(file_exists(chunk_file(x, y, "made")));

    std::string before;
    ASSERT_TRUE(read_file(world_dir("made") + "/level.dat", before));
    // Seed and type differ from the first call, so a rewrite would show in the bytes. An existing
    // world still counts as success.
    ASSERT_TRUE(DeveloperStart::create_world_if_missing("made", std::string("5"), "default"));
    std::string after;
    ASSERT_TRUE(read_file(world_dir("made") + "/level.dat", after));
    EXPECT_EQ(before, after);
    EXPECT_FALSE(DeveloperStart::create_world_if_missing("..", std::nullopt, "flat"));
}

// What the start asks the entity layer to make from a chunk file.
class RecordingFactory : public EntityFactory {
public:
    std::vector<Value> made;
    // Records the request and makes nothing, so the test sees the creation lists without any real
    // entity.
    std::unique_ptr<Entity> make_entity(Game&, const Value& args) override {
        made.push_back(args);
        return nullptr;
    }
};

TEST_F(DeveloperWorld, StoredBeingsComeBackAsCreationListsAndLostOnesMarkTheChunk) {
    write_options(Value::object({{"render_chunk", "1"}}));
    make_world();
    ConfigFile chunk;
    ASSERT_EQ(chunk.load_encrypted(chunk_file(0, 0), static_load().CONFIG_PASSWORD), ConfigFile::LoadResult::ok);
    // Five ids are listed, but "lost" gets no record under "entity".
    chunk.set_value("chunk", "entity_list", Value::array({"i", "a1", "a2", "m", "lost"}));
    // Stored as kind, name, count, position; the creation list puts the position before the count
    // and the id last.
    chunk.set_value("entity", "i", Value::array({"item", "DIRT", 4, vec2(10, 20)}));
    chunk.set_value("entity", "a1",
                    Value::array({"arrow", "ARROW", vec2(1, 2), vec2(3, 4), vec2(5, 6), "player", "u", "Ann", false}));
    chunk.set_value("entity", "a2",
                    Value::array({"arrow", "ARROW", vec2(1, 2), vec2(0, 0), vec2(0, 0), "skeleton", "s", "x", true}));
    chunk.set_value("entity", "m", Value::array({"pig", "Pig", vec2(30, 40), 7}));
    // The file must be written before the Game exists, since the game reads it on entering the
    // loop.
    ASSERT_TRUE(chunk.save_encrypted(chunk_file(0, 0), static_load().CONFIG_PASSWORD));

    auto factory = std::make_unique<RecordingFactory>();
    // Taken before the move: ownership passes on through the services, and the pointer is good
    // only while the factory lives.
    RecordingFactory* made = factory.get();
    GameServices services;
    services.entity_factory = std::move(factory);
    game = loop->root().add_child(std::make_unique<Game>(std::move(services)));

    // Five ids less the skeleton's arrow and "lost" leave three. No frame has run, so the requests
    // came during add_child itself.
    ASSERT_EQ(made->made.size(), 3u);
    // An item with no horizontal speed and two seconds before it can be collected.
    EXPECT_EQ(made->made[0], Value::array({"item", "DIRT", vec2(10, 20), 4, 0, 2, "i"}));
    // The id moves up to second place, and the other stored fields keep their order.
    EXPECT_EQ(made->made[1], Value::array({"arrow", "a1", "ARROW", vec2(1, 2), vec2(3, 4), vec2(5, 6), "player", "u",
                                           "Ann", false}));
    // A mob's arrow is not brought back.
    EXPECT_EQ(made->made[2], Value::array({"pig", "m", "Pig", vec2(30, 40), 7}));
    // "lost" has no record: the next save writes the list without it.
    EXPECT_TRUE(game->chunks().record(GridPos{0, 0})->is_to_save);
}

}  // namespace
}  // namespace stratum::test
