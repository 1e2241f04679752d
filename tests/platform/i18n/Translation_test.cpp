// Loading locale tables from a folder and looking texts up in them.
#include "platform/i18n/Translation.h"

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "support/TempDir.h"

namespace stratum {
namespace {

namespace fs = std::filesystem;

// Binary mode writes the bytes as given on every platform. The stream closes on return, so the
// file is complete before a test loads it.
void write(const fs::path& p, const std::string& text) {
    std::ofstream out(p, std::ios::binary);
    out << text;
}

// The two tables differ on purpose: zh lacks ONLY_EN. SetUp loads nothing, so a test can add or
// overwrite files before it calls load_folder.
class TranslationFolder : public ::testing::Test {
protected:
    void SetUp() override {
        write(dir_ / "en.json", R"({"HELLO": "Hello", "ONLY_EN": "English only", "LANGUAGE_NAME": "English"})");
        write(dir_ / "zh.json", R"({"HELLO": "你好", "LANGUAGE_NAME": "简体中文"})");
    }
    std::string folder() const { return dir_.path().string(); }

    test::TempDir dir_;
    Translation t_;
};

// Valid JSON is not enough: a list and a bare string parse but hold no table. The name counts as
// well, so another extension, a leading dot or a directory keeps an entry out.
TEST_F(TranslationFolder, ListsOnlyFilesThatHoldAJsonObject) {
    write(dir_ / "broken.json", R"({"HELLO": "cut off)");
    write(dir_ / "list.json", R"(["HELLO", "Hello"])");
    write(dir_ / "text.json", R"("Hello")");
    write(dir_ / "empty.json", "");
    write(dir_ / "notes.txt", R"({"HELLO": "not a table"})");
    write(dir_ / ".hidden.json", R"({"HELLO": "hidden"})");
    write(dir_ / ".json", R"({"HELLO": "no code"})");
    fs::create_directory(dir_ / "folder.json");

    EXPECT_EQ(t_.load_folder(folder()), 2u);
    EXPECT_EQ(t_.get_locales(), (std::vector<std::string>{"en", "zh"}));
    EXPECT_FALSE(t_.has_locale("broken"));
    EXPECT_FALSE(t_.has_locale(".hidden"));
    EXPECT_FALSE(t_.set_locale("broken"));
    // The refused code still became the active one, so the lookup finds no table and returns the
    // key, although en is loaded.
    EXPECT_EQ(t_.tr("HELLO"), "HELLO");
}

TEST_F(TranslationFolder, SkipsEntriesThatAreNotTextsAndKeepsTheRest) {
    write(dir_ / "en.json", R"({"A": "a", "NUM": 3, "OBJ": {"x": "y"}, "LIST": ["b"], "NIL": null, "B": "b"})");
    // Still two tables: a bad value costs its own entry, not the whole file.
    ASSERT_EQ(t_.load_folder(folder()), 2u);
    t_.set_locale("en");
    EXPECT_EQ(t_.tr("A"), "a");
    EXPECT_EQ(t_.tr("B"), "b");
    for (const char* key : {"NUM", "OBJ", "LIST", "NIL"}) {
        EXPECT_EQ(t_.tr(key), key);
        EXPECT_FALSE(t_.has_key(key)) << key;
    }
}

TEST_F(TranslationFolder, MissingFolderLeavesNoTablesAndKeysReadAsThemselves) {
    ASSERT_EQ(t_.load_folder(folder()), 2u);
    // The failed load clears what the first one brought in, so no stale table stays readable.
    EXPECT_EQ(t_.load_folder((dir_ / "absent").string()), 0u);
    EXPECT_TRUE(t_.get_locales().empty());
    t_.set_locale("en");
    EXPECT_EQ(t_.tr("HELLO"), "HELLO");
    // A locale without a table gives a null pointer, which callers must test for.
    EXPECT_EQ(t_.get_table("en"), nullptr);
}

// A reload does not merge: zh goes with its file, and ONLY_EN, gone from the new en.json, does not
// linger from the old table.
TEST_F(TranslationFolder, ReloadReplacesEveryTable) {
    ASSERT_EQ(t_.load_folder(folder()), 2u);
    fs::remove(dir_ / "zh.json");
    write(dir_ / "en.json", R"({"HELLO": "Hi there"})");
    ASSERT_EQ(t_.load_folder(folder()), 1u);
    EXPECT_FALSE(t_.has_locale("zh"));
    EXPECT_EQ(t_.tr_in("en", "HELLO"), "Hi there");
    EXPECT_EQ(t_.tr_in("en", "ONLY_EN"), "ONLY_EN");
}

TEST_F(TranslationFolder, LooksUpInTheActiveLocaleAndFallsBackToTheKey) {
    ASSERT_EQ(t_.load_folder(folder()), 2u);
    struct Case {
        const char* locale;
        bool known;
        const char* key;
        const char* text;
    };
    const Case cases[] = {
        {"en", true, "HELLO", "Hello"},
        {"zh", true, "HELLO", "你好"},
        // No borrowing from another table: a key zh lacks reads as the key.
        {"zh", true, "ONLY_EN", "ONLY_EN"},
        // A label handed a text that is not a key shows it unchanged.
        {"en", true, "Alex", "Alex"},
        {"en", true, "", ""},
        {"en", true, "hello", "hello"},
        {"fr", false, "HELLO", "HELLO"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.locale) + " / " + c.key);
        // For fr this returns false, yet get_locale reports fr afterwards, and lookups then give
        // the key.
        EXPECT_EQ(t_.set_locale(c.locale), c.known);
        EXPECT_EQ(t_.get_locale(), c.locale);
        EXPECT_EQ(t_.tr(c.key), c.text);
        // The expectation is derived from the row: a text that differs from its key means the key
        // is held, so zh HELLO expects true and zh ONLY_EN false. A row whose table maps a key to
        // the same text would break this.
        EXPECT_EQ(t_.has_key(c.key), std::string(c.key) != c.text);
    }
}

TEST_F(TranslationFolder, TrInReadsAnotherLocaleWithoutSwitching) {
    ASSERT_EQ(t_.load_folder(folder()), 2u);
    t_.set_locale("en");
    EXPECT_EQ(t_.tr_in("zh", "HELLO"), "你好");
    // An unknown locale gives the key, not the text of the active en table.
    EXPECT_EQ(t_.tr_in("fr", "HELLO"), "HELLO");
    EXPECT_EQ(t_.get_locale(), "en");
    EXPECT_EQ(t_.tr("HELLO"), "Hello");
}

// The three fallbacks differ in cause: xx has an empty name, yy has a table without the name key,
// and fr has no table.
TEST_F(TranslationFolder, NamesEachLanguageInItsOwnWords) {
    write(dir_ / "xx.json", R"({"LANGUAGE_NAME": ""})");
    write(dir_ / "yy.json", R"({"HELLO": "hei"})");
    ASSERT_EQ(t_.load_folder(folder()), 4u);
    t_.set_locale("en");
    EXPECT_EQ(t_.language_name("en"), "English");
    EXPECT_EQ(t_.language_name("zh"), "简体中文");
    // Without a usable name the code stands in, never the key.
    EXPECT_EQ(t_.language_name("xx"), "xx");
    EXPECT_EQ(t_.language_name("yy"), "yy");
    EXPECT_EQ(t_.language_name("fr"), "fr");
}

// A refused text must leave the state as it was: the old en table still answers, and the failed de
// adds no locale.
TEST(TranslationTable, LoadTableRefusesTextsThatAreNoObjectAndKeepsTheOldTable) {
    Translation t;
    ASSERT_TRUE(t.load_table("en", R"({"HELLO": "Hello"})"));
    EXPECT_FALSE(t.load_table("en", R"({"HELLO": )"));
    EXPECT_FALSE(t.load_table("en", "[]"));
    EXPECT_FALSE(t.load_table("de", "42"));
    EXPECT_EQ(t.tr_in("en", "HELLO"), "Hello");
    EXPECT_EQ(t.get_locales(), std::vector<std::string>{"en"});
}

// No set_locale call here: a new object is already on the default code and picks up a table loaded
// for it later.
TEST(TranslationTable, StartsInTheDefaultLocale) {
    Translation t;
    ASSERT_TRUE(t.load_table(std::string(Translation::DEFAULT_LOCALE), R"({"HELLO": "Hello"})"));
    EXPECT_EQ(t.get_locale(), Translation::DEFAULT_LOCALE);
    EXPECT_EQ(t.tr("HELLO"), "Hello");
}

}  // namespace
}  // namespace stratum
