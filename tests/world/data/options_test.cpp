// The options file operations on a temporary data folder, and the notices.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>

#include "DataFixture.h"
#include "platform/i18n/Translation.h"
#include "platform/io/ConfigFile.h"
#include "platform/io/Files.h"
#include "support/TempDir.h"

namespace stratum {
namespace {

// Runs the options store against a real configs.cfg in a temporary folder, fresh for each test.
// SetUp points the data folder there, a test writes a starting file with write_file, calls the
// store, and reads the result back with read_file, so most expectations concern what is on disk.
// The defaults to compare with come from the loaded fixture through full_file. The last test
// leaves the file aside and follows notices to an installed sink and back to the console.
class OptionsFile : public ::testing::Test {
protected:
    void SetUp() override {
        // Members are constructed before SetUp runs, so data_ has already loaded from the fixture
        // folder when the data folder moves to dir_.
        set_data_dir_override(dir_.path().string());
        // The locale is global and generate_options can change it, so each test sets it again
        // instead of inheriting it from the one before.
        Translation::global().set_locale("en");
    }
    // TearDown runs before the members are destroyed, so the override changes while dir_ still
    // exists.
    void TearDown() override { set_data_dir_override(""); }

    StaticLoad& sl() { return *data_.sl; }

    // Writes configs.cfg with these keys of section "options".
    void write_file(const Value& keys) {
        // Starts from an empty config, so the saved file holds exactly the given keys and nothing
        // of an earlier one. Values keep their type, which lets a test write a bare number.
        ConfigFile f;
        for (const auto& [k, v] : keys.items()) f.set_value("options", k, v);
        ASSERT_TRUE(f.save(sl().options_store().options_file_path()));
    }
    // Section "options" of configs.cfg as it is on disk.
    Value read_file() {
        ConfigFile f;
        // EXPECT and not ASSERT, because a fatal assertion returns without a value and cannot be
        // used in a function that returns one.
        EXPECT_EQ(f.load(sl().options_store().options_file_path()), ConfigFile::LoadResult::ok);
        return value_at(f.data(), "options");
    }
    // The fixture's defaults: every key with its text.
    Value full_file() const { return data_.sl->game_data().options; }

    // Declared before data_ and therefore destroyed after it.
    test::TempDir dir_;
    test::LoadedData data_{test::fixture_data_dir()};
};

TEST_F(OptionsFile, FirstStartGeneratesEveryKeyButVersion) {
    const Value check = sl().options_store().check_options_outdated();
    // Without a file there is nothing to carry over, so the flag stands alone in the result.
    EXPECT_EQ(check, Value::object({{"is_option_outdated", true}}));

    // The result of the check is the input here: options it reports are kept, the others are
    // filled from the defaults.
    sl().options_store().generate_options(check);
    Value expected = full_file();
    expected.erase("version");
    EXPECT_EQ(read_file(), expected);
    // Writing the file also applies the language: the store's own field and the global translation
    // both move from "en" to the default "zh".
    EXPECT_EQ(sl().options_store().language, std::optional<std::string>("zh"));
    EXPECT_EQ(Translation::global().get_locale(), "zh");
    // Without "version" the next check still says outdated.
    EXPECT_TRUE(value_bool(sl().options_store().check_options_outdated()["is_option_outdated"]));
}

TEST_F(OptionsFile, MissingKeyIsFilledAndOtherValuesKept) {
    Value file = full_file();
    file.erase("mini_map_zoom");
    file["player_name"] = "Someone";
    file["stray"] = "x";
    write_file(file);

    const Value check = sl().options_store().check_options_outdated();
    EXPECT_TRUE(value_bool(check["is_option_outdated"]));
    EXPECT_EQ(check["player_name"], "Someone");
    EXPECT_EQ(check["version"], "9.8.7");
    // A missing key is left out rather than reported with its default; that is how
    // generate_options knows what to fill in.
    EXPECT_FALSE(check.contains("mini_map_zoom"));
    EXPECT_FALSE(check.contains("stray"));  // only option keys are reported

    sl().options_store().generate_options(check);
    const Value written = read_file();
    EXPECT_EQ(written["player_name"], "Someone");
    EXPECT_EQ(written["mini_map_zoom"], "50");
    // The version is dropped although the check reported it, so a generated file does not pass as
    // complete.
    EXPECT_FALSE(written.contains("version"));
    EXPECT_FALSE(written.contains("stray"));
}

TEST_F(OptionsFile, CompleteFileIsNotOutdated) {
    write_file(full_file());
    const Value check = sl().options_store().check_options_outdated();
    EXPECT_FALSE(value_bool(check["is_option_outdated"]));
    // The named object lives through the whole loop. Before C++23, a temporary whose items() is
    // looped over would be destroyed before the first pass.
    const Value defaults = full_file();
    for (const auto& [k, v] : defaults.items()) EXPECT_EQ(value_at(check, k), v) << k;
}

TEST_F(OptionsFile, SaveChangesOneValueAndKeepsTheRest) {
    write_file(full_file());
    sl().options_store().save_options(Value::object({{"mini_map_zoom", "150"}}));
    // Saving over a readable file keeps "version", unlike generate_options, so the full set of
    // keys is expected.
    Value expected = full_file();
    expected["mini_map_zoom"] = "150";
    EXPECT_EQ(read_file(), expected);
}

TEST_F(OptionsFile, SaveKeepsAbsentOptionKeysAbsentAndWritesTextOnly) {
    Value file = full_file();
    file.erase("language");
    file["render_chunk"] = 3;  // a hand-edited number
    write_file(file);
    // Saving does not fill gaps from the defaults: the absent language stays absent, and the
    // number 3 comes back as the text "3".
    sl().options_store().save_options(Value::object({{"updated", "true"}}));
    const Value written = read_file();
    EXPECT_FALSE(written.contains("language"));
    EXPECT_EQ(written["render_chunk"], "3");
    EXPECT_EQ(written["updated"], "true");
}

TEST_F(OptionsFile, PlayerNameIsCutToSixteenCodePointsByEveryWriter) {
    const std::string latin20 = "ABCDEFGHIJKLMNOPQRST";
    // Twenty characters of three bytes each, 60 bytes in all. A cut after 16 bytes would leave
    // five characters and one stray byte of the sixth; the right cut keeps 16 characters, or 48
    // bytes.
    const std::string cjk20 = "一二三四五六七八九十甲乙丙丁戊己庚辛壬癸";
    Value file = full_file();
    file["player_name"] = latin20;
    write_file(file);
    // An empty change still rewrites the file, so an overlong name that was already on disk is
    // shortened too.
    sl().options_store().save_options(Value::object());
    EXPECT_EQ(read_file()["player_name"], "ABCDEFGHIJKLMNOP");

    // A name from a change, and one that generate_options writes, in letters
    // of three bytes each: cut at code points, not bytes.
    sl().options_store().save_options(Value::object({{"player_name", cjk20}}));
    EXPECT_EQ(read_file()["player_name"], "一二三四五六七八九十甲乙丙丁戊己");
    sl().options_store().generate_options(Value::object({{"player_name", cjk20}}));
    EXPECT_EQ(read_file()["player_name"], "一二三四五六七八九十甲乙丙丁戊己");
}

TEST_F(OptionsFile, ExtraKeySurvivesOnlyTheSaveThatBringsIt) {
    write_file(full_file());
    sl().options_store().save_options(Value::object({{"not_an_option", "1"}}));
    EXPECT_EQ(read_file()["not_an_option"], "1");
    // The rewrite takes only known options from the old file, so a key that is not an option lasts
    // only while the change itself carries it.
    sl().options_store().save_options(Value::object());
    EXPECT_FALSE(read_file().contains("not_an_option"));
}

TEST_F(OptionsFile, SaveOnMissingOrUnreadableFileKeepsTheChange) {
    // With no usable file, saving starts from the defaults as generate_options does: every key but
    // the version, with the change on top.
    Value expected = full_file();
    expected.erase("version");
    expected["skin_path"] = "/tmp/skin.png";

    sl().options_store().save_options(Value::object({{"skin_path", "/tmp/skin.png"}}));
    EXPECT_EQ(read_file(), expected);

    {
        // The inner block closes the stream, so the bytes are on disk before save_options reads
        // them.
        std::ofstream broken(sl().options_store().options_file_path(), std::ios::binary | std::ios::trunc);
        std::string bytes = "[options]\nplayer_name=\"x\"\n";
        // The zero byte makes the file unreadable. It is appended separately because a string
        // built from a literal stops at the first zero.
        bytes.push_back('\0');
        broken << bytes;
    }
    sl().options_store().save_options(Value::object({{"skin_path", "/tmp/skin.png"}}));
    // The name "x" from the broken file does not come through; the default name is back.
    EXPECT_EQ(read_file(), expected);
}

// A file that does not parse is neither read nor destroyed: the writers start
// from the defaults and keep the old bytes aside under a dated name first.
TEST_F(OptionsFile, GarbageFileIsKeptAsideAndDefaultsUsed) {
    const std::string path = sl().options_store().options_file_path();
    const std::string garbage = "\x89PNG\r\n\x1a\n not options at all\n[options\nplayer_name=Lost\n";
    // Lists the files set aside so far, by prefix, since the rest of the name changes with the
    // date.
    auto kept_files = [&] {
        std::vector<std::string> kept;
        for (const std::string& name : list_dir(dir_.path().string()))
            if (name.rfind("configs.cfg.damaged-", 0) == 0) kept.push_back(name);
        return kept;
    };
    Value expected = full_file();
    expected.erase("version");
    expected["mini_map_zoom"] = "150";
    // Both writers must treat a damaged file alike, so they run through the same checks.
    const struct {
        const char* what;
        std::function<void()> write;
    } writers[] = {
        {"save_options", [&] { sl().options_store().save_options(Value::object({{"mini_map_zoom", "150"}})); }},
        {"generate_options",
         [&] { sl().options_store().generate_options(Value::object({{"mini_map_zoom", "150"}})); }},
    };
    for (const auto& w : writers) {
        // Removes what the previous writer set aside, so that exactly one kept file is expected
        // per pass.
        for (const std::string& name : kept_files()) std::filesystem::remove(dir_ / name);
        // The temporary stream closes at the end of the statement, and binary mode keeps the line
        // ends as given for the byte comparison below.
        std::ofstream(path, std::ios::binary | std::ios::trunc) << garbage;
        EXPECT_TRUE(value_bool(sl().options_store().check_options_outdated()["is_option_outdated"])) << w.what;
        // Cleared after the check, so the lines read below come from the writer alone.
        data_.console.clear();
        w.write();
        EXPECT_EQ(read_file(), expected) << w.what;
        const auto kept = kept_files();
        ASSERT_EQ(kept.size(), 1u) << w.what;
        std::string bytes;
        // The namespace must be spelled out, because the fixture's own read_file hides the free
        // function.
        ASSERT_TRUE(stratum::read_file((dir_ / kept[0]).string(), bytes));
        EXPECT_EQ(bytes, garbage) << w.what;
        ASSERT_FALSE(data_.console.empty()) << w.what;
        // The message has to name the kept file, or the user would not know where the old options
        // went.
        EXPECT_NE(data_.console[0].find(kept[0]), std::string::npos) << w.what;
    }
}

// A player name typed in Latin-1 reads as the same text every time (its bad
// byte replaced, no quotes added), so it keeps naming one player.
TEST_F(OptionsFile, PlayerNameThatIsNoUtf8ReadsTheSameAfterEverySave) {
    const std::string path = sl().options_store().options_file_path();
    std::ofstream(path, std::ios::binary | std::ios::trunc) << "[options]\nplayer_name=\"J\xf6rg\"\nmini_map_zoom=\"50\"\n";
    // These three bytes are U+FFFD, the replacement character, in UTF-8. The hex escape ends at r,
    // which is no hex digit.
    const std::string replaced = "J\xEF\xBF\xBDrg";
    EXPECT_EQ(sl().options_store().check_options_outdated()["player_name"], replaced);
    // The second pass reads what the first one wrote, so a replacement or quoting that piles up
    // with each save would show here.
    for (int pass = 0; pass < 2; ++pass) {
        sl().options_store().save_options(Value::object());
        const Value written = read_file();
        EXPECT_EQ(written["player_name"], replaced) << pass;
        // Still only the name and the zoom: saving a readable file adds no defaults.
        EXPECT_EQ(written.size(), 2u) << pass;
    }
}

TEST_F(OptionsFile, FailedWriteIsLogged) {
    // A folder where the file should be: it can be neither read nor replaced.
    ASSERT_TRUE(make_dirs(sl().options_store().options_file_path()));
    data_.console.clear();
    sl().options_store().save_options(Value::object({{"mini_map_zoom", "150"}}));
    // One line for the whole failed save, and the ASSERT guards the index below.
    ASSERT_EQ(data_.console.size(), 1u);
    EXPECT_NE(data_.console[0].find("options file"), std::string::npos);
    EXPECT_TRUE(value_bool(sl().options_store().check_options_outdated()["is_option_outdated"]));
}

TEST_F(OptionsFile, DefaultSkinFollowsThePackOfTheFile) {
    const std::string before = sl().options_store().default_skin_path;
    EXPECT_NE(before.find("Textures/Skins/"), std::string::npos);
    // Without a file there is no pack to follow, so the path from loading stays.
    sl().options_store().update_default_skin_path();  // no file: unchanged
    EXPECT_EQ(sl().options_store().default_skin_path, before);

    Value file = full_file();
    file["resource_pack"] = "official_old";
    write_file(file);
    sl().options_store().update_default_skin_path();
    EXPECT_NE(sl().options_store().default_skin_path.find("ResourcePacks/official_old/Skins/"), std::string::npos);

    // A pack name that would climb out of ResourcePacks/ is not followed.
    file["resource_pack"] = "../../etc";
    write_file(file);
    sl().options_store().update_default_skin_path();
    EXPECT_EQ(sl().options_store().default_skin_path.find(".."), std::string::npos);
    EXPECT_NE(sl().options_store().default_skin_path.find("ResourcePacks/official_new/Skins/"), std::string::npos);

    // A safe name that is no pack of the game is the default pack too.
    file["resource_pack"] = "official_mid";
    write_file(file);
    sl().options_store().update_default_skin_path();
    EXPECT_NE(sl().options_store().default_skin_path.find("ResourcePacks/official_new/Skins/"), std::string::npos);
}

// Writes each notice down as one line of text and keeps the question's callback in yes instead of
// running it, so a test can give the answer when it chooses.
struct RecordingSink : NoticeSink {
    std::vector<std::string> calls;
    std::function<void()> yes;
    void notification(Node*, const std::string& t, const std::string& i, bool d) override {
        calls.push_back("small " + t + " " + i + (d ? " timed" : " stays"));
    }
    void big_notification(Node*, const std::string& t, const std::string& i, const std::string& b) override {
        calls.push_back("big " + t + " " + i + " " + b);
    }
    void secondary_confirmation(Node*, const std::string& i, std::function<void()> f) override {
        calls.push_back("confirm " + i);
        yes = std::move(f);
    }
};

TEST_F(OptionsFile, NoticesReachTheInstalledSink) {
    // The sink lives on this test's stack while the store uses it through a pointer, so it is
    // uninstalled again further down.
    RecordingSink sink;
    sl().set_notice_sink(&sink);
    int confirmed = 0;
    // Without the last argument a notice is timed; passing false, as in the next call, makes it
    // stay.
    sl().pop_notification(nullptr, "WARNING", "WARNING_4");
    sl().pop_notification(nullptr, "WARNING", "stays", false);
    sl().pop_big_notification(nullptr, "RELEASE_NOTE", "RELEASE_NOTE_TEXT", "CLOSE");
    sl().pop_secondary_confirmation(nullptr, "SECONDARY_CONFIRMATION_1", [&] { ++confirmed; });
    EXPECT_EQ(sink.calls, (std::vector<std::string>{"small WARNING WARNING_4 timed", "small WARNING stays stays",
                                                    "big RELEASE_NOTE RELEASE_NOTE_TEXT CLOSE",
                                                    "confirm SECONDARY_CONFIRMATION_1"}));
    // Asking must not run the action; only the answer through sink.yes() does.
    EXPECT_EQ(confirmed, 0);
    sink.yes();
    EXPECT_EQ(confirmed, 1);

    // Back to the console sink: a line each, and no answer to a question.
    sl().set_notice_sink(nullptr);
    data_.console.clear();
    sl().pop_notification(nullptr, "WARNING", "WARNING_4");
    sl().pop_secondary_confirmation(nullptr, "SECONDARY_CONFIRMATION_1", [&] { ++confirmed; });
    ASSERT_EQ(data_.console.size(), 2u);
    // If the key had no translation, tr would hand it back and the next comparison would pass
    // without proving that the text was translated.
    ASSERT_NE(tr("WARNING_4"), "WARNING_4");
    EXPECT_EQ(data_.console[0], "[" + tr("WARNING") + "] " + tr("WARNING_4"));
    // The count is still 1 from the earlier answer: the console sink prints the question but does
    // not run its action.
    EXPECT_EQ(confirmed, 1);
}

}  // namespace
}  // namespace stratum
