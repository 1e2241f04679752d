// Chat messages and commands: what each command text answers, who may run
// commands in each role, teleports and game modes across a host and two
// clients, and what a dedicated server writes to its log.
#include "SinglePlayerFixture.h"
#include <cstdio>
#include <ctime>

#include "entities/ChatCommand.h"
#include "platform/i18n/Translation.h"
#include "world/ServerConsole.h"

namespace stratum::test {
namespace {

// The tests send chat text through a player and compare the chat lines, game mode and position
// that follow. Chat lines are flattened to "color|text", so one string comparison covers both, and
// a start index taken before a command leaves out older lines. The single-player tests use one
// game; the relay tests use a host and the clients Ann and Bob, where a client's request is judged
// by the host and the result reaches the other copies through it. Expected wording goes through
// tr(), so it follows whatever language is loaded.
std::vector<std::string> lines_of(const std::vector<GameInterface::ChatLine>& chat, std::size_t from = 0) {
    std::vector<std::string> out;
    for (std::size_t i = from; i < chat.size(); ++i) out.push_back(chat[i].color + "|" + chat[i].text);
    return out;
}

// Builds the whole flattened line, color included: usage hints are gold, while the refusals and
// range errors in these tests are pink.
std::string usage(const char* key) { return "gold|" + tr("USAGE") + " : " + tr(key); }

class Commands : public SinglePlayerFixture {};

TEST_F(Commands, EachCommandTextAnswersItsLines) {
    const Vector2 start = me->position;
    const std::string tp_usage = usage("TP_USAGE");
    struct Case {
        const char* command;
        std::vector<std::string> lines;
        const char* gamemode;
    };
    const std::string not_mode = tr("NOT_VALID_MODE_OR_NUM");
    // The rows run in order on one player, so the last column is the mode after that row, carried
    // over from the rows before: "/gamemode 1" leaves creative, and "/gamemode survival" takes it
    // back. Two spaces in "/tp  5 5" get the usage line, so repeated spaces are not merged.
    // 18446744073709551617 is 2^64 + 1 and would wrap to 1, a valid column for /tp and creative
    // for /gamemode; both must refuse it instead.
    const std::vector<Case> cases = {
        {"/tp 5", {tp_usage}, "survival"},
        {"/tp  5 5", {tp_usage}, "survival"},
        {"/tp 5 5 5", {tp_usage}, "survival"},
        {"/tp x1 5", {tp_usage}, "survival"},
        {"/tp 200000 0", {"pink|" + tr("RANGE_LIMIT")}, "survival"},
        {"/tp 0 -200000", {"pink|" + tr("RANGE_LIMIT")}, "survival"},
        // Far too long for an integer: a range error, not a wrapped number
        // that lands somewhere in range.
        {"/tp 123456789012345678901234567890 0", {"pink|" + tr("RANGE_LIMIT")}, "survival"},
        {"/tp 18446744073709551617 0", {"pink|" + tr("RANGE_LIMIT")}, "survival"},
        {"/gamemode", {usage("GAMEMODE_USAGE")}, "survival"},
        {"/gamemode 1 2", {usage("GAMEMODE_USAGE")}, "survival"},
        {"/gamemode Creative", {"pink|Creative" + not_mode}, "survival"},
        {"/gamemode 2", {"pink|2" + not_mode}, "survival"},
        {"/gamemode 18446744073709551617", {"pink|18446744073709551617" + not_mode}, "survival"},
        {"/gamemode 1", {"chartreuse|Mira" + tr("GAMEMODE_SET_TO") + tr("CREATIVE_MODE")}, "creative"},
        {"/gamemode survival", {"chartreuse|Mira" + tr("GAMEMODE_SET_TO") + tr("SURVIVAL_MODE")}, "survival"},
        {"/gamemode creative", {"chartreuse|Mira" + tr("GAMEMODE_SET_TO") + tr("CREATIVE_MODE")}, "creative"},
        {"/gamemode 0", {"chartreuse|Mira" + tr("GAMEMODE_SET_TO") + tr("SURVIVAL_MODE")}, "survival"},
        {"/fly", {"pink|" + tr("UNKNOWN_COMMAND")}, "survival"},
        {"/help", {"gold|" + tr("COMMAND_LIST"), "gold|/help", "gold|/tp", "gold|/gamemode"}, "survival"},
        {"/help me", {"gold|" + tr("COMMAND_LIST"), "gold|/help", "gold|/tp", "gold|/gamemode"}, "survival"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.command);
        const std::size_t before = chat().size();
        me->send_command(c.command);
        frames(2);
        EXPECT_EQ(lines_of(chat(), before), c.lines);
        EXPECT_EQ(me->gamemode, c.gamemode);
        // None of these moves the player.
        EXPECT_EQ(me->position, start);
    }
}

TEST_F(Commands, ABareCommandWordClosesTheChatAndAGamemodeAlways) {
    struct Case {
        const char* command;
        bool closes;
    };
    // Closing does not depend on success: a bare "/tp" closes the chat although it is only
    // answered with its usage, and "/gamemode 7" closes it although the mode is invalid. The
    // unknown "/fly" leaves it open.
    for (const Case c : {Case{"/help", true}, Case{"/help me", false}, Case{"/tp", true}, Case{"/tp 1", false},
                         Case{"/gamemode 7", true}, Case{"/fly", false}}) {
        SCOPED_TRACE(c.command);
        // Set again for each row, since the row before may have closed the chat. The flag is read
        // with no frame in between, so it has to change inside send_command itself.
        game->interface_state().is_chat = true;
        me->send_command(c.command);
        EXPECT_EQ(game->interface_state().is_chat, !c.closes);
    }
}

TEST_F(Commands, TeleportsInRangeLandTheFeetAboveTheRowAndWaitForTheChunk) {
    struct Case {
        std::int64_t x, y;
    };
    // 199999 is the last value accepted in either direction; the command table above shows 200000
    // refused.
    for (const Case c : {Case{0, 0}, Case{199999, -199999}, Case{-199999, 199999}, Case{100, -20}}) {
        SCOPED_TRACE(testing::Message() << c.x << " " << c.y);
        // Command y counts upwards and world y downwards, so y is negated, at fifty pixels a
        // block. For "/tp 100 -20" this gives x = 100 * 50 + 25 = 5025, the middle of the column,
        // and y = 20 * 50 + 26 = 1026, inside the row from 1000 to 1050.
        const Vector2 target{static_cast<double>(c.x) * 50 + 25, static_cast<double>(-c.y) * 50 + 26};
        const GridPos chunk = chunk_of_point(target.x, target.y);
        if (!game->chunks().contains(chunk)) game->chunks().add(chunk);
        // The teleport waits on this flag. It is cleared even for a chunk that already existed,
        // such as one near the start, or the wait could end before the frozen state is checked.
        game->chunks().record(chunk)->is_loaded = false;
        const std::size_t before = chat().size();
        me->send_command("/tp " + std::to_string(c.x) + " " + std::to_string(c.y));
        // The fade out, then frozen in place while the chunk is not there.
        frames(30);
        EXPECT_EQ(me->position, target);
        EXPECT_TRUE(me->is_frozen);
        EXPECT_DOUBLE_EQ(me->dissolve_intensity, 0.6);
        EXPECT_DOUBLE_EQ(me->name_label_modulate.a, 0.0);
        // The success line must not appear yet: it belongs to the landing, not to the command.
        EXPECT_EQ(chat().size(), before);
        EXPECT_TRUE(me->is_teleporting);
        game->chunks().record(chunk)->is_loaded = true;
        frames(30);
        // Unfrozen and shown again (a fall may since have stopped it at the
        // next chunk, which no one loads here).
        EXPECT_FALSE(me->is_teleporting);
        // The sign flips from the hidden 0.6 to the shown -0.6, and the name label's alpha returns
        // with it.
        EXPECT_DOUBLE_EQ(me->dissolve_intensity, -0.6);
        EXPECT_DOUBLE_EQ(me->name_label_modulate.a, 1.0);
        EXPECT_EQ(lines_of(chat(), before),
                  std::vector<std::string>{"chartreuse|" + tr("TELEPORT_INFO_1") + "Mira" + tr("TELEPORT_INFO_2") + "x=" +
                                           std::to_string(c.x) + ", y=" + std::to_string(c.y)});
    }
}

TEST_F(Commands, AWaitingTeleportEndsWithItsPlayer) {
    // Chunks are sixteen blocks wide, so column and row 640 fall in chunk 640 / 16 = 40. The
    // record is added but not marked loaded, which keeps the teleport waiting.
    game->chunks().add({40, 40});
    me->send_command("/tp 640 -640");
    frames(30);
    ASSERT_TRUE(me->is_frozen);
    me->queue_free();
    // The game's own reference is dropped before frames run, so nothing in the test reaches for
    // the player once it is freed. From here on me must not be used either.
    game->player = {};
    game->chunks().record({40, 40})->is_loaded = true;
    // The task went with its player: nothing resumes on freed memory, and
    // the success line never comes.
    frames(30);
    EXPECT_TRUE(chat().empty());
}

TEST_F(Commands, ANewerTeleportReplacesAWaitingOne) {
    game->chunks().add({40, 40});
    me->send_command("/tp 640 -640");
    frames(30);
    // Sent while the first teleport is still frozen and waiting, so the second has to take over
    // from that state and not from a resting player.
    me->send_command("/tp 1 1");
    frames(60);
    // Landed in column 1 and came down onto the floor.
    EXPECT_EQ(me->position, Vector2(75, rest.y));
    EXPECT_FALSE(me->is_frozen);
    // Loading the first target's chunk now would wake the old wait if it were still alive. The
    // position must not change, and the single chat line is the second teleport's success.
    game->chunks().record({40, 40})->is_loaded = true;
    frames(10);
    EXPECT_EQ(me->position, Vector2(75, rest.y));
    EXPECT_EQ(chat().size(), 1u);
}

TEST_F(Commands, WithoutCheatsASinglePlayerIsRefusedEveryCommand) {
    game->world_info_dictionary["allow_cheat"] = "off";
    for (const char* command : {"/gamemode 1", "/tp 1 1", "/help"}) {
        SCOPED_TRACE(command);
        const std::size_t before = chat().size();
        me->send_command(command);
        // A refusal needs far less time, but thirty frames would let a wrongly accepted "/tp 1 1"
        // finish its fade and move the player before the position is checked.
        frames(30);
        EXPECT_EQ(lines_of(chat(), before), std::vector<std::string>{"pink|" + tr("NO_COMMAND_PERMISSION")});
    }
    EXPECT_EQ(me->gamemode, "survival");
    EXPECT_EQ(me->position, rest);
}

TEST_F(Commands, AfterGamemodeOneThePlayerFliesWhereItWouldFall) {
    struct Case {
        const char* mode;
        bool stays_up;
    };
    for (const Case c : {Case{"/gamemode 1", true}, Case{"/gamemode 0", false}}) {
        SCOPED_TRACE(c.mode);
        me->send_command(c.mode);
        // What a double press of jump does, where the mode allows it.
        if (static_load().get_can_fly_from_gamemode(me->gamemode)) me->is_flying = true;
        // Row 5 upwards gives y = -5 * 50 + 26 = -224, the height both checks compare with
        // exactly.
        me->send_command("/tp 0 5");
        frames(30);
        ASSERT_FALSE(me->is_teleporting);
        // Landed five rows above the floor: it stays there only in flight.
        EXPECT_EQ(me->position.y == -224.0, c.stays_up) << me->position.y;
        // Checked a second time because a flying player must hold the height, not merely be there
        // shortly after landing.
        frames(60);
        EXPECT_EQ(me->position.y == -224.0, c.stays_up) << me->position.y;
        // Ended before the next row, so the survival pass starts without a flight left over from
        // creative.
        me->is_flying = false;
    }
}

TEST_F(Commands, CreativeLetsTheLocalPlayerFlyAndEndsAFlightInProgress) {
    // Flight is switched on while still in survival, so the mode change has something to end.
    // Creative allows flying but does not keep a flight going; the player has to start it again.
    me->is_flying = true;
    me->send_command("/gamemode 1");
    EXPECT_EQ(me->gamemode, "creative");
    EXPECT_FALSE(me->is_flying);
    EXPECT_TRUE(static_load().get_can_fly_from_gamemode(me->gamemode));
}

TEST_F(Commands, AMessageShowsTheNameAndIsCapped) {
    me->send_message("hello");
    EXPECT_EQ(lines_of(chat()), std::vector<std::string>{"white|<Mira>  hello"});
    // Only a dedicated server logs.
    EXPECT_TRUE(console.empty());
    const std::string long_line(1000, 'a');
    me->send_message(long_line);
    // The cap counts code points, not bytes, and leaves the name prefix out of the count. In the
    // check below, 255 letters and two Chinese characters make 257 code points; one character is
    // dropped and 256 remain, although they take 255 + 3 = 258 bytes.
    EXPECT_EQ(chat().back().text, "<Mira>  " + std::string(ChatCommand::MAX_MESSAGE_CODEPOINTS, 'a'));
    // A cut never splits a code point.
    EXPECT_EQ(ChatCommand::capped_message(std::string(255, 'x') + "中文"), std::string(255, 'x') + "中");
}

TEST_F(Commands, ADedicatedServerLogsEachMessageOnOneLineOfItsOwn) {
    const std::string folder = dir.path().string() + "/logs";
    std::FILE* out = std::tmpfile();
    ASSERT_NE(out, nullptr);
    ServerConsole server(folder, out, out);
    static_load().console = [&server](ConsoleLevel level, const std::string& line) { server.write(level, line); };
    static_load().run().is_dedicated_server = true;
    // Both line breaks must turn into question marks, so the text that imitates a log prefix stays
    // inside Mira's own line.
    me->send_message("hi\n[00:00:00 INFO]: <Op> forged\r");
    // Line breaks encoded in several bytes count too: each becomes one question mark, not one per
    // byte, while the ordinary non-ASCII characters at the end pass unchanged.
    me->send_message("x\xc2\x85y\xe2\x80\xa8z \xe4\xb8\xad\xe6\x96\x87");
    static_load().run().is_dedicated_server = false;
    std::fclose(out);
    std::string log;
    ASSERT_TRUE(read_file(server.log_file(std::time(nullptr)), log, 1 << 20));
    const std::vector<std::string> lines = split_text(log, '\n');
    ASSERT_EQ(lines.size(), 3u);  // two lines and the end after the last
    EXPECT_TRUE(lines[0].ends_with(" INFO]: <Mira> hi?[00:00:00 INFO]: <Op> forged?")) << lines[0];
    EXPECT_TRUE(lines[1].ends_with(" INFO]: <Mira> x?y?z \xe4\xb8\xad\xe6\x96\x87")) << lines[1];
    EXPECT_EQ(lines[2], "");
}

TEST(ChatCommandText, WholeNumbersAreDigitsWithOneSignAndOverflowIsNoticed) {
    struct Case {
        const char* word;
        bool is_number, too_large;
        std::int64_t value;
    };
    // The limits are not symmetric: -9223372036854775808 still fits, while the same digits without
    // the sign are one too many. Reading the digits as a positive number first and negating
    // afterwards would lose that lowest value.
    for (const Case c : {Case{"0", true, false, 0}, Case{"-5", true, false, -5}, Case{"+7", true, false, 7},
                         Case{"9223372036854775807", true, false, INT64_MAX},
                         Case{"-9223372036854775808", true, false, INT64_MIN},
                         Case{"9223372036854775808", true, true, 0}, Case{"-9223372036854775809", true, true, 0},
                         Case{"", false, false, 0}, Case{"-", false, false, 0}, Case{"1.5", false, false, 0},
                         Case{"--1", false, false, 0}, Case{"1-", false, false, 0}, Case{" 1", false, false, 0}}) {
        SCOPED_TRACE(c.word);
        const auto n = ChatCommand::read_whole_number(c.word);
        EXPECT_EQ(n.is_number, c.is_number);
        EXPECT_EQ(n.is_too_large, c.too_large);
        // A number that is too large still counts as a number, which is how /tp can answer with
        // the range limit and not the usage. Its value is left unchecked, so a caller has to look
        // at is_too_large before using it.
        if (!c.too_large) {
            EXPECT_EQ(n.value, c.value);
        }
    }
}

// ---- across a host and two clients ----

class RelayCommands : public RelayFixture {
protected:
    std::vector<std::string> console;

    void SetUp() override {
        RelayFixture::SetUp();
        static_load().console = [this](const std::string& line) { console.push_back(line); };
        for (auto& [peer, g] : games) g->world_info_dictionary = Value::object({{"allow_cheat", "off"}});
        // The host's own name is an operator from the moment it opens its world.
        games[HOST]->op_list = {"hal"};
    }
    void TearDown() override {
        static_load().console = [](const std::string&) {};
        // This flag is shared state, not part of one game, so it would carry over into later tests
        // if a case ended with it set.
        static_load().run().is_dedicated_server = false;
        RelayFixture::TearDown();
    }
    std::vector<std::string> chat_of(std::int64_t peer, std::size_t from = 0) {
        return lines_of(games[peer]->interface().chat_history(), from);
    }
    // Counts are kept by the receiving peer under the method name alone, not by sender, so they
    // add up over a test. A method never refused has no entry and reads as zero.
    std::size_t refused(std::int64_t peer, const char* method) {
        auto it = games[peer]->refused_entity_calls.find(method);
        return it == games[peer]->refused_entity_calls.end() ? 0 : static_cast<std::size_t>(it->second);
    }
};

TEST_F(RelayCommands, PermissionIsJudgedByTheHostForEachRole) {
    const std::string denied = "pink|" + tr("NO_COMMAND_PERMISSION");
    const std::string ann_creative = "chartreuse|Ann" + tr("GAMEMODE_SET_TO") + tr("CREATIVE_MODE");
    struct Case {
        const char* what;
        bool cheats, ann_operator, dedicated;
        bool allowed;
    };
    // The rows add up to one rule: an operator may always run commands, and anyone else only with
    // cheats on and a server that is not dedicated. The fourth row is the one that separates the
    // two, with cheats on and still refused.
    for (const Case c : {Case{"cheats off, not an operator", false, false, false, false},
                         Case{"cheats on, a host obeys everyone", true, false, false, true},
                         Case{"an operator", false, true, false, true},
                         Case{"a dedicated server ignores cheats", true, false, true, false},
                         Case{"a dedicated server's operator", true, true, true, true}}) {
        SCOPED_TRACE(c.what);
        for (auto& [peer, g] : games) g->world_info_dictionary["allow_cheat"] = c.cheats ? "on" : "off";
        // The list is rebuilt for each row, otherwise Ann's entry from the operator row would stay
        // and the dedicated row without it would wrongly be allowed.
        games[HOST]->op_list = {"hal"};
        if (c.ann_operator) games[HOST]->op_list.push_back("ann");
        static_load().run().is_dedicated_server = c.dedicated;
        // The mode is reset on every peer's copy, and frames follow before the counts are taken,
        // so a creative left by an allowed row cannot pass for this row's result.
        for (auto& [peer, g] : games) player(peer, ANN).gamemode = "survival";
        frames(4);
        console.clear();
        const std::size_t ann_before = games[ANN]->interface().chat_history().size();
        const std::size_t bob_before = games[BOB]->interface().chat_history().size();
        player(ANN, ANN).send_command("/gamemode 1");
        frames(4);
        for (const std::int64_t peer : {HOST, ANN, BOB})
            EXPECT_EQ(player(peer, ANN).gamemode, c.allowed ? "creative" : "survival") << peer;
        EXPECT_EQ(chat_of(ANN, ann_before), std::vector<std::string>{c.allowed ? ann_creative : denied});
        // Only the commanding player sees the answer.
        EXPECT_EQ(chat_of(BOB, bob_before), std::vector<std::string>{});
        // A dedicated server logs the command whether or not it is allowed, with the denial added
        // to the same line; a playing host logs nothing.
        if (c.dedicated) {
            EXPECT_EQ(console, std::vector<std::string>{c.allowed ? "<Ann> /gamemode 1"
                                                                  : "<Ann> /gamemode 1 denied: no permission"});
        } else {
            EXPECT_TRUE(console.empty());
        }
    }
}

TEST_F(RelayCommands, TheHostsOwnCommandRunsThereAndTravelsOnlyAsState) {
    const std::size_t host_before = games[HOST]->interface().chat_history().size();
    player(HOST, HOST).send_command("/gamemode 1");
    frames(3);
    EXPECT_EQ(chat_of(HOST, host_before),
              std::vector<std::string>{"chartreuse|Hal" + tr("GAMEMODE_SET_TO") + tr("CREATIVE_MODE")});
    // The host needs no request and calls nothing on the clients, so the creative mode seen on
    // their copies can only have come with the synchronised state.
    EXPECT_TRUE(received(ANN, "process_command").empty());
    EXPECT_EQ(player(ANN, HOST).gamemode, "creative");
    EXPECT_EQ(player(BOB, HOST).gamemode, "creative");
}

TEST_F(RelayCommands, AClientCannotRunCommandsOrDenialsByCallingThemDirectly) {
    // Ann sends these for her own player, so ownership is not what stops them: neither the host
    // nor another client takes them from a client.
    for (const char* method : {"process_command", "command_denied"}) {
        SCOPED_TRACE(method);
        send_as(ANN, HOST, uuid_of(ANN), method, Value::array({"/gamemode 1"}));
        send_as(ANN, BOB, uuid_of(ANN), method, Value::array({"/gamemode 1"}));
        EXPECT_EQ(refused(HOST, method), 1u);
        EXPECT_EQ(refused(BOB, method), 1u);
    }
    // Nor ask for a command in another player's name.
    send_as(BOB, HOST, uuid_of(ANN), "request_for_command", Value::array({"/gamemode 1"}));
    // Cheats are off and Ann is no operator here, so her mode would stay survival even if the
    // request got through. This count is what shows that it was turned away before permission was
    // judged.
    EXPECT_EQ(refused(HOST, "request_for_command"), 1u);
    frames(2);
    EXPECT_EQ(player(HOST, ANN).gamemode, "survival");
}

TEST_F(RelayCommands, AClientsTeleportMovesEveryCopyAndTheHostsAtOnce) {
    // The fixture switches cheats off, so Ann needs to be an operator for the teleport to be
    // accepted.
    games[HOST]->op_list.push_back("ann");
    const std::size_t ann_before = games[ANN]->interface().chat_history().size();
    player(ANN, ANN).send_command("/tp 3 -2");
    // Delivers the waiting messages without running a frame, which is what lets the next check
    // catch the host's early placement. That copy stands at y = 2 * 50 + 50 = 150, and Ann's own
    // landing at 2 * 50 + 26 = 126.
    relay.deliver_all();
    // The host placed its copy at once, a row lower than the landing place.
    EXPECT_EQ(player(HOST, ANN).position, Vector2(175, 150));
    // Long enough for Ann's fade and landing, after which the host's copy has to give up 150 for
    // her 126 like the others.
    frames(40);
    for (const std::int64_t peer : {HOST, ANN, BOB}) {
        SCOPED_TRACE(peer);
        EXPECT_EQ(player(peer, ANN).position, Vector2(175, 126));
        EXPECT_FALSE(player(peer, ANN).is_frozen);
    }
    EXPECT_EQ(chat_of(ANN, ann_before), std::vector<std::string>{"chartreuse|" + tr("TELEPORT_INFO_1") + "Ann" +
                                                                 tr("TELEPORT_INFO_2") + "x=3, y=-2"});
    // The success line goes to the commanding player alone; Bob only sees her move.
    EXPECT_TRUE(games[BOB]->interface().chat_history().empty());
}

TEST_F(RelayCommands, AMessageReachesEveryPeerThroughTheHost) {
    player(ANN, ANN).submit_message("hello all");
    frames(1);
    for (const std::int64_t peer : {HOST, ANN, BOB})
        EXPECT_EQ(chat_of(peer), std::vector<std::string>{"white|<Ann>  hello all"}) << peer;
    // Ann's line went up to the host only, and the host passed it on to Bob.
    EXPECT_EQ(received(HOST, "send_message").size(), 1u);
    ASSERT_EQ(received(BOB, "send_message").size(), 1u);
    EXPECT_EQ(received(BOB, "send_message")[0].sender, HOST);
    // Nothing comes back to Ann, yet her chat shows the line exactly once, so she adds it herself
    // when submitting.
    EXPECT_TRUE(received(ANN, "send_message").empty());
    // A line another client claims for Ann is dropped.
    send_as(BOB, HOST, uuid_of(ANN), "send_message", Value::array({"forged"}));
    EXPECT_EQ(chat_of(HOST).size(), 1u);
    EXPECT_EQ(refused(HOST, "send_message"), 1u);
    // And the host caps a line however long it came.
    send_as(ANN, HOST, uuid_of(ANN), "send_message", Value::array({std::string(5000, 'z')}));
    // This call skips the sender's own cut, so the length seen here is the host's doing. Bob's
    // copy below is equally short.
    EXPECT_EQ(games[HOST]->interface().chat_history().back().text,
              "<Ann>  " + std::string(ChatCommand::MAX_MESSAGE_CODEPOINTS, 'z'));
    EXPECT_EQ(games[BOB]->interface().chat_history().back().text,
              "<Ann>  " + std::string(ChatCommand::MAX_MESSAGE_CODEPOINTS, 'z'));
}

}  // namespace
}  // namespace stratum::test
