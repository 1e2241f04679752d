// A sign's text goes into its chunk's file and comes back exactly.
#include "entities/EntityKindFactory.h"
#include "entities/Player.h"
#include "game/GameFixture.h"

namespace stratum::test {
namespace {

// Types a text into a sign in one game, saves the world, frees that game and reads the sign back
// from the chunk record of a second game. The test body writes the options and the world before
// the first start(), and leave() has to come between the two starts because both use the same game
// pointer.
class SignFile : public GameFixture {
protected:
    Player* start() {
        GameServices services;
        services.entity_factory = std::make_unique<EntityKindFactory>();
        game = loop->root().add_child(std::make_unique<Game>(std::move(services)));
        run(300);
        return dynamic_cast<Player*>(game->get_local_player());
    }
    // queue_free is deferred, so the run(1) lets the node go before the pointer to it is cleared.
    void leave() {
        game->queue_free();
        run(1);
        game = nullptr;
    }
};

TEST_F(SignFile, AMultiLineTextWithChineseRoundTripsThroughTheChunkFile) {
    write_options(Value::object({{"player_name", "Mira"}}));
    make_world();
    const GridPos cell{1, -1};
    const std::string text = "第一行\n  two blanks around  \n\n\"quoted\" = [x]\t末行 end\n";
    {
        Player* p = start();
        ASSERT_NE(p, nullptr);
        ASSERT_NE(game->chunk_record_at(cell), nullptr);
        game->set_block(cell, static_load().get_block_id_by_name("SIGN"), BlockLayer::solid, true);
        p->place_sign(Value::array({vec2i(cell.x, cell.y)}));
        game->interface().set_sign_edit_text(*game, text);
        p->edit_sign();
        ASSERT_TRUE(game->save_world());
        leave();
    }
    // The first game is gone by now, so the record examined below can only have been filled from
    // the saved world.
    start();
    const Chunk* record = game->chunk_record_at(cell);
    ASSERT_NE(record, nullptr);
    const std::string* stored = record->get_sign(Game::sign_key(cell));
    ASSERT_NE(stored, nullptr);
    EXPECT_EQ(*stored, text);
}

}  // namespace
}  // namespace stratum::test
