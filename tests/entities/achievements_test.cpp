// Achievements: the deeds that report steps, the world switch, awarding each
// achievement once, a stored record that is already complete, and a client's
// steps that reach the host once and come back as an award.
#include "SinglePlayerFixture.h"
#include "entities/AchievementRecord.h"
#include "platform/i18n/Translation.h"

namespace stratum::test {
namespace {

// Follows a deed to its award: a report on the player becomes a step name, the step is set to true
// in the achievements of the progress record that list it, and an achievement with its steps done
// is awarded with a chat line and a toast. The first suite asks the name mapping alone. The second
// runs one local player in a single-player scene, and the third runs a host and two clients, where
// steps travel to the host and awards travel back to the peers.
std::string award_line(const std::string& player, const std::string& name) {
    return player + tr("GOT_ACHIEVEMENT") + "[" + tr(name) + "]";
}

TEST(AchievementSteps, EachDeedReportsItsStep) {
    struct Case {
        const char* deed;
        const char* item;
        // Empty when the deed advances no achievement, as with planks or a stick.
        std::optional<std::string> step;
    };
    // A crafted tool counts by its kind and not its material: a stone pickaxe gives make_pickaxe,
    // an iron hoe make_hoe.
    for (const Case& c : std::vector<Case>{
             {"pick_up", "LOG_OAK", "get_log"}, {"pick_up", "IRON_INGOT", "get_iron_ingot"},
             {"pick_up", "DIAMOND", "get_diamond"}, {"pick_up", "PLANKS_OAK", std::nullopt},
             {"crafted", "CRAFTING_TABLE", "make_crafting_table"}, {"crafted", "BREAD", "make_bread"},
             {"crafted", "STONE_PICKAXE", "make_pickaxe"}, {"crafted", "IRON_HOE", "make_hoe"},
             {"crafted", "WOODEN_SWORD", "make_sword"}, {"crafted", "STICK", std::nullopt}}) {
        SCOPED_TRACE(c.item);
        // Copied into a string so that the comparison below is by text; two const char pointers
        // would compare addresses.
        const std::string deed = c.deed;
        EXPECT_EQ(deed == "pick_up" ? AchievementRecord::step_for_pick_up(c.item)
                                    : AchievementRecord::step_for_crafted(c.item),
                  c.step);
    }
    // Both the food and the number must fit: rotten flesh at 0 gives the step, the same flesh at 1
    // gives none, and bread gives none even at 0.
    EXPECT_EQ(AchievementRecord::step_for_eaten("ROTTEN_FLESH", 0), "eat_rotten_flesh");
    EXPECT_EQ(AchievementRecord::step_for_eaten("ROTTEN_FLESH", 1), std::nullopt);
    EXPECT_EQ(AchievementRecord::step_for_eaten("BREAD", 0), std::nullopt);
    EXPECT_EQ(AchievementRecord::log_name("IRON_AGE"), "iron age");
}

class Achievements : public SinglePlayerFixture {
protected:
    // The base must run first, since it creates the player whose record is then filled.
    void SetUp() override {
        SinglePlayerFixture::SetUp();
        me->init_achievement_progress_dict();
    }
    // Needs both names because one step can stand under several achievements: get_log is kept
    // separately for TIMBER and for WORKSHOP.
    bool step(const char* achievement, const char* key) const {
        return value_bool(value_at(value_at(me->achievement_progress_dict, achievement), key));
    }
};

TEST_F(Achievements, APickUpAwardsEveryAchievementItCompletesOnce) {
    me->report_pick_up("LOG_OAK");
    EXPECT_EQ(me->achieved_achievement_list, std::vector<std::string>{"TIMBER"});
    ASSERT_EQ(chat().size(), 1u);
    EXPECT_EQ(chat()[0].text, award_line("Mira", "TIMBER"));
    EXPECT_EQ(chat()[0].color, "chartreuse");
    EXPECT_EQ(game->interface().achievement_toasts(), std::vector<std::string>{"TIMBER"});
    // WORKSHOP took the step too but still needs its table.
    EXPECT_TRUE(step("WORKSHOP", "get_log"));
    EXPECT_FALSE(step("WORKSHOP", "make_crafting_table"));

    // The step is already set and TIMBER already awarded, so a second log adds neither a chat line
    // nor a toast.
    me->report_pick_up("LOG_OAK");
    EXPECT_EQ(chat().size(), 1u);
    EXPECT_EQ(game->interface().achievement_toasts().size(), 1u);

    // One step completing two achievements awards both, in record order.
    me->report_crafted("WOODEN_HOE");
    me->report_crafted("IRON_SWORD");
    me->report_crafted("BREAD");
    EXPECT_EQ(me->achieved_achievement_list,
              (std::vector<std::string>{"TIMBER", "FIELD_WORK", "ARMED", "DAILY_BREAD"}));
    // Outside a dedicated server an award goes to chat and toast, never to the console.
    EXPECT_TRUE(console.empty());
}

TEST_F(Achievements, SwitchedOffEveryReportIsDroppedAndNotKeptForLater) {
    game->world_info_dictionary["achievement"] = "off";
    me->report_pick_up("DIAMOND");
    me->report_opened_inventory();
    me->report_undead_killed();
    // Rotten flesh yields its step only at hunger 0, so without this line the report below would
    // be dropped for the wrong reason.
    me->hunger = 0;
    me->report_eaten("ROTTEN_FLESH");
    // Hands a step in directly, past the report methods, so the switch has to hold here too.
    me->process_achievement_progress(Value::object({{"get_log", true}}));
    // Comparing the whole record with the default catches a step set under any achievement, not
    // just the ones named here.
    EXPECT_EQ(me->achievement_progress_dict, static_load().game_data().default_achievement_progress_dict);
    EXPECT_TRUE(me->achieved_achievement_list.empty());
    EXPECT_TRUE(chat().empty());
    game->world_info_dictionary["achievement"] = "on";
    // Only this second opening counts. The diamond reported while the switch was off is not made
    // up for, as the last check shows.
    me->report_opened_inventory();
    EXPECT_EQ(me->achieved_achievement_list, std::vector<std::string>{"LOOK_AROUND"});
    EXPECT_FALSE(step("SPARKLE", "get_diamond"));
}

TEST_F(Achievements, ARecordCompleteAtTheStartCountsSilently) {
    // TIMBER has its single step done; WORKSHOP lacks the table. Loading must list the first as
    // achieved and leave the second open.
    Value record = Value::object({{"TIMBER", Value::object({{"get_log", true}})},
                                  {"WORKSHOP", Value::object({{"get_log", true}, {"make_crafting_table", false}})}});
    me->update_achievement_progress_dict(record);
    EXPECT_EQ(me->achieved_achievement_list, std::vector<std::string>{"TIMBER"});
    EXPECT_TRUE(chat().empty());
    EXPECT_TRUE(game->interface().achievement_toasts().empty());
    me->report_pick_up("LOG_OAK");
    EXPECT_TRUE(chat().empty());
    // Completes WORKSHOP on top of the loaded get_log, which shows that a loaded record goes on
    // from where it stood. Its toast is the only one, as TIMBER was counted without one.
    me->report_crafted("CRAFTING_TABLE");
    EXPECT_EQ(me->achieved_achievement_list, (std::vector<std::string>{"TIMBER", "WORKSHOP"}));
    EXPECT_EQ(game->interface().achievement_toasts(), std::vector<std::string>{"WORKSHOP"});
}

TEST_F(Achievements, ADedicatedServerLogsTheAwardWithItsPlainName) {
    // Set around this one report only, so that the scene is built and torn down as a single-player
    // one.
    static_load().run().is_dedicated_server = true;
    me->report_pick_up("IRON_INGOT");
    static_load().run().is_dedicated_server = false;
    // The name passes through log_name, IRON_AGE becoming "iron age", so the log line does not
    // depend on a translation as the chat line does.
    EXPECT_EQ(console, std::vector<std::string>{"Mira got achievement [iron age]"});
}

class RelayAchievements : public RelayFixture {
protected:
    void SetUp() override {
        RelayFixture::SetUp();
        // Each peer's game has its own world dictionary, so the switch has to be turned on in
        // every one of them.
        for (auto& [peer, g] : games) g->world_info_dictionary = Value::object({{"achievement", "on"}});
    }
};

TEST_F(RelayAchievements, AClientsStepReachesTheHostOnceAndTheAwardEveryPeer) {
    // The first argument picks the peer whose game is asked, the second whose player is meant:
    // this is Ann's player in Ann's own game.
    player(ANN, ANN).report_pick_up("LOG_OAK");
    frames(1);
    // One report, one call, to the host alone.
    EXPECT_EQ(received(HOST, "update_achievement_progress").size(), 1u);
    EXPECT_TRUE(received(BOB, "update_achievement_progress").empty());
    // Ann's copy does not remember the step, so the same deed is sent again. The host then has two
    // calls but still makes a single award.
    player(ANN, ANN).report_pick_up("LOG_OAK");
    frames(1);
    EXPECT_EQ(received(HOST, "update_achievement_progress").size(), 2u);
    // The host keeps the record and awards once.
    EXPECT_TRUE(value_bool(value_at(value_at(player(HOST, ANN).achievement_progress_dict, "TIMBER"), "get_log")));
    for (const std::int64_t peer : {HOST, ANN, BOB}) {
        SCOPED_TRACE(peer);
        EXPECT_EQ(player(peer, ANN).achieved_achievement_list, std::vector<std::string>{"TIMBER"});
        const auto& chat = games[peer]->interface().chat_history();
        ASSERT_EQ(chat.size(), 1u);
        EXPECT_EQ(chat[0].text, award_line("Ann", "TIMBER"));
        // The toast only for its player.
        EXPECT_EQ(games[peer]->interface().achievement_toasts().size(), peer == ANN ? 1u : 0u);
    }
    // Two reports, yet one award call for each client: the repeat ends at the host.
    EXPECT_EQ(received(ANN, "get_achievement").size(), 1u);
    EXPECT_EQ(received(BOB, "get_achievement").size(), 1u);
    // The client's own copy records nothing itself.
    EXPECT_FALSE(value_bool(value_at(value_at(player(ANN, ANN).achievement_progress_dict, "TIMBER"), "get_log")));
}

TEST_F(RelayAchievements, OnlyTheHostAwardsAndOnlyTheOwnerReports) {
    // Ann is a client, so Bob must refuse an award from her even though it concerns her own
    // player.
    send_as(ANN, BOB, uuid_of(ANN), "get_achievement", Value::array({"SPARKLE"}));
    // Bob reports for Ann's player. Had the host accepted it, get_diamond could have shown up as
    // SPARKLE in her list there.
    send_as(BOB, HOST, uuid_of(ANN), "update_achievement_progress", Value::object({{"get_diamond", true}}));
    EXPECT_TRUE(player(BOB, ANN).achieved_achievement_list.empty());
    EXPECT_TRUE(player(HOST, ANN).achieved_achievement_list.empty());
    // Refusals are counted in the receiving game under the method's name, which tells a refused
    // call from one that never arrived.
    EXPECT_EQ(games[BOB]->refused_entity_calls["get_achievement"], 1);
    EXPECT_EQ(games[HOST]->refused_entity_calls["update_achievement_progress"], 1);
}

}  // namespace
}  // namespace stratum::test
