// The player's frame: which of its 25 steps act on which peer, in order.
#include "FakeRelay.h"

namespace stratum::test {
namespace {

// A player that writes down each step that acts.
class RecordingPlayer : public Player {
public:
    // Names pile up in the order the hook reports them. one_frame empties the list just before the
    // measured frame, so earlier steps don't count.
    std::vector<std::string> steps;

protected:
    void frame_step_ran(std::string_view name) override { steps.emplace_back(name); }
};

// The steps by number, as the frame runs them.
const char* const STEP_NAMES[26] = {
    "",
    "update_current_velocity",
    "move_and_slide",
    "update_sound_by_data",
    "update_animation_by_data",
    "update_local_effect",
    "update_local_fire_damage_by_data",
    "update_local_hunger",
    "update_local_health_recover",
    "update_local_attack_timer",
    "update_local_punch_timer",
    "update_is_in_loaded_chunk",
    "update_local_eat",
    "update_shoot_timer",
    "update_local_fall_damage_by_data",
    "update_local_velocity",
    "update_local_gravity",
    "update_local_is_on_ladder",
    "update_local_is_reading_sign",
    "update_local_set_block",
    "update_local_move_by_data",
    "update_local_item_in_hand",
    "update_local_state_dict",
    "update_local_changed_state_dict",
    "upload_local_player_changed_state_dict",
    "update_last_velocity",
};

// Position 0 of STEP_NAMES is an empty filler, so a number here is the step's own number:
// named({1, 25}) gives "update_current_velocity" and "update_last_velocity". Numbers must stay
// within 0 to 25, as the lookup has no range check.
std::vector<std::string> named(std::initializer_list<int> numbers) {
    std::vector<std::string> out;
    for (const int n : numbers) out.emplace_back(STEP_NAMES[n]);
    return out;
}

class FrameOrder : public RelayFixture {
protected:
    // One frame of a recording player owned by `owner` on `peer`.
    std::vector<std::string> one_frame(std::int64_t peer, std::int64_t owner, bool multiplayer) {
        // This flag is shared by all peers of the fixture, so it is set before the player exists
        // and put back to true at the end. Otherwise the first case, single player, would leak
        // into the next ones.
        static_load().run().is_muti_mode = multiplayer;
        auto made = std::make_unique<RecordingPlayer>();
        made->player_peer_id = owner;
        made->player_name = "Rec";
        made->uuid = player_uuid("Rec");
        RecordingPlayer* p = games[peer]->players->add_child(std::move(made));
        p->unfreeze();
        p->steps.clear();
        loops[peer]->run_frame(kFrame);
        // The steps are copied out before queue_free, since the player may not outlive the frame
        // that follows.
        std::vector<std::string> steps = p->steps;
        p->queue_free();
        loops[peer]->run_frame(kFrame);
        static_load().run().is_muti_mode = true;
        return steps;
    }
};

TEST_F(FrameOrder, EachRoleRunsItsStepsInTheFramesOrder) {
    struct Case {
        const char* role;
        std::int64_t peer, owner;
        bool multiplayer;
        std::vector<std::string> steps;
    };
    // Steps 5 to 9 run on the host for each player and are absent on clients. Steps 10 to 16 run
    // only where the player is owned, and step 24, the upload, only for a client's own player. A
    // new step has to be added to each role that runs it.
    const std::vector<Case> cases = {
        {"single player: everything but the synchronisation", HOST, HOST, false,
         named({1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 25})},
        {"the host's own player: everything but the upload", HOST, HOST, true,
         named({1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22, 23, 25})},
        {"a client's player on the host", HOST, ANN, true,
         named({2, 3, 4, 5, 6, 7, 8, 9, 17, 19, 22, 23, 25})},
        {"a client's own player", ANN, ANN, true,
         named({1, 2, 3, 4, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22, 23, 24, 25})},
        {"another client's player on a client", ANN, BOB, true, named({2, 3, 4, 17, 19, 25})},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.role);
        // Comparing whole vectors catches a missing step, an extra one and a swapped pair alike.
        EXPECT_EQ(one_frame(c.peer, c.owner, c.multiplayer), c.steps);
    }
}

TEST_F(FrameOrder, ACopyNotOwnedHereHasNoVelocityOfItsOwn) {
    Player& copy = player(ANN, BOB);
    copy.velocity = {300, -200};
    frames(1);
    EXPECT_EQ(copy.velocity, Vector2(0, 0));
    EXPECT_EQ(copy.current_velocity, Vector2(0, 0));
    // The owner keeps its own, capped from above on both axes.
    Player& own = player(BOB, BOB);
    // The two axes lie on either side of the cap: 2500 is cut to 2000, while -3000 passes because
    // there is no limit from below.
    own.velocity = {2500, -3000};
    frames(1);
    EXPECT_EQ(own.current_velocity, Vector2(2000, -3000));
    // Step 25 comes last in the frame, so last_velocity must already equal the velocity that step
    // 1 set in this same frame.
    EXPECT_EQ(own.last_velocity, own.current_velocity);
}

TEST_F(FrameOrder, InSinglePlayerNoChangeSetFills) {
    static_load().run().is_muti_mode = false;
    Player& p = player(HOST, HOST);
    // Starting from an empty object means that any entry found later was written during the three
    // frames, in answer to the changed face_state and position.
    p.changed_state_dict = Value::object();
    p.face_state = 1;
    p.position = {5, 5};
    frames(3);
    EXPECT_TRUE(p.changed_state_dict.empty());
    EXPECT_TRUE(p.only_server_change_state_dict.empty());
    static_load().run().is_muti_mode = true;
}

}  // namespace
}  // namespace stratum::test
