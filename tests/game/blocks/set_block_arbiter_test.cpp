// Arbitration of one batch of the set-block queue, without a scene: the
// protected area, one winner per cell, and the failure records.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "game/SetBlockArbiter.h"
#include "game/SetBlockRequest.h"

namespace stratum {
namespace {

// The sync flag follows from the requester: false for DESTROY and true for everyone else, so a
// test that needs another value sets it afterwards. The layer word goes through
// block_layer_or_solid, so a word that names no layer still gives a usable request.
SetBlockRequest req(std::int64_t time, std::string who, std::int64_t id, GridPos cell, std::string layer = "solid") {
    SetBlockRequest r;
    r.time = time;
    r.requester = std::move(who);
    r.block_id = id;
    r.cell = cell;
    r.layer = block_layer_or_solid(layer);
    r.is_to_sync = r.requester != SetBlockRequest::DESTROY;
    return r;
}

// Keys of standing are spelt "x,y,layer" without spaces, as in "4,4,back". A key spelt otherwise
// is not found and its cell reads as 0, the same as a cell left out on purpose.
SetBlockArbiter::Outcome run(const std::vector<SetBlockRequest>& batch,
                             const SetBlockArbiter::ProtectionTest& refused = nullptr,
                             std::map<std::string, std::int64_t> standing = {}) {
    return SetBlockArbiter::arbitrate(batch, refused, [&](GridPos c, BlockLayer layer) {
        auto it = standing.find(std::to_string(c.x) + "," + std::to_string(c.y) + "," + block_layer_word(layer));
        return it == standing.end() ? std::int64_t{0} : it->second;
    });
}

TEST(SpawnProtection, AreaOfEachSize) {
    struct Case {
        GridPos size;
        GridPos cell;
        bool protected_;
    };
    // A positive size n on an axis covers the coordinates -n to n - 1, so 8 covers -8 to 7 and
    // leaves 8 out. One axis is enough: with {8, 4} the cell {7, 100} is protected by its column
    // and {100, 3} by its row. A -1 beside a zero or positive size adds nothing; it takes -1 on
    // both axes to protect everything.
    const Case cases[] = {
        // The dedicated server's default: sixteen columns each side, every row.
        {{16, -1}, {-16, 900}, true},
        {{16, -1}, {15, -900}, true},
        {{16, -1}, {16, 0}, false},
        {{16, -1}, {-17, 0}, false},
        {{-1, -1}, {123456, -98765}, true},
        {{8, 4}, {7, 100}, true},
        {{8, 4}, {-8, 100}, true},
        {{8, 4}, {8, 100}, false},
        {{8, 4}, {100, -4}, true},
        {{8, 4}, {100, 3}, true},
        {{8, 4}, {100, 4}, false},
        // Sizes that protect nothing by themselves.
        {{0, 0}, {0, 0}, false},
        {{-1, 0}, {0, 0}, false},
        {{0, -1}, {0, 0}, false},
        {{-2, -2}, {0, 0}, false},
        {{0, 5}, {1000, -5}, true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(SetBlockArbiter::is_protected(c.cell, c.size), c.protected_)
            << "size (" << c.size.x << ", " << c.size.y << ") cell (" << c.cell.x << ", " << c.cell.y << ")";
}

TEST(SetBlockArbiter, FirstRequestForACellWinsAndTheLaterOneIsAConflict) {
    const auto out = run({req(10, "a", 0, {3, 4}), req(12, "b", 0, {3, 4})});
    ASSERT_EQ(out.winners.size(), 1u);
    EXPECT_EQ(out.winners[0].requester, "a");
    ASSERT_EQ(out.failures.size(), 1u);
    EXPECT_EQ(out.failures[0].request.requester, "b");
    EXPECT_EQ(out.failures[0].reason, SetBlockArbiter::Reason::conflict);
    EXPECT_EQ(out.failures[0].shown_block_id, 0);
}

TEST(SetBlockArbiter, EqualTimesKeepTheStandingWinner) {
    // A standing winner gives way to a strictly smaller time. At 10 against 10 neither is older,
    // so the order in the batch decides.
    const auto out = run({req(10, "a", 5, {0, 0}), req(10, "b", 7, {0, 0})});
    ASSERT_EQ(out.winners.size(), 1u);
    EXPECT_EQ(out.winners[0].requester, "a");
    ASSERT_EQ(out.failures.size(), 1u);
    EXPECT_EQ(out.failures[0].request.requester, "b");
    // Nothing stands in this cell, so the 5 is the winner's block id: on the same layer a loser is
    // told what the winner is about to put there.
    EXPECT_EQ(out.failures[0].shown_block_id, 5);
}

TEST(SetBlockArbiter, AnOlderOrDestroyRequestTakesTheCell) {
    // A later destroy wins over a placement; an older time wins over a younger.
    for (const auto& late : {req(99, SetBlockRequest::DESTROY, 0, {1, 1}), req(5, "b", 0, {1, 1})}) {
        // Both late requests come second in the batch. Time 99 wins through its requester alone
        // and time 5 through being below 10; the order in the batch would have kept "a" with its
        // block 9.
        const auto out = run({req(10, "a", 9, {1, 1}), late});
        ASSERT_EQ(out.winners.size(), 1u);
        EXPECT_EQ(out.winners[0], late);
        ASSERT_EQ(out.failures.size(), 1u);
        EXPECT_EQ(out.failures[0].request.requester, "a");
        EXPECT_EQ(out.failures[0].reason, SetBlockArbiter::Reason::conflict);
        EXPECT_EQ(out.failures[0].shown_block_id, 0) << "the displaced winner learns the new winner's block";
    }
}

TEST(SetBlockArbiter, ASecondDestroyOfOneCellReplacesTheFirst) {
    const auto first = req(1, SetBlockRequest::DESTROY, 0, {2, 2});
    const auto second = req(2, SetBlockRequest::DESTROY, 0, {2, 2});
    // The destroy rule outweighs time between two destroys as well: 2 is later than 1, yet it
    // takes the cell. The displaced one still leaves a failure, so whoever reads the failures must
    // cope with a requester that is no player.
    const auto out = run({first, second});
    ASSERT_EQ(out.winners.size(), 1u);
    EXPECT_EQ(out.winners[0], second);
    ASSERT_EQ(out.failures.size(), 1u);
    EXPECT_EQ(out.failures[0].request, first);
}

TEST(SetBlockArbiter, AnotherLayerOfAClaimedCellFailsWithWhatStandsOnItsLayer) {
    // Cells are claimed without regard to the layer, so a break on "back" and one on "solid"
    // collide although they would touch different blocks.
    const auto out = run({req(1, "a", 0, {4, 4}, "back"), req(2, "b", 0, {4, 4}, "solid")}, nullptr,
                         {{"4,4,solid", 3}, {"4,4,back", 5}});
    ASSERT_EQ(out.winners.size(), 1u);
    EXPECT_EQ(out.winners[0].requester, "a");
    ASSERT_EQ(out.failures.size(), 1u);
    EXPECT_EQ(out.failures[0].request.requester, "b");
    EXPECT_EQ(out.failures[0].reason, SetBlockArbiter::Reason::conflict);
    // The winner's block 0 is meant for the back layer and says nothing about this one. The record
    // therefore takes the 3 standing on the solid layer, not the winner's 0 or the 5 on the back.
    EXPECT_EQ(out.failures[0].shown_block_id, 3);
}

TEST(SetBlockArbiter, LayerNamesOutsideTheThreeMeanTheSolidLayer) {
    // req has already turned "front" into the solid layer, so the arbiter sees two requests for
    // one layer of one cell.
    const auto out = run({req(1, "a", 0, {0, 0}, "solid"), req(2, SetBlockRequest::DESTROY, 0, {0, 0}, "front")});
    ASSERT_EQ(out.winners.size(), 1u);
    EXPECT_EQ(out.winners[0].requester, SetBlockRequest::DESTROY) << "same layer, so the destroy takes the cell";
}

TEST(SetBlockArbiter, ProtectionRefusesPlayersOnlyAndClaimsNothing) {
    std::vector<std::string> asked;
    auto refused = [&](const SetBlockRequest& r) {
        asked.push_back(r.requester);
        return r.requester == "guest";
    };
    // The guest and "op" want the same cell, and the guest asks first. If the claim were made
    // before the permission test, "op" would lose to a request that is itself refused.
    const auto out = run({req(1, "guest", 0, {0, 0}), req(2, SetBlockRequest::DESTROY, 0, {5, 5}),
                          req(3, "op", 7, {0, 0})},
                         refused, {{"0,0,solid", 2}});
    EXPECT_EQ(asked, (std::vector<std::string>{"guest", "op"})) << "a destroy request is never put to the test";
    ASSERT_EQ(out.winners.size(), 2u);
    EXPECT_EQ(out.winners[0].requester, SetBlockRequest::DESTROY);
    EXPECT_EQ(out.winners[1].requester, "op") << "the refused request did not claim its cell";
    ASSERT_EQ(out.failures.size(), 1u);
    EXPECT_EQ(out.failures[0].reason, SetBlockArbiter::Reason::no_permission);
    // A refusal is recorded with what stands in the cell, here 2, and not with the 7 that "op"
    // goes on to place there.
    EXPECT_EQ(out.failures[0].shown_block_id, 2);
}

TEST(SetBlockArbiter, WinnersKeepTheOrderTheirCellsWereFirstClaimed) {
    // The destroy comes last but takes over the place of "a" in the list, so it is applied first.
    // Removing the loser and appending the new winner would give "b", "c", destroy instead.
    const auto out = run({req(1, "a", 1, {0, 0}), req(2, "b", 1, {1, 0}), req(3, "c", 1, {2, 0}),
                          req(4, SetBlockRequest::DESTROY, 0, {0, 0})});
    ASSERT_EQ(out.winners.size(), 3u);
    EXPECT_EQ(out.winners[0].requester, SetBlockRequest::DESTROY);
    EXPECT_EQ(out.winners[1].requester, "b");
    EXPECT_EQ(out.winners[2].requester, "c");
}

TEST(SetBlockArbiter, FailureRecordHasSevenFieldsInOrder) {
    // The block asked for and the block shown differ on purpose: the third field must be the shown
    // 4, and the requested 9 appears nowhere in the record.
    SetBlockArbiter::Failure f{req(42, "u", 9, {-3, 7}, "back"), 4, SetBlockArbiter::Reason::conflict};
    f.request.is_to_sync = true;
    EXPECT_EQ(f.to_value(), Value::parse(R"([42, "u", 4, [-3, 7], "back", true, "conflict"])"));
}

TEST(SetBlockRequest, RoundTripAndMalformedEntries) {
    // The layer is not "solid" here because that is also the fallback for unknown words; a layer
    // lost on the way would go unnoticed with it.
    const SetBlockRequest r = req(7, "uuid-1", 12, {-20, 33}, "no_reach");
    EXPECT_EQ(SetBlockRequest::from_value(r.to_value()), r);
    const char* malformed[] = {
        R"([7, "u", 12, [1, 2], "solid"])",               // five fields
        R"([7, "u", 12, [1, 2], "solid", true, 0])",      // seven
        R"(["7", "u", 12, [1, 2], "solid", true])",       // time as text
        R"([7, 5, 12, [1, 2], "solid", true])",           // requester no text
        R"([7, "u", 1.5, [1, 2], "solid", true])",        // real block id
        R"([7, "u", 12, [1.5, 2], "solid", true])",       // real cell
        R"([7, "u", 12, [1], "solid", true])",            // short cell
        R"([7, "u", 12, {"x": 1}, "solid", true])",       // cell no list
        R"([7, "u", 12, [1, 2], 0, true])",               // layer no text
        R"([7, "u", 12, [1, 2], "solid", 1])",            // flag no bool
        R"({"time": 7})",
    };
    for (const char* text : malformed) EXPECT_FALSE(SetBlockRequest::from_value(Value::parse(text))) << text;
}

}  // namespace
}  // namespace stratum
