// Signs: the sign key, the editor that opens for the placer, the text that
// reaches every peer through the host (and only the texts the host asked
// for), dismissal, and the bubble of the sign under the player's feet.
#include "SinglePlayerFixture.h"

namespace stratum::test {
namespace {

// Exercises sign texts from the key that files them in a chunk to the bubble that shows them. A
// text takes the same path throughout: place_sign opens the editor, set_sign_edit_text fills its
// field, and edit_sign confirms it or dismiss_sign_editor drops it. The relay tests run this
// across a host and two clients, or send the change_sign_text call by hand to see what the host
// accepts. The single-player tests cover the editor's outcome and the bubble without a network.
std::int64_t sign_id() { return static_load().get_block_id_by_name("SIGN"); }

// A null result covers both a chunk without a record and a record without an entry for this cell.
// A stored empty text is different: it comes back as a pointer to an empty string.
const std::string* text_at(Game& g, GridPos cell) {
    const Chunk* record = g.chunks().record(chunk_of_cell(cell));
    return record ? record->get_sign(Game::sign_key(cell)) : nullptr;
}

TEST(SignKey, IsTheNegatedPlaceInTheChunk) {
    struct Case {
        GridPos cell, chunk;
        ChunkCell key;
    };
    // The key is the chunk's origin cell minus the cell, so both parts lie in -15..0. Cell -1
    // belongs to chunk -1, whose origin is -16, and -16 - (-1) gives -15. Division that rounds
    // towards zero would put it in chunk 0, which is why negative cells are in the list.
    for (const Case c : {Case{{5, 3}, {0, 0}, {-5, -3}}, Case{{-1, -1}, {-1, -1}, {-15, -15}},
                         Case{{16, 32}, {1, 2}, {0, 0}}, Case{{-16, 15}, {-1, 0}, {0, -15}}}) {
        SCOPED_TRACE(testing::Message() << c.cell.x << "," << c.cell.y);
        EXPECT_EQ(chunk_of_cell(c.cell), c.chunk);
        EXPECT_EQ(Game::sign_key(c.cell), c.key);
        // And back: the chunk's origin cell minus the key.
        EXPECT_EQ(GridPos(c.chunk.x * 16 - c.key.x, c.chunk.y * 16 - c.key.y), c.cell);
    }
}

TEST(SignText, KeepsAtMostItsLinesAndCodePoints) {
    std::string many_lines;
    for (int i = 0; i < 20; ++i) many_lines += "line\n";
    // Eight lines remain, joined by seven breaks, so the cut also drops the break after the eighth
    // line.
    EXPECT_EQ(Player::capped_sign_text(many_lines), "line\nline\nline\nline\nline\nline\nline\nline");
    std::string chinese;
    for (int i = 0; i < 300; ++i) chinese += "字";
    // The limit counts code points, not bytes: each of these characters takes three bytes in
    // UTF-8, so a byte limit would keep fewer and could split one.
    EXPECT_EQ(codepoint_length(Player::capped_sign_text(chinese)), Player::MAX_SIGN_CODEPOINTS);
    // A text within both limits comes back untouched, including its blank line, carriage return
    // and final break.
    EXPECT_EQ(Player::capped_sign_text("a\n\nb\r\n"), "a\n\nb\r\n");
}

class RelaySigns : public RelayFixture {
protected:
    const GridPos cell{5, 3};

    void SetUp() override {
        RelayFixture::SetUp();
        // The block is set on each peer directly, without the relay, so every game already has the
        // sign before a test sends anything. The base SetUp has to run first, since this loop goes
        // over its games.
        for (auto& [peer, g] : games) g->set_block(cell, sign_id(), BlockLayer::solid, true);
    }
    // The set-block queue of the host saw Ann place a sign.
    void ann_placed(GridPos at) {
        // This acts on the host's copy of Ann. Her own peer learns of it through the relay, so her
        // editor is open only after deliver_all.
        player(HOST, ANN).place_sign(Value::array({vec2i(at.x, at.y)}));
        relay.deliver_all();
    }
    // Confirms through Ann's own editor, so an earlier ann_placed must have opened it on the
    // wanted cell.
    void ann_writes(const std::string& text) {
        games[ANN]->interface().set_sign_edit_text(*games[ANN], text);
        player(ANN, ANN).edit_sign();
        relay.deliver_all();
    }
    // Looks the method up with find so that one without refusals reads as 0 and no entry is added
    // to the map.
    std::size_t refused(std::int64_t peer, const char* method) {
        auto it = games[peer]->refused_entity_calls.find(method);
        return it == games[peer]->refused_entity_calls.end() ? 0 : static_cast<std::size_t>(it->second);
    }
    // Builds the raw arguments, bypassing the editor. Cell (5, 3) gives chunk (0, 0), key (-5, -3)
    // and the text.
    Value text_call(GridPos at, const std::string& text) {
        const GridPos chunk = chunk_of_cell(at);
        const ChunkCell key = Game::sign_key(at);
        return Value::array({vec2i(chunk.x, chunk.y), vec2i(key.x, key.y), text});
    }
};

TEST_F(RelaySigns, ThePlacersEditorOpensAndItsTextIsStoredOnEveryPeer) {
    ann_placed(cell);
    EXPECT_TRUE(games[ANN]->interface_state().is_sign_edit);
    EXPECT_TRUE(games[ANN]->interface_state().is_input_frozen);
    EXPECT_TRUE(games[ANN]->interface().is_screen_visible(*games[ANN], "sign_edit"));
    EXPECT_EQ(player(ANN, ANN).editing_sign_block_pos, cell);
    for (const std::int64_t other : {HOST, BOB}) EXPECT_FALSE(games[other]->interface_state().is_sign_edit) << other;

    ann_writes("Ann's hut\n安的小屋");
    EXPECT_FALSE(games[ANN]->interface_state().is_sign_edit);
    EXPECT_FALSE(games[ANN]->interface_state().is_input_frozen);
    EXPECT_EQ(games[ANN]->interface().sign_edit_text(*games[ANN]), "");
    for (const std::int64_t peer : {HOST, ANN, BOB}) {
        SCOPED_TRACE(peer);
        ASSERT_NE(text_at(*games[peer], cell), nullptr);
        EXPECT_EQ(*text_at(*games[peer], cell), "Ann's hut\n安的小屋");
    }
    // Up to the host, and from the host to Bob.
    ASSERT_EQ(received(BOB, "change_sign_text").size(), 1u);
    EXPECT_EQ(received(BOB, "change_sign_text")[0].sender, HOST);
    // Cell (5, 3) lies in chunk (0, 0); the new text must mark that record on the host as needing
    // a save.
    EXPECT_TRUE(games[HOST]->chunks().record({0, 0})->is_to_save);
}

TEST_F(RelaySigns, TheHostTakesOnlyTheTextsItAskedForAndCapsThem) {
    const GridPos plain{6, 3};  // no sign stands here
    struct Case {
        const char* what;
        std::function<void()> act;
        const char* host_text;  // nullptr: no entry
    };
    // The cases run in order on the same games, and what one leaves behind is the next one's
    // starting point. "first" is therefore still expected after the two later texts that the host
    // turns down.
    const std::vector<Case> cases = {
        {"a sign whose editor the host never opened for Ann",
         [&] { send_as(ANN, HOST, uuid_of(ANN), "change_sign_text", text_call(cell, "graffiti")); }, nullptr},
        {"an opened editor on a cell without a sign",
         [&] {
             ann_placed(plain);
             send_as(ANN, HOST, uuid_of(ANN), "change_sign_text", text_call(plain, "x"));
         },
         nullptr},
        {"Bob writing in Ann's name",
         [&] {
             // This placement also serves the next case: Bob's attempt must not use up Ann's
             // permission, because her own confirm follows without another ann_placed.
             ann_placed(cell);
             send_as(BOB, HOST, uuid_of(ANN), "change_sign_text", text_call(cell, "bob was here"));
         },
         nullptr},
        {"Ann's own confirm", [&] { ann_writes("first"); }, "first"},
        {"a second text for the same placement",
         [&] { send_as(ANN, HOST, uuid_of(ANN), "change_sign_text", text_call(cell, "second")); }, "first"},
        {"an opened editor inside spawn protection",
         [&] {
             games[HOST]->spawn_protection_size = {-1, -1};
             ann_placed(cell);
             send_as(ANN, HOST, uuid_of(ANN), "change_sign_text", text_call(cell, "protected"));
             games[HOST]->spawn_protection_size = {0, 0};
         },
         "first"},
        {"an operator writes any sign",
         [&] {
             games[HOST]->op_list = {"ann"};
             send_as(ANN, HOST, uuid_of(ANN), "change_sign_text", text_call(cell, "op"));
             games[HOST]->op_list.clear();
         },
         "op"},
        {"a long text is cut",
         [&] {
             ann_placed(cell);
             // Sent as a raw call, so the cut seen below is made by the host and not by Ann's
             // editor.
             send_as(ANN, HOST, uuid_of(ANN), "change_sign_text", text_call(cell, std::string(1000, 'w')));
         },
         nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        c.act();
        const std::string* host = text_at(*games[HOST], cell);
        // The long text is picked out by its name because its expected value is built from the
        // limit; its nullptr does not mean a missing entry here.
        if (std::string(c.what) == "a long text is cut") {
            ASSERT_NE(host, nullptr);
            EXPECT_EQ(*host, std::string(Player::MAX_SIGN_CODEPOINTS, 'w'));
        } else if (c.host_text) {
            ASSERT_NE(host, nullptr);
            EXPECT_EQ(*host, c.host_text);
        } else {
            EXPECT_EQ(host, nullptr);
        }
        // What the host did not take, Bob never saw either.
        const std::string* bob = text_at(*games[BOB], cell);
        // Missing entries become "none" on both sides, so Bob passes either with the host's text
        // or with no text when the host has none.
        EXPECT_EQ(bob ? *bob : std::string("none"), host ? *host : std::string("none"));
        EXPECT_EQ(text_at(*games[HOST], plain), nullptr);
    }
    // Only Bob's call in Ann's name is refused for its sender. The other rejected texts come from
    // Ann herself, get past that check and are not counted.
    EXPECT_EQ(refused(HOST, "change_sign_text"), 1u);
}

TEST_F(RelaySigns, MalformedTextsChangeNothing) {
    // The host is now waiting for Ann's text, so a missing permission cannot be what keeps the
    // malformed ones out.
    ann_placed(cell);
    // In turn: no arguments, a key above 0, a key below -15, chunk coordinates that would overflow
    // when multiplied by 16, a number as the text, and a string as the chunk.
    for (const Value& args :
         {Value::array(), Value::array({vec2i(0, 0), vec2i(1, 0), "x"}), Value::array({vec2i(0, 0), vec2i(-16, 0), "x"}),
          Value::array({vec2i(INT64_MAX, INT64_MIN), vec2i(-5, -3), "x"}), Value::array({vec2i(0, 0), vec2i(-5, -3), 5}),
          Value::array({"0.0", vec2i(-5, -3), "x"})}) {
        SCOPED_TRACE(args.dump());
        send_as(ANN, HOST, uuid_of(ANN), "change_sign_text", args);
        // The same arguments also go from the host to Bob, since a client has to reject them even
        // from the rightful sender.
        send_as(HOST, BOB, uuid_of(ANN), "change_sign_text", args);
        EXPECT_EQ(text_at(*games[HOST], cell), nullptr);
        EXPECT_EQ(text_at(*games[BOB], cell), nullptr);
    }
}

class Signs : public SinglePlayerFixture {
protected:
    void place(GridPos cell, BlockLayer layer = BlockLayer::solid) { game->set_block(cell, sign_id(), layer, true); }
};

TEST_F(Signs, ConfirmingStoresTheFieldEvenEmptyAndDismissingStoresNothing) {
    const GridPos cell{3, -1};
    place(cell);
    // An existing text lets the dismissed case show that the old one stays, rather than merely
    // that nothing was added.
    game->chunk_record_at(cell)->set_sign(Game::sign_key(cell), "old");
    struct Case {
        const char* what;
        const char* typed;
        bool confirm;
        const char* stored;
    };
    // The stored text carries over between rows: "old" survives the dismissal, becomes "new", and
    // is then replaced by an empty string whose entry still exists.
    for (const Case c : {Case{"dismissed", "new", false, "old"}, Case{"confirmed", "new", true, "new"},
                         Case{"confirmed empty", "", true, ""}}) {
        SCOPED_TRACE(c.what);
        me->place_sign(Value::array({vec2i(cell.x, cell.y)}));
        ASSERT_TRUE(game->interface_state().is_sign_edit);
        // The editor opens with an empty field.
        EXPECT_EQ(game->interface().sign_edit_text(*game), "");
        game->interface().set_sign_edit_text(*game, c.typed);
        if (c.confirm) {
            me->edit_sign();
        } else {
            me->dismiss_sign_editor();
        }
        EXPECT_FALSE(game->interface_state().is_sign_edit);
        EXPECT_FALSE(game->interface_state().is_input_frozen);
        ASSERT_NE(text_at(*game, cell), nullptr);
        EXPECT_EQ(*text_at(*game, cell), c.stored);
    }
}

TEST_F(Signs, TheBubbleFollowsTheSignUnderTheFeet) {
    const GridPos first{0, -1}, second{1, -1}, back{2, -1};
    place(first);
    place(second);
    place(back, BlockLayer::back);
    game->chunk_record_at(first)->set_sign(Game::sign_key(first), "first");
    game->chunk_record_at(second)->set_sign(Game::sign_key(second), "second");
    game->chunk_record_at(back)->set_sign(Game::sign_key(back), "behind");
    // Flattens each bubble to "text@x,y" with whole pixels, so one comparison covers text, place
    // and count.
    auto bubbles = [&] {
        std::vector<std::string> out;
        for (const auto& b : game->interface().sign_bubbles())
            out.push_back(b.text + "@" + std::to_string(static_cast<int>(b.at.x)) + "," + std::to_string(static_cast<int>(b.at.y)));
        return out;
    };
    struct Step {
        double x;
        std::vector<std::string> shown;
    };
    // Cells are 50 pixels wide, so x = 25, 75, 125 and 175 stand in columns 0 to 3. Column 2 has
    // its sign in the back layer and column 3 has none, so neither shows a bubble. The last step
    // returns to the first sign, which the edit below relies on.
    for (const Step& s : {Step{25, {"first@25,0"}}, Step{75, {"second@75,0"}}, Step{125, {}}, Step{175, {}},
                         Step{25, {"first@25,0"}}}) {
        SCOPED_TRACE(s.x);
        me->position = {s.x, -24};
        frames(1);
        EXPECT_EQ(bubbles(), s.shown);
        EXPECT_EQ(me->is_reading_sign, !s.shown.empty());
    }
    // A confirmed text rebuilds the bubble being read. (The bubble stands at
    // the cell's centre moved down by 25 pixels: row -1 puts it at 0.)
    me->place_sign(Value::array({vec2i(first.x, first.y)}));
    game->interface().set_sign_edit_text(*game, "changed");
    me->edit_sign();
    // No frame runs after edit_sign, so the confirmation itself must have rebuilt the bubble.
    EXPECT_EQ(bubbles(), std::vector<std::string>{"changed@25,0"});
}

}  // namespace
}  // namespace stratum::test
