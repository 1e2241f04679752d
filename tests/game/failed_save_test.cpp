// Saves on a disk that takes no more: full, read-only, or a write layer that
// refuses. A failed save is reported, never taken for success, and the old
// files stay whole.
#include <filesystem>
#include <functional>

#include "GameFixture.h"
#include "support/SmallTmpfs.h"

namespace stratum::test {
namespace {

// The write layer of a full disk: the temporary goes, the write fails.
bool refuse_write(const std::string& temp_path, const std::string&) {
    std::filesystem::remove(temp_path);
    return false;
}

class FailedSave : public GameFixture {
protected:
    void TearDown() override {
        detail::before_rename_hook = nullptr;
        GameFixture::TearDown();
    }
    std::string bytes_of(const std::string& path) const {
        std::string out;
        read_file(path, out);
        return out;
    }
    bool said(const std::string& text) const {
        for (const auto& l : console)
            if (l.find(text) != std::string::npos) return true;
        return false;
    }
    // A running single-player world with a marked chunk and a clock moved on.
    void start_and_mark() {
        write_options(Value::object({{"render_chunk", "1"}}));
        make_world();
        start_game();
        run(5 * Game::CHUNK_STEP_FRAMES + 70);
        ASSERT_FALSE(game->is_game_frozen) << game->start_failure << " " << (console.empty() ? "" : console.back());
        game->chunks().add(GridPos{0, -1}).record.is_to_save = true;
    }
    // Closing fails, keeps the game open with a notice and every file as it
    // was; once writes work again, the next close saves and ends the run.
    void expect_close_fails_then_succeeds(const std::function<void()>& heal) {
        const std::string level = bytes_of(world_dir() + "/level.dat");
        const std::string chunk = bytes_of(chunk_file(0, -1));
        const std::string player = bytes_of(world_dir() + "/players/player.dat");
        ASSERT_FALSE(level.empty());
        console.clear();
        game->close_request();
        EXPECT_FALSE(loop->is_quit_requested());
        EXPECT_TRUE(game->last_save_failed);
        EXPECT_TRUE(said("WORLD_SAVE_FAILED") || said("could not be saved"));
        EXPECT_FALSE(said("游戏已自动保存"));
        EXPECT_EQ(bytes_of(world_dir() + "/level.dat"), level);
        EXPECT_EQ(bytes_of(chunk_file(0, -1)), chunk);
        EXPECT_EQ(bytes_of(world_dir() + "/players/player.dat"), player);
        EXPECT_TRUE(game->chunks().record(GridPos{0, -1})->is_to_save);

        heal();
        console.clear();
        game->close_request();
        EXPECT_TRUE(loop->is_quit_requested());
        EXPECT_FALSE(game->last_save_failed);
        EXPECT_TRUE(said("游戏已自动保存"));
        EXPECT_TRUE(file_exists(world_dir() + "/players/player.dat"));
        EXPECT_FALSE(game->chunks().record(GridPos{0, -1})->is_to_save);
    }
};

TEST_F(FailedSave, AWriteLayerThatRefusesKeepsTheGameOpenUntilASaveWorks) {
    start_and_mark();
    detail::before_rename_hook = &refuse_write;
    expect_close_fails_then_succeeds([] { detail::before_rename_hook = nullptr; });
}

// The same on a real file system: a small tmpfs, full and then read-only.
TEST_F(FailedSave, AFullAndAReadOnlyDataFolder) {
    SmallTmpfs disk(dir / "disk", 2u << 20);
    if (!disk.mounted()) GTEST_SKIP() << "no tmpfs can be mounted here";
    set_data_dir_override(disk.path().string());
    start_and_mark();
    disk.fill();
    expect_close_fails_then_succeeds([&] { disk.unfill(); });

    loop = std::make_unique<MainLoop>();
    start_and_mark();
    ASSERT_TRUE(disk.set_read_only(true));
    expect_close_fails_then_succeeds([&] { ASSERT_TRUE(disk.set_read_only(false)); });
    set_data_dir_override(dir.path().string());
}

// The server cannot stay open for a person to free space: it ends, and knows
// that its last save failed (its main then exits with an error); a host with
// a window stays open like the single player.
TEST_F(FailedSave, TheServerEndsAndKnowsItsLastSaveFailed) {
    write_options();
    make_world();
    static_load().run().is_dedicated_server = true;
    make_dirs(data_dir() + "/local_server");
    ConfigFile properties;
    properties.set_value("server", "spawn_protection_x_size", "0");
    ASSERT_TRUE(properties.save(data_dir() + "/local_server/server.properties"));
    start_game();
    ASSERT_TRUE(game->start_failure.empty());
    detail::before_rename_hook = &refuse_write;
    EXPECT_FALSE(game->save_world());
    game->close_request();
    EXPECT_TRUE(game->last_save_failed);
    EXPECT_TRUE(loop->is_quit_requested());
    static_load().run().is_dedicated_server = false;

    loop = std::make_unique<MainLoop>();
    static_load().run().is_muti_mode = true;
    start_game(nullptr, std::make_unique<RecordingNetwork>(1));
    game->close_request();
    EXPECT_TRUE(game->last_save_failed);
    EXPECT_FALSE(loop->is_quit_requested());
}

// A chunk whose save fails as it expires is freed all the same (its write is
// the writer thread's, after the frame): the failure is reported, the bytes
// are held, a reload reads them (never the older file) and marks the chunk,
// and the next save puts it on disk.
TEST_F(FailedSave, AnExpiredChunkThatCannotBeWrittenComesBackFromItsHeldBytes) {
    start_and_mark();
    const GridPos chunk{0, -1};
    const std::string before = bytes_of(chunk_file(0, -1));
    // A block the file does not have yet.
    game->blocks().set({3, -3}, BlockLayer::solid, static_cast<int>(static_load().get_block_id_by_name("STONE")), false);
    detail::before_rename_hook = &refuse_write;
    // The player walks far away: its old chunks leave every range.
    const Vector2 home = game->get_local_player()->position;
    game->get_local_player()->position = {100 * 800.0, -21};
    run_seconds(StaticLoad::CHUNK_FREE_TIME + 12);
    flush_writes();
    run(1);  // the failures come back on the next frame
    EXPECT_FALSE(game->chunks().contains(chunk));
    EXPECT_EQ(bytes_of(chunk_file(0, -1)), before);
    EXPECT_TRUE(said("r.0.-1.kst could not be written"));
    EXPECT_TRUE(static_load().world_store().writer().failed(chunk_file(0, -1)));

    // Back home with the disk still refusing: the chunk comes from the held bytes.
    game->get_local_player()->position = home;
    run_seconds(3);
    ASSERT_TRUE(game->chunks().contains(chunk));
    EXPECT_EQ(game->get_block_id(GridPos{3, -3}, BlockLayer::solid), static_load().get_block_id_by_name("STONE"));
    EXPECT_TRUE(game->chunks().record(chunk)->is_to_save);

    detail::before_rename_hook = nullptr;
    ASSERT_TRUE(game->save_world());
    EXPECT_NE(bytes_of(chunk_file(0, -1)), before);
    EXPECT_FALSE(game->chunks().record(chunk)->is_to_save);
}

}  // namespace
}  // namespace stratum::test
