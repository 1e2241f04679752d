// The close request's saves and their order, and the back request's cases.
#include "GameFixture.h"
#include "platform/i18n/Translation.h"

namespace stratum::test {
namespace {

// The final names of the files written, in order.
std::vector<std::string>& written() {
    // Created on first use and shared by every test in the process, so each test has to clear it
    // before it counts on the contents.
    static std::vector<std::string> files;
    return files;
}

// Stands in as the hook called before a written file gets its final name. It keeps the file name
// without its folder, and returning true lets the write go through: the options file is read back
// from disk below.
bool record_write(const std::string&, const std::string& final_path) {
    written().push_back(std::filesystem::path(final_path).filename().string());
    return true;
}

// Records file writes through a global hook that is set for the length of one test.
class CloseRequest : public GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        written().clear();
        detail::before_rename_hook = &record_write;
    }
    void TearDown() override {
        // The hook is a global pointer. Left in place, it would go on recording the writes of
        // tests that have nothing to do with this fixture.
        detail::before_rename_hook = nullptr;
        GameFixture::TearDown();
    }
    // Counts the console lines that equal the text exactly; a line that merely contains it does
    // not count.
    std::size_t lines_saying(const std::string& text) const {
        std::size_t n = 0;
        for (const auto& l : console) n += l == text;
        return n;
    }
};

TEST_F(CloseRequest, SinglePlayerWritesMarkedChunksLevelPlayerThenOptions) {
    write_options(Value::object({{"render_chunk", "1"}}));
    make_world();
    start_game();
    run(5 * Game::CHUNK_STEP_FRAMES + 70);
    // Marks one chunk and unmarks all others, so the list below must hold a single chunk file,
    // r.0.-1.kst.
    for (auto& [pos, chunk] : game->chunks()) chunk.record.is_to_save = pos == GridPos{0, -1};
    game->mini_map_zoom = 70;
    // The flush has to come before the clear, or writes still pending would land in the emptied
    // list.
    flush_writes();  // the start's own writes go first
    written().clear();

    game->close_request();
    // No flush stands between the request and this check: close_request must have finished its
    // writes, in this order, by the time it returns.
    EXPECT_EQ(written(),
              (std::vector<std::string>{"r.0.-1.kst", "level.dat", "level.dat", "player.dat", "configs.cfg"}));
    EXPECT_EQ(lines_saying(tr("WINDOW_CLOSED_SAVED")), 1u);
    EXPECT_TRUE(loop->is_quit_requested());
    ConfigFile options;
    ASSERT_EQ(options.load(static_load().options_store().options_file_path()), ConfigFile::LoadResult::ok);
    EXPECT_EQ(value_text(options.get_value("options", "mini_map_zoom")), "70");
    // The player comes back where it stood.
    PlayerFile player = static_load().world_store().read_player_file("Player");
    ASSERT_TRUE(player.loaded);
    EXPECT_EQ(player.record.position, (std::array<double, 2>{0, -21}));
}

TEST_F(CloseRequest, HostWritesTheSameFilesSilently) {
    write_options();
    make_world();
    static_load().run().is_muti_mode = true;
    // Peer id 1 makes this game the host; the client test below passes 3.
    start_game(nullptr, std::make_unique<RecordingNetwork>(1));
    flush_writes();  // the start's own writes go first
    written().clear();
    game->close_request();
    EXPECT_EQ(written(), (std::vector<std::string>{"level.dat", "player.dat", "configs.cfg"}));
    EXPECT_EQ(lines_saying(tr("WINDOW_CLOSED_SAVED")), 0u);
}

TEST_F(CloseRequest, ClientWritesNothing) {
    write_options();
    static_load().run().is_muti_mode = true;
    start_game(nullptr, std::make_unique<RecordingNetwork>(3));
    // A chunk marked for saving gives the client something to write, so an empty list shows that
    // it skips even marked chunks.
    game->chunks().add(GridPos{0, 0}).record.is_to_save = true;
    flush_writes();  // the start's own writes go first
    written().clear();
    game->close_request();
    EXPECT_TRUE(written().empty());
    EXPECT_TRUE(loop->is_quit_requested());
}

TEST_F(CloseRequest, ServerWithoutAnOptionsFileWritesNoneOnClose) {
    static_load().run().is_dedicated_server = true;
    make_world();
    // The folder must exist before the properties are saved into it, and the file must be there
    // before the server starts.
    make_dirs(data_dir() + "/local_server");
    ConfigFile properties;
    properties.set_value("server", "spawn_protection_x_size", "0");
    ASSERT_TRUE(properties.save(data_dir() + "/local_server/server.properties"));
    start_game();
    flush_writes();  // the start's own writes go first
    written().clear();
    game->close_request();
    EXPECT_EQ(written(), (std::vector<std::string>{"level.dat"}));
    EXPECT_FALSE(file_exists(static_load().options_store().options_file_path()));
}

class BackRequest : public GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        write_options();
        make_world();
        start_game();
    }
    // Visibility and the flags in interface_state are separate, so the tests set and check both
    // where both matter.
    bool shown(const char* screen) { return game->interface().is_screen_visible(*game, screen); }
    void show(const char* screen) { game->interface().set_screen_visible(*game, screen, true); }
};

TEST_F(BackRequest, ClosesTheFrontmostScreenOnly) {
    show("inventory");
    game->interface_state().is_inventory = game->interface_state().is_input_frozen = true;
    game->back_request();
    EXPECT_FALSE(shown("inventory"));
    EXPECT_FALSE(game->interface_state().is_inventory);
    EXPECT_FALSE(game->interface_state().is_input_frozen);
    EXPECT_FALSE(shown("pause"));

    // The chat goes before the inventory behind it.
    game->interface_state().is_chat = true;
    // Only the flags are set here and no screen is shown, so one request has to pick the chat by
    // its flag and leave the inventory's alone.
    game->interface_state().is_inventory = true;
    game->back_request();
    EXPECT_FALSE(game->interface_state().is_chat);
    EXPECT_TRUE(game->interface_state().is_inventory);
}

TEST_F(BackRequest, SettingsGoBackToPauseAndPauseToggles) {
    show("options");
    game->back_request();
    EXPECT_FALSE(shown("options"));
    EXPECT_TRUE(shown("pause"));

    // Three requests in a row: options gives way to pause, pause closes, and with nothing open
    // pause comes up again.
    game->back_request();
    EXPECT_FALSE(shown("pause"));
    EXPECT_FALSE(game->interface_state().is_pause);
    // A direction held at the moment of pausing must be dropped from the list, along with input
    // being frozen.
    game->interface_state().move_input_list = {"left"};
    game->back_request();
    EXPECT_TRUE(shown("pause"));
    EXPECT_TRUE(game->interface_state().is_pause);
    EXPECT_TRUE(game->interface_state().is_input_frozen);
    EXPECT_TRUE(game->interface_state().move_input_list.empty());
}

TEST_F(BackRequest, DeadPlayerIgnoresIt) {
    // With nothing open, a request from a living player would bring up pause, as the test above
    // shows, so the death flag alone makes the difference.
    game->get_local_player()->is_dead = true;
    game->back_request();
    EXPECT_FALSE(shown("pause"));
}

}  // namespace
}  // namespace stratum::test
