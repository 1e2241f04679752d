// The programs as a player, an admin or a build runs them: their flags, a
// start without a display, the language of the first line, the options file
// left alone, signals and the server's daily log.
#include <signal.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "ChildProcess.h"
#include "platform/io/Files.h"
#include "platform/io/Value.h"
#include "platform/util/Text.h"
#include "stratum_build_config.h"
#include "support/TempDir.h"
#include "world/StaticLoad.h"

namespace stratum::test {
namespace {

namespace fs = std::filesystem;
using Env = std::map<std::string, std::optional<std::string>>;

std::string slurp(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// Without a newline, find gives npos and the whole text is returned.
std::string first_line(const std::string& text) { return text.substr(0, text.find('\n')); }

// Googletest builds a new fixture for each test, so worlds and options files do not carry over
// between tests. Within one test, programs started with the same data() folder do see what the
// earlier ones left there.
class Programs : public testing::Test {
protected:
    TempDir dir;
    std::string data() const { return (dir / "data").string(); }
    // The staged tree of this build: its translations are this checkout's.
    Env env(std::optional<std::string> video = std::string("x11")) const {
        // A nullopt removes the variable from the child. With both display variables gone, the x11
        // driver finds no display even when the tests run on a desktop, so a game started with the
        // default environment enters its world, fails to open a window and exits with 1. Many
        // tests below rely on that quick end.
        return {{"STRATUM_ASSETS_DIR", STRATUM_STAGED_ASSETS},
                {"STRATUM_DATA_DIR", std::nullopt},
                {"DISPLAY", std::nullopt},
                {"WAYLAND_DISPLAY", std::nullopt},
                {"SDL_VIDEODRIVER", video},
                {"SDL_AUDIODRIVER", std::string("dummy")}};
    }
    std::string seed_of(const std::string& world) const {
        // Reads the stored file in the test process, so a seed the game prints can be compared
        // with what it really saved. The fallback text is no number and therefore fails the
        // comparisons with a seed.
        const LevelDat level = static_load().world_store().read_level_dat(data() + "/worlds/" + world);
        return level.ok() ? value_text(level.record.get_value("world", "seed")) : "<unreadable>";
    }
    std::string options_file() const { return data() + "/configs.cfg"; }
};

TEST_F(Programs, HelpVersionAndBadFlagsOfEveryProgram) {
    const std::string version = std::string("stratum ") + STRATUM_VERSION + "\n";
    struct Case {
        std::string program;
        std::vector<std::string> args;
        int code;
        std::string out;  // the start of standard output ("" = nothing at all)
        std::string err;  // a piece of standard error ("" = nothing at all)
    };
    const std::vector<Case> cases = {
        {STRATUM_GAME_BIN, {"--help"}, 0, "usage: stratum ", ""},
        {STRATUM_GAME_BIN, {"--version"}, 0, version, ""},
        {STRATUM_GAME_BIN, {"--fast"}, 2, "", "stratum: unknown argument --fast\nusage: stratum "},
        {STRATUM_GAME_BIN, {"--data-dir", ""}, 2, "", "--data-dir needs a folder"},
        {STRATUM_GAME_BIN, {"--world"}, 2, "", "--world needs a value"},
        {STRATUM_GAME_BIN, {"--tick", "24000"}, 2, "", "--tick is a tick of the day"},
        {STRATUM_SERVER_BIN, {"--help"}, 0, "usage: stratum-server ", ""},
        {STRATUM_SERVER_BIN, {"--version"}, 0, version, ""},
        {STRATUM_SERVER_BIN, {"--world", "x"}, 2, "", "stratum-server: unknown argument --world\nusage: stratum-server "},
        {STRATUM_SERVER_BIN, {"--data-dir", ""}, 2, "", "--data-dir needs a folder"},
        {STRATUM_SERVER_BIN, {"--data-dir"}, 2, "", "--data-dir needs a value"},
        {STRATUM_TEXGEN_BIN, {"--help"}, 0, "usage: stratum-texgen ", ""},
        {STRATUM_TEXGEN_BIN, {"--version"}, 0, version, ""},
        {STRATUM_TEXGEN_BIN, {"--paint"}, 2, "", "usage: stratum-texgen "},
        {STRATUM_AUDIOGEN_BIN, {"--help"}, 0, "usage: stratum-audiogen ", ""},
        {STRATUM_AUDIOGEN_BIN, {"--version"}, 0, version, ""},
        {STRATUM_AUDIOGEN_BIN, {"--loud"}, 2, "", "usage: stratum-audiogen "},
    };
    // The two streams are checked differently: standard output has to begin with the expected
    // text, while standard error has to contain it somewhere. An empty expectation is strict and
    // means that the stream stayed empty.
    for (const Case& c : cases) {
        SCOPED_TRACE(fs::path(c.program).filename().string() + " " + testing::PrintToString(c.args));
        const RunResult r = run_program(c.program, c.args, env());
        EXPECT_EQ(r.code, c.code);
        if (c.out.empty()) {
            EXPECT_EQ(r.out, "");
        } else {
            // An output shorter than the expected text just compares unequal here, since substr
            // from position 0 does not throw.
            EXPECT_EQ(r.out.substr(0, c.out.size()), c.out);
        }
        if (c.err.empty()) {
            EXPECT_EQ(r.err, "");
        } else {
            EXPECT_NE(r.err.find(c.err), std::string::npos) << r.err;
        }
    }
    // Nothing was started, so nothing was written.
    EXPECT_FALSE(fs::exists(data()));
}

TEST_F(Programs, TheVersionIsTheOneOfThePackagedData) {
    // The version compiled into the programs and the one in the staged options.json come from two
    // places; this fails as soon as they differ.
    const auto options = read_json_file(std::string(STRATUM_STAGED_ASSETS) + "/Data/options.json");
    ASSERT_TRUE(options);
    EXPECT_EQ(value_text(value_at(value_at(*options, "options"), "version")), STRATUM_VERSION);
}

// The game creates the world, says which seed it took, then finds no display.
TEST_F(Programs, SeedTextsFollowTheWorldListRuleAndThePrintedSeedIsTheStoredOne) {
    // Forty digits are far beyond a 64-bit integer, which ends at 19 digits, so this seed is
    // expected to be treated as text although it consists of digits alone.
    const std::string forty = "1234567890123456789012345678901234567890";
    struct Case {
        std::optional<std::string> seed;
        std::string stored;  // "" when derived or random
        std::string said;
    };
    const std::vector<Case> cases = {
        {"42", "42", "with the seed 42"},
        {"-7", "-7", "with the seed -7"},
        {"12a", "", "derived from the text \"12a\""},
        {"", "", "with the random seed"},
        {forty, "", "derived from the text \"" + forty + "\""},
        {std::nullopt, "", "with the random seed"},
    };
    // Worlds are named by the position of their case: w2 holds the seed of "12a" and w4 that of
    // the forty digits. The comparisons after the loop use these names, so a reordered table has
    // to change them too.
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.seed.value_or("<none>"));
        const std::string world = "w" + std::to_string(n++);
        std::vector<std::string> args = {"--data-dir", data(), "--world", world};
        // A nullopt leaves the flag out, while an empty text passes --seed with an empty value;
        // both are expected to give a random seed.
        if (c.seed) args.insert(args.end(), {"--seed", *c.seed});
        const RunResult r = run_program(STRATUM_GAME_BIN, args, env());
        // The exit code is 1 because no window opens, yet the world has been written by then and
        // its seed can be read.
        EXPECT_EQ(r.code, 1) << r.err;
        const std::string seed = seed_of(world);
        // The round trip through an integer holds only for a plain decimal number, so this also
        // catches an unreadable level.dat and a seed stored as its original text.
        EXPECT_EQ(std::to_string(read_int(seed)), seed);
        if (!c.stored.empty()) {
            EXPECT_EQ(seed, c.stored);
        }
        EXPECT_NE(r.out.find(c.said), std::string::npos) << r.out;
        // The leading space keeps a seed such as 42 from being found inside 142.
        EXPECT_NE(first_line(r.out).find(" " + seed), std::string::npos) << r.out;
    }
    // A derived seed is the same every time.
    run_program(STRATUM_GAME_BIN, {"--data-dir", data(), "--world", "again", "--seed", "12a"}, env());
    // "again" is a separate world made from the same text as w2, so equal seeds show that the
    // derivation depends on the text and not on the world's name.
    EXPECT_EQ(seed_of("again"), seed_of("w2"));
    EXPECT_NE(seed_of("w4"), seed_of("w2"));
}

TEST_F(Programs, SeedAndTypeOnAnExistingWorldAreIgnoredAndSaid) {
    ASSERT_EQ(run_program(STRATUM_GAME_BIN, {"--data-dir", data(), "--world", "world", "--seed", "42"}, env()).code, 1);
    // Kept as raw bytes: the comparison after the loop then covers the whole file, not the seed
    // alone.
    const std::string level = slurp(data() + "/worlds/world/level.dat");
    // Each flag is tried by itself, so either one has to be enough to bring up the message.
    for (const std::vector<std::string>& extra : {std::vector<std::string>{"--seed", "5"}, {"--type", "flat"}}) {
        std::vector<std::string> args = {"--data-dir", data(), "--world", "world"};
        args.insert(args.end(), extra.begin(), extra.end());
        const RunResult r = run_program(STRATUM_GAME_BIN, args, env());
        EXPECT_NE(r.err.find("--seed and --type are ignored: the world \"world\" exists already"), std::string::npos)
            << r.err;
        // A second creation would announce itself with this word.
        EXPECT_EQ(r.out.find("Created"), std::string::npos);
    }
    EXPECT_EQ(seed_of("world"), "42");
    EXPECT_EQ(slurp(data() + "/worlds/world/level.dat"), level);
    // Without them nothing is said about them.
    EXPECT_EQ(run_program(STRATUM_GAME_BIN, {"--data-dir", data(), "--world", "world"}, env()).err.find("ignored"), std::string::npos);
}

TEST_F(Programs, ARelativeDataFolderIsTheOneBelowTheStartingFolder) {
    // The child starts in this folder through a small shell step.
    const RunResult r = run_program("/bin/sh", {"-c", "cd '" + dir.path().string() + "' && exec '" + STRATUM_GAME_BIN +
                                                          "' --data-dir ./data/../data --world world --seed 3"},
                                    env());
    EXPECT_EQ(r.code, 1);
    // The printed path has to be absolute and free of the "./data/../data" detour that was passed
    // in.
    EXPECT_NE(r.out.find("in " + data() + "/worlds/world"), std::string::npos) << r.out;
    EXPECT_EQ(seed_of("world"), "3");
}

TEST_F(Programs, WithoutADisplayTheGameSaysWhyAndEnds) {
    // With the variable unset, SDL chooses a video driver itself; with x11 it is told which one to
    // use. Both have to end in the same message. The second round enters the world that the first
    // one created.
    for (const std::optional<std::string>& video : {std::optional<std::string>(), std::optional<std::string>("x11")}) {
        SCOPED_TRACE(video.value_or("<SDL_VIDEODRIVER unset>"));
        ChildProcess game(STRATUM_GAME_BIN, {"--data-dir", data(), "--world", "world"}, env(video));
        const int code = game.wait(std::chrono::seconds(60));
        EXPECT_EQ(code, 1);
        EXPECT_NE(game.err().find("stratum: The window could not be opened ("), std::string::npos) << game.err();
        EXPECT_NE(game.err().find("Set DISPLAY"), std::string::npos);
        EXPECT_NE(game.err().find("stratum-server"), std::string::npos);
    }
}

TEST_F(Programs, OnTheDummyDriverTheGameRunsSilentSaysSoOnceAndSavesOnSigterm) {
    // The dummy video driver needs no display, so the game keeps running here instead of ending
    // with 1. The audio driver name is one that does not exist, which makes opening the sound
    // fail.
    Env e = env(std::string("dummy"));
    e["SDL_AUDIODRIVER"] = std::string("no-such-driver");
    ChildProcess game(STRATUM_GAME_BIN, {"--data-dir", data(), "--world", "world", "--seed", "9"}, e);
    ASSERT_TRUE(game.wait_for_output("without sound")) << game.out() << game.err();
    // The world is entered through its loading screen: wait until the game holds it.
    for (int i = 0; i < 600 && !fs::exists(data() + "/worlds/world/session.lock"); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    // The file time is taken only after this pause, so that a write made while entering the world
    // is less likely to pass for the save that SIGTERM causes.
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    const fs::path level = data() + "/worlds/world/level.dat";
    const auto before = fs::last_write_time(level);
    game.send(SIGTERM);
    EXPECT_EQ(game.wait(), 0) << game.err();
    EXPECT_GT(fs::last_write_time(level), before);
    std::size_t said = 0;
    // Searching on from at + 1 counts each occurrence, so a warning repeated later in the run is
    // noticed as well.
    for (std::size_t at = game.err().find("without sound"); at != std::string::npos; at = game.err().find("without sound", at + 1))
        ++said;
    EXPECT_EQ(said, 1u) << game.err();
    EXPECT_EQ(game.err().find("window could not"), std::string::npos);
}

// The options file as a player left it: current, with a comment of their own.
TEST_F(Programs, TheFirstLineSpeaksTheFilesLanguageAndACurrentFileStaysByteForByte) {
    // The first start writes the file and stamps it with the game's version.
    const RunResult first = run_program(STRATUM_GAME_BIN, {"--data-dir", data(), "--world", "world", "--seed", "1"}, env());
    EXPECT_EQ(first_line(first.out), "stratum: Created the world \"world\" with the seed 1");
    const std::string written = slurp(options_file());
    ASSERT_NE(written.find("version"), std::string::npos);
    // A second start finds it current and leaves it alone.
    run_program(STRATUM_GAME_BIN, {"--data-dir", data(), "--world", "world"}, env());
    EXPECT_EQ(slurp(options_file()), written);

    struct Case {
        std::string language;
        std::string first_line;
    };
    for (const Case& c : {Case{"zh", "stratum: 进入世界“world”"}, Case{"en", "stratum: Entering the world \"world\""}}) {
        SCOPED_TRACE(c.language);
        // Each round starts from the file as the game wrote it, not from the previous round's
        // edit. The added note makes a rewrite visible: the byte comparison below fails if the
        // note is dropped or moved.
        std::string edited = "# my own note, kept\n" + written;
        // Finds the first "language" in the file, which works because the note put in front does
        // not contain the word. The replacement runs up to the newline and leaves the following
        // lines alone.
        const std::size_t at = edited.find("language");
        ASSERT_NE(at, std::string::npos);
        const std::size_t end = edited.find('\n', at);
        edited.replace(at, end - at, "language=\"" + c.language + "\"");
        ASSERT_TRUE(write_file_atomic(options_file(), edited));
        const RunResult r = run_program(STRATUM_GAME_BIN, {"--data-dir", data(), "--world", "world"}, env());
        // Only the start of the line is compared, so text after the world's name does not matter.
        EXPECT_EQ(first_line(r.out).substr(0, c.first_line.size()), c.first_line) << r.out;
        EXPECT_EQ(slurp(options_file()), edited);
        // The no-display line comes in the same language.
        EXPECT_EQ(r.err.find(c.language == "zh" ? "无法打开窗口" : "The window could not be opened") != std::string::npos,
                  true)
            << r.err;
    }
}

TEST_F(Programs, AnOutdatedOrUnreadableOptionsFileIsWrittenAfresh) {
    // Nothing has run yet, so the folder for the options file does not exist.
    make_dirs(data());
    // The first text is well formed but carries no version, the second is no config at all; both
    // are expected to be replaced.
    for (const std::string& text : {std::string("[options]\nlanguage=\"zh\"\n"), std::string("\x01\x02 not a file\n")}) {
        ASSERT_TRUE(write_file_atomic(options_file(), text));
        run_program(STRATUM_GAME_BIN, {"--data-dir", data()}, env());
        const std::string now = slurp(options_file());
        EXPECT_NE(now, text);
        // Neither input contains this key, so finding it shows that the game filled in options of
        // its own.
        EXPECT_NE(now.find("render_chunk"), std::string::npos);
    }
}

class Server : public Programs {
protected:
    std::string log_of_today() const {
        // The file name comes from the local date at the moment of the call.
        return slurp(data() + "/local_server/logs/" + local_date_text() + ".txt");
    }
};

TEST_F(Server, SighupSavesTheWorldAndEndsWithEverythingInTheDailyLog) {
    ChildProcess server(STRATUM_SERVER_BIN, {"--data-dir", data()}, env());
    ASSERT_TRUE(server.wait_for_output("is running")) << server.out() << server.err();
    const fs::path level = data() + "/worlds/world/level.dat";
    // Taken once the server reports that it is running, so the creation of the world cannot count
    // as the save.
    const auto before = fs::last_write_time(level);
    server.send(SIGHUP);
    EXPECT_EQ(server.wait(), 0) << server.err();
    EXPECT_GT(fs::last_write_time(level), before);
    EXPECT_NE(server.out().find("INFO]: Saving the world before closing (SIGHUP)"), std::string::npos) << server.out();
    EXPECT_EQ(server.out().find("Hosting"), std::string::npos);
    EXPECT_NE(server.out().find("(no network yet: nobody can join)"), std::string::npos);
    // An orderly run writes nothing to standard error; the failed start in the next test shows the
    // opposite case.
    EXPECT_EQ(server.err(), "");

    // The whole file can be compared with one run's output because the data folder is new and a
    // single server has written to it.
    const std::string log = log_of_today();
    for (const char* line : {"INFO]: Starting stratum-server", "INFO]: Created the world \"world\"", "is running",
                             "INFO]: Saving the world before closing (SIGHUP)", "INFO]: Server stopped"})
        EXPECT_NE(log.find(line), std::string::npos) << line << "\n" << log;
    // The console and the log hold the same lines.
    EXPECT_EQ(log, server.out());
}

TEST_F(Server, AFailedStartIsAnErrorOnBothStreamsAndInTheLog) {
    // A world folder whose level.dat is no level.dat.
    make_dirs(data() + "/worlds/world/regions");
    // The server creates a world only where the folder is missing, so this one is meant to be
    // opened as it stands. The text contains an escape byte, 0x1b, which is below 0x20 and would
    // fail the check at the end if the error message carried it into the log.
    ASSERT_TRUE(write_file_atomic(data() + "/worlds/world/level.dat", "garbage\n\x1b[31m"));
    const RunResult r = run_program(STRATUM_SERVER_BIN, {"--data-dir", data()}, env());
    // The server has to end by itself: killed at the time limit of run_program, it would give 137.
    EXPECT_EQ(r.code, 1);
    EXPECT_NE(r.err.find("ERROR]: The world could not be started"), std::string::npos) << r.out << r.err;
    EXPECT_NE(r.out.find("ERROR]: The world could not be started"), std::string::npos);
    EXPECT_NE(log_of_today().find("ERROR]: The world could not be started"), std::string::npos);
    // Both runs append to the same day's file, and no control byte reaches it.
    for (const char c : log_of_today()) EXPECT_TRUE(c == '\n' || static_cast<unsigned char>(c) >= 0x20);
}

TEST_F(Server, SigintAndSigtermSaveToo) {
    // Both rounds use one data folder, so the second server opens the world that the first one
    // saved and has to find it free again.
    for (const int sig : {SIGINT, SIGTERM}) {
        ChildProcess server(STRATUM_SERVER_BIN, {"--data-dir", data()}, env());
        ASSERT_TRUE(server.wait_for_output("is running"));
        server.send(sig);
        EXPECT_EQ(server.wait(), 0);
        EXPECT_NE(server.out().find(sig == SIGINT ? "(SIGINT)" : "(SIGTERM)"), std::string::npos);
        EXPECT_NE(server.out().find("Server stopped"), std::string::npos);
    }
}

TEST_F(Server, ASecondSignalSaysTheSaveGoesOnInsteadOfEndingIt) {
    ChildProcess server(STRATUM_SERVER_BIN, {"--data-dir", data()}, env());
    ASSERT_TRUE(server.wait_for_output("is running"));
    // Two different signals, so the system cannot merge them into one.
    server.send(SIGINT);
    // Signals that are pending together may be delivered in either order, so the checks below do
    // not ask which of the two started the save.
    server.send(SIGTERM);
    EXPECT_EQ(server.wait(), 0);
    EXPECT_NE(server.out().find("Still saving the world; the server ends once the save is done"), std::string::npos)
        << server.out();
    EXPECT_NE(server.out().find("Server stopped"), std::string::npos);
}

}  // namespace
}  // namespace stratum::test
