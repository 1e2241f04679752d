// The packaged locale tables: complete, alike in their keys, and covering every
// name the data files can put on screen.
#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/i18n/Translation.h"
#include "platform/io/Files.h"
#include "platform/io/Value.h"

namespace stratum {
namespace {

namespace fs = std::filesystem;

// A locale goes through missing() and the joining checks only if it is listed here; the test that
// compares key sets names en and zh itself.
const char* const kLocales[] = {"en", "zh"};

// The environment variable wins, so a run away from the source tree can point to its fixtures.
// Otherwise the path starts from __FILE__ and climbs from tests/platform/i18n to tests/fixtures,
// which holds only while the sources stay where they were compiled.
fs::path fixtures_dir() {
    if (const char* env = std::getenv("STRATUM_TEST_FIXTURES")) return env;
    return fs::path(__FILE__).parent_path() / ".." / ".." / "fixtures";
}

// Reads one key per line and skips blank lines and those starting with #. A file that does not
// open gives an empty list and no error, so the caller has to check the size.
std::vector<std::string> named_keys() {
    std::vector<std::string> keys;
    std::ifstream in(fixtures_dir() / "i18n" / "named_keys.txt");
    std::string line;
    // Carriage returns and spaces at the end are stripped, so a file with Windows line ends gives
    // the same keys.
    while (std::getline(in, line)) {
        while (!line.empty() && (line.back() == '\r' || line.back() == ' ')) line.pop_back();
        if (!line.empty() && line[0] != '#') keys.push_back(line);
    }
    return keys;
}

// Callers must test the optional: without a file they need they skip, and without recipe.json they
// check fewer names.
std::optional<Value> data_file(const char* name) { return read_json_file(asset_path(std::string("Data/") + name)); }

// A value of another kind adds nothing and raises no error, so the tests assert a non-empty set
// after the tables they depend on.
void add_object_keys(const Value& v, std::set<std::string>& out) {
    if (!v.is_object()) return;
    for (const auto& [key, value] : v.items()) out.insert(key);
}

// The tables are loaded once for the whole suite. The tests share them and only read; switching
// the active locale here would carry over into later tests.
class PackagedTables : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        tables_ = new Translation;
        tables_->load_packaged();
    }
    static void TearDownTestSuite() {
        delete tables_;
        tables_ = nullptr;
    }

    // Every key of keys that some packaged locale lacks, as "locale:KEY" lines.
    static std::string missing(const std::set<std::string>& keys) {
        // All gaps are gathered into one string, so a single failure lists them together. A locale
        // without a table reports every key as missing.
        std::string out;
        for (const char* code : kLocales) {
            const Translation::Table* t = tables_->get_table(code);
            for (const std::string& key : keys) {
                if (t == nullptr || t->find(key) == t->end()) out += std::string(code) + ":" + key + "\n";
            }
        }
        return out;
    }

    static Translation* tables_;
};

Translation* PackagedTables::tables_ = nullptr;

TEST_F(PackagedTables, BothLocalesLoadWithTheSameKeysAndNoEmptyText) {
    // These checks are fatal because the table pointers are dereferenced right after them.
    ASSERT_TRUE(tables_->has_locale("en")) << "looked in " << asset_path("Translations");
    ASSERT_TRUE(tables_->has_locale("zh"));
    const Translation::Table& en = *tables_->get_table("en");
    const Translation::Table& zh = *tables_->get_table("zh");
    // Two passes are needed, as each one finds only the keys the other table lacks.
    std::string only_one;
    for (const auto& [key, text] : en) {
        if (zh.find(key) == zh.end()) only_one += "en only: " + key + "\n";
    }
    for (const auto& [key, text] : zh) {
        if (en.find(key) == en.end()) only_one += "zh only: " + key + "\n";
    }
    EXPECT_EQ(only_one, "");
    for (const Translation::Table* t : {&en, &zh}) {
        for (const auto& [key, text] : *t) EXPECT_FALSE(text.empty()) << key;
    }
    // Each table names its own language, and not in the other's words.
    EXPECT_NE(tables_->language_name("en"), tables_->language_name("zh"));
}

TEST_F(PackagedTables, HoldEveryKeyTheScreensAndMessagesAskFor) {
    const std::vector<std::string> keys = named_keys();
    // An empty key set has nothing missing, so without this bound the test would pass after
    // checking nothing.
    ASSERT_GT(keys.size(), 100u) << "fixture list not found under " << fixtures_dir();
    EXPECT_EQ(missing(std::set<std::string>(keys.begin(), keys.end())), "");
}

TEST_F(PackagedTables, NameEveryBlockAndItemOfTheDataFiles) {
    std::optional<Value> ids = data_file("block_id.json");
    std::optional<Value> game = data_file("game.json");
    std::optional<Value> recipes = data_file("recipe.json");
    if (!ids || !game) GTEST_SKIP() << "data files not packaged yet";

    std::set<std::string> names;
    add_object_keys(value_at(*ids, "0.2.x"), names);
    ASSERT_FALSE(names.empty()) << "block_id.json has no \"0.2.x\" table";
    for (const char* table : {"item_model_types", "item_max_amounts", "food_dict", "tools_type", "spawn_egg_colors"}) {
        add_object_keys(value_at(*game, table), names);
    }
    // Whatever a block, a mob or a recipe hands out must have a name too.
    for (const char* table : {"dropped_items", "entity_dropped_loots"}) {
        const Value& drops = value_at(*game, table);
        if (!drops.is_object()) continue;
        // Drops are nested by source, then tool, then item, and only the innermost keys are names:
        // {"A": {"B": {"C": 1}}} adds just C.
        for (const auto& [source, by_tool] : drops.items()) {
            if (!by_tool.is_object()) continue;
            for (const auto& [tool, items] : by_tool.items()) add_object_keys(items, names);
        }
    }
    const Value& bar = value_at(*game, "default_item_bar_names");
    if (bar.is_array()) {
        // This table holds names as values, not keys. An empty string can enter the set here and
        // is erased below.
        for (const Value& name : bar) names.insert(value_string(name));
    }
    if (recipes) add_object_keys(value_at(*recipes, "crafting_recipe_dict"), names);
    // Rule words of the drop tables are no item names.
    names.erase("MINE_LEVEL");
    names.erase("MUTEX");
    names.erase("");
    EXPECT_EQ(missing(names), "");
}

TEST_F(PackagedTables, NameEveryAchievementWithItsDescriptionAndEveryCommandUsage) {
    std::optional<Value> game = data_file("game.json");
    if (!game) GTEST_SKIP() << "game.json not packaged yet";

    // An achievement may stand in either table, and the set folds doubles. Each name then asks for
    // two keys, the name itself and the name with _DESCRIPTION.
    std::set<std::string> achievements;
    add_object_keys(value_at(*game, "achievement_icon_dict"), achievements);
    add_object_keys(value_at(*game, "achievement_progress_dict"), achievements);
    ASSERT_FALSE(achievements.empty());
    std::set<std::string> keys;
    for (const std::string& a : achievements) {
        keys.insert(a);
        keys.insert(a + "_DESCRIPTION");
    }
    const Value& commands = value_at(*game, "commands");
    ASSERT_TRUE(commands.is_object());
    // The command word is not translated; the value beside it is the key of the usage text.
    for (const auto& [word, usage_key] : commands.items()) keys.insert(value_string(usage_key));
    EXPECT_EQ(missing(keys), "");
}

// A character that keeps a joined piece off its neighbour: not a letter or digit
// of any script (every byte of a multi-byte character is 0x80 or above).
bool separates(char c) {
    // The cast is needed because char may be signed and isalnum is undefined for most negative
    // values. A space gives true and a letter false. Full-width punctuation also gives false,
    // since its bytes are 0x80 or above.
    const auto u = static_cast<unsigned char>(c);
    return u < 0x80 && std::isalnum(u) == 0;
}

// Chat lines and confirmations are joined from pieces with names, numbers and
// addresses in between, so a piece that meets one must bring its own separation.
TEST_F(PackagedTables, PiecesJoinedToANameDoNotRunIntoIt) {
    // These pieces follow a name, so their first character is tested; those in before_name precede
    // one, so their last is. A piece between two names, such as TELEPORT_INFO_2, is in both lists.
    const char* const after_name[] = {
        "GOT_ACHIEVEMENT",  "DEATH_FALL",           "DEATH_STARVE",        "DEATH_FIRE",
        "DEATH_ZOMBIE_KILL", "DEATH_SKELETON_ARROW_KILL", "DEATH_PLAYER_KILL_1", "DEATH_PLAYER_KILL_2",
        "DEATH_PLAYER_ARROW_KILL_1", "DEATH_PLAYER_ARROW_KILL_2", "JOINED_GAME", "LEFT_GAME",
        "GAMEMODE_SET_TO",  "NOT_VALID_MODE_OR_NUM", "SECONDARY_CONFIRMATION_1", "S_SERVER",
        "TELEPORT_INFO_2",  "OPEN_SERVER_FAIL_2",
    };
    const char* const before_name[] = {
        "TELEPORT_INFO_1", "TELEPORT_INFO_2", "DEATH_PLAYER_KILL_1", "DEATH_PLAYER_ARROW_KILL_1",
        "OPEN_SERVER_FAIL_1", "OPEN_SERVER_SUCCESS",
    };
    for (const char* code : kLocales) {
        for (const char* key : after_name) {
            const std::string text = tables_->tr_in(code, key);
            // Fatal, since front() on an empty string is undefined. A missing key reads as the key
            // itself, begins with a letter and fails the next check.
            ASSERT_FALSE(text.empty());
            EXPECT_TRUE(separates(text.front())) << code << ":" << key << " = \"" << text << "\"";
        }
        for (const char* key : before_name) {
            const std::string text = tables_->tr_in(code, key);
            ASSERT_FALSE(text.empty());
            EXPECT_TRUE(separates(text.back())) << code << ":" << key << " = \"" << text << "\"";
        }
    }
}

TEST(GlobalTranslation, ReadsThePackagedTables) {
    Translation& g = Translation::global();
    ASSERT_TRUE(g.has_locale("en"));
    ASSERT_TRUE(g.has_locale("zh"));
    // The global object is shared by the whole process, so its locale is put back at the end. The
    // checks in between are EXPECT, because a failing ASSERT would return early and leave it on
    // zh.
    const std::string before = g.get_locale();
    g.set_locale("zh");
    EXPECT_EQ(tr("STONE"), g.tr_in("zh", "STONE"));
    // Backs up the line above, where a missing STONE would give the key on both sides and still
    // compare equal.
    EXPECT_NE(tr("STONE"), "STONE");
    EXPECT_EQ(tr("Alex"), "Alex");
    g.set_locale(before);
}

}  // namespace
}  // namespace stratum
