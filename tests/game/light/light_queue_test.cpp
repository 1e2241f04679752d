// The light queue and the refresh queue: the order of jobs, the second buffer,
// one job a frame, the pause flag, the refills, and the interface refreshes.
#include <gtest/gtest.h>

#include "game/TestPlayer.h"
#include "game/light/LightFixture.h"
#include "platform/core/Wait.h"

namespace stratum::test {
namespace {

using Entries = std::vector<ChunkLightQueue::Entry>;

// What the refresh loop asked of the interface, with the frame it asked in.
class RefreshRecorder : public GameInterface {
public:
    // Holds the fixture's loop by its owner: the interface is made before the loop.
    explicit RefreshRecorder(const std::unique_ptr<MainLoop>& loop) : loop_(loop) {}
    std::vector<std::pair<int, std::uint64_t>> hotbar_slots;
    int inventories = 0;
    int crafting = 0;
    std::vector<std::string> labels;
    // The frame is noted with the slot so that a test can tell nine slots in one frame from one
    // slot in each of nine frames.
    void refresh_item_grid(Game&, int sort) override { hotbar_slots.emplace_back(sort, loop_->frame_count()); }
    void refresh_inventory(Game&) override { ++inventories; }
    void refresh_crafting_inventory(Game&) override { ++crafting; }
    void set_item_name_label(Game&, const std::string& text) override { labels.push_back(text); }

private:
    const std::unique_ptr<MainLoop>& loop_;
};

class LightQueueTest : public LightFixture {
protected:
    // The sky row has to be in place before the light is made, because the light takes its
    // daylight from it. Making a light may also queue jobs for chunks lit earlier, which is why
    // tests clear the queue afterwards.
    void lit_chunk(GridPos c) {
        put_chunk(c, {});
        set_sky_row(c, 255);
        make_light(c);
    }
    // Tests fill the queues first and start the loop after that, so the jobs they see are spent
    // only by the frames they run.
    void start_light_loop() { game->light_thread.start(loop->scheduler(), game->process_light(), game->get_id()); }
};

TEST_F(LightQueueTest, ACreateTakesTheWaitingJobsPlaceAndARepeatWaitsInTheSecondMap) {
    for (const GridPos c : {GridPos{0, 0}, GridPos{1, 0}, GridPos{2, 0}}) lit_chunk(c);
    // Lit one by one, each took in the borders of the ones before; start clean.
    game->light().jobs().clear();
    // Three different chunks now wait with one job each, in the order 0, 1, 2, which the final
    // check relies on.
    game->queue_chunk_light(GridPos{0, 0}, LightJob::relight);
    game->update_chunk_light_by_pos({1, 0});
    game->queue_chunk_light(GridPos{2, 0}, LightJob::relight);
    // The chunk's blocks change again while its job waits.
    game->update_chunk_light_by_pos({0, 0});
    // The waiting relight is not overwritten: a second request for the same chunk goes to the
    // other map, so the change made in between still gets a pass of its own.
    EXPECT_EQ(game->light().repeated_jobs().entries(), (Entries{{GridPos{0, 0}, LightJob::update}}));

    // A chunk that lost its light gets a "create", in place.
    game->get_chunk_light(GridPos{1, 0})->destroy();
    // A relight is asked for, but without a light there is nothing to relight, so the request
    // turns into a create. It replaces the waiting update at its position instead of going to the
    // second map.
    game->queue_chunk_light(GridPos{1, 0}, LightJob::relight);
    EXPECT_EQ(game->light().jobs().entries(),
              (Entries{{GridPos{0, 0}, LightJob::relight}, {GridPos{1, 0}, LightJob::create}, {GridPos{2, 0}, LightJob::relight}}));
}

TEST_F(LightQueueTest, OneJobAFrameAndTheSecondMapOnlyOnceTheFirstIsEmpty) {
    lit_chunk({0, 0});
    put_chunk({1, 0}, {});
    game->light().jobs().set(GridPos{7, 7}, LightJob::relight);  // not loaded: dropped, not counted
    game->light().jobs().set(GridPos{0, 0}, LightJob::relight);
    game->light().jobs().set(GridPos{1, 0}, LightJob::create);
    // The same chunk as in the first map, so this update must not run until the relight and
    // everything else queued there is done.
    game->light().repeated_jobs().set(GridPos{0, 0}, LightJob::update);
    start_light_loop();

    // One frame both drops the unloaded chunk and relights chunk 0; a dropped entry that used up
    // the frame would leave two jobs here.
    run(1);
    EXPECT_EQ(game->light().jobs().entries(), (Entries{{GridPos{1, 0}, LightJob::create}}));
    run(1);
    // The new light is there at once, its follow-up waits behind the queue.
    EXPECT_NE(game->get_chunk_light(GridPos{1, 0}), nullptr);
    EXPECT_EQ(game->light().jobs().entries(), (Entries{{GridPos{1, 0}, LightJob::relight}}));
    run(1);
    // Only the third frame runs the follow-up relight, so a new chunk takes two frames: one to
    // create its light and one to relight it.
    EXPECT_TRUE(game->light().jobs().empty());
    EXPECT_EQ(game->light().repeated_jobs().size(), 1u);
    run(1);  // the swap takes the whole frame
    EXPECT_EQ(game->light().jobs().entries(), (Entries{{GridPos{0, 0}, LightJob::update}}));
    EXPECT_TRUE(game->light().repeated_jobs().empty());
    // The update that moved up runs one frame after the swap, the fifth in all.
    run(1);
    EXPECT_TRUE(game->light().jobs().empty());
}

TEST_F(LightQueueTest, TheLoopDoesNothingWhileThePauseFlagIsUp) {
    lit_chunk({0, 0});
    game->queue_chunk_light(GridPos{0, 0}, LightJob::relight);
    start_light_loop();
    game->light().set_paused(true);
    // Several frames pass to show that the job is kept, neither run nor dropped, for as long as
    // the flag is up.
    run(3);
    EXPECT_EQ(game->light().jobs().size(), 1u);
    game->light().set_paused(false);
    run(1);
    EXPECT_TRUE(game->light().jobs().empty());
}

TEST_F(LightQueueTest, RefreshAllLightGivesTopChunksTheSkyAndQueuesEveryChunk) {
    // The solid bottom row makes the row handed down to the chunk below differ from open sky, so
    // overwriting it would be noticed.
    auto upper = std::vector<std::string>(15, "................");
    upper.push_back("################");
    put_chunk({0, 0}, upper);
    make_light({0, 0});
    put_chunk({0, 1}, {});
    make_light({0, 1});
    put_chunk({3, 0}, {});  // loaded, not lit yet
    // With the row gone, the 80 expected below can only have been put there by the refresh.
    game->chunks().erase_sky_row(GridPos{0, 0});
    // A copy, taken before the refresh, to compare with what the row holds afterwards.
    const auto handed_down = game->chunks().sky_row(GridPos{0, 1})[0];
    game->clock().set_sky_light(80);

    game->refresh_all_light();
    std::array<std::uint8_t, 16> night;
    night.fill(80);
    // Nothing is loaded above this chunk, so it counts as a top chunk and gets the clock's level
    // in all 16 columns.
    EXPECT_EQ(game->chunks().sky_row(GridPos{0, 0})[0], night);
    EXPECT_EQ(game->chunks().sky_row(GridPos{0, 1})[0], handed_down);  // it gets its row from above
    EXPECT_EQ(game->light().jobs().entries(),
              (Entries{{GridPos{0, 0}, LightJob::relight}, {GridPos{0, 1}, LightJob::relight}, {GridPos{3, 0}, LightJob::create}}));
    // Were the flag still up, the light loop would leave all the jobs just queued untouched.
    EXPECT_FALSE(game->light().is_paused());
}

TEST_F(LightQueueTest, RefreshAroundQueuesTheLitNeighboursInTheirOrder) {
    // Lit in another order than the one expected below, so the result cannot simply follow the
    // order of loading.
    for (const GridPos c : {GridPos{0, 0}, GridPos{2, 2}, GridPos{1, 0}, GridPos{2, 1}}) lit_chunk(c);
    game->light().jobs().clear();
    put_chunk({0, 1}, {});  // a neighbour without light is left out
    game->refresh_around_light(GridPos{1, 1});
    // The sides come before the corners: above, right, below right, above left. The centre is not
    // queued, nor are the neighbours that are not loaded.
    EXPECT_EQ(game->light().jobs().entries(),
              (Entries{{GridPos{1, 0}, LightJob::relight}, {GridPos{2, 1}, LightJob::relight}, {GridPos{2, 2}, LightJob::relight}, {GridPos{0, 0}, LightJob::relight}}));
}

TEST_F(LightQueueTest, TheDedicatedServerQueuesNoLightForChangedBlocks) {
    // Set before the chunk is lit, so the whole test runs under the server's rule.
    static_load().run().is_dedicated_server = true;
    lit_chunk({0, 0});
    game->update_chunk_light_by_pos({0, 0});
    EXPECT_TRUE(game->light().jobs().empty());
}

class RefreshQueueTest : public LightFixture {
protected:
    // Not owned: make_interface gives the recorder away and keeps this pointer only to read what
    // was noted.
    RefreshRecorder* ui = nullptr;
    PlayerEntity* player = nullptr;

    std::unique_ptr<GameInterface> make_interface() override {
        auto recorder = std::make_unique<RefreshRecorder>(loop);
        ui = recorder.get();
        return recorder;
    }
    // The base set-up has to come first, as it makes the game and the loop used here. The player
    // is in place before the refresh task starts, since the name label reads the item in hand.
    void SetUp() override {
        LightFixture::SetUp();
        player = game->players->add_child(std::make_unique<TestPlayer>());
        game->player = player;
        game->refresh_thread.start(loop->scheduler(), game->process_refresh(), game->get_id());
    }
};

TEST_F(RefreshQueueTest, AKeyAskedForTwiceRunsTwiceOnTwoPasses) {
    game->append_process_refresh(InterfaceRefresh::inventory);
    game->append_process_refresh(InterfaceRefresh::inventory);
    // The lists hold a key once each: the first request fills the first list, the repeat goes to
    // the second.
    EXPECT_EQ(game->light().refreshes().size(), 1u);
    EXPECT_EQ(game->light().repeated_refreshes().size(), 1u);
    run(1);
    EXPECT_EQ(ui->inventories, 1);
    run(1);  // the second list moves up
    EXPECT_EQ(ui->inventories, 1);
    run(1);
    EXPECT_EQ(ui->inventories, 2);
}

TEST_F(RefreshQueueTest, TheHotbarIsRedrawnOneSlotAFrame) {
    game->append_process_refresh(InterfaceRefresh::item_grid);
    // Three frames more than the nine slots need, so a tenth redraw would be caught as well.
    run(12);
    ASSERT_EQ(ui->hotbar_slots.size(), 9u);
    for (int i = 0; i < 9; ++i) {
        EXPECT_EQ(ui->hotbar_slots[i].first, i);
        // Measured from the first slot, so the test does not depend on the frame in which the
        // redraw begins.
        EXPECT_EQ(ui->hotbar_slots[i].second, ui->hotbar_slots[0].second + static_cast<std::uint64_t>(i));
    }
    EXPECT_TRUE(game->light().refreshes().empty());
}

TEST_F(RefreshQueueTest, ANameLabelWaitingForAnItemHoldsBackNothingElse) {
    // "AIR" stands for an empty hand, for which there is no name to show yet.
    player->in_hand_item_name = "AIR";
    game->append_process_refresh(InterfaceRefresh::inventory);
    game->append_process_refresh(InterfaceRefresh::inventory);
    game->append_process_refresh(InterfaceRefresh::item_name_label);
    run(1);
    EXPECT_EQ(ui->inventories, 1);
    // The label's key stays in the list while it waits, and the inventory's key, which has run, is
    // gone.
    EXPECT_EQ(game->light().refreshes(), (std::vector<InterfaceRefresh>{InterfaceRefresh::item_name_label}));
    // One frame moves the second list up and one runs it. Unlike the light queue, this must happen
    // although the first list still holds the label.
    run(2);
    EXPECT_EQ(ui->inventories, 2);
    EXPECT_TRUE(ui->labels.empty());

    player->in_hand_item_name = "TORCH";
    run(1);
    EXPECT_EQ(ui->labels, (std::vector<std::string>{"TORCH"}));
    // Showing the name also starts its timer at the full time.
    EXPECT_DOUBLE_EQ(game->interface_state().item_name_timer, StaticLoad::ITEM_NAME_SHOW_TIME);
    EXPECT_TRUE(game->light().refreshes().empty());
}

}  // namespace
}  // namespace stratum::test
