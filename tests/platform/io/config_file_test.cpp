/*
 * Checks that a ConfigFile survives the way to disk and back, both as readable lines and as an
 * encrypted file, and that damaged input is refused whole and not half read. The round-trip tests
 * run the same body for both forms and compare the results with a strict walk over the value tree.
 * A failed load must leave the target empty, which several tests prove by planting a value first.
 * The encrypted tests start from a file written in SetUp, then change its bytes or replace it with
 * one sealed directly through OpenSSL, which pins the layout independently of the writer.
 */
#include "platform/io/ConfigFile.h"

#include <gtest/gtest.h>
#include <openssl/evp.h>
#include <openssl/rand.h>

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <limits>
#include <sstream>

#include "platform/io/Files.h"
#include "stratum_build_config.h"
#include "support/TempDir.h"

namespace stratum {
namespace {

// Strict comparison: the kind must match (1.0 is no whole number) and keys
// must come in the same order; whole numbers compare by value whether held
// signed or unsigned.
::testing::AssertionResult same(const Value& a, const Value& b, const std::string& at = "$") {
    // A number set as signed may be read back as unsigned, so both count as one kind here. Floats
    // keep their own, which makes 1 and 1.0 differ.
    auto kind = [](const Value& v) { return v.is_number_integer() ? Value::value_t::number_integer : v.type(); };
    if (kind(a) != kind(b)) return ::testing::AssertionFailure() << at << ": " << a.type_name() << " vs " << b.type_name();
    if (a.is_object() || a.is_array()) {
        // Equal sizes are checked first because the loop below tests just one of the two iterators
        // against its end.
        if (a.size() != b.size()) return ::testing::AssertionFailure() << at << ": size " << a.size() << " vs " << b.size();
        auto ia = a.begin();
        auto ib = b.begin();
        for (std::size_t i = 0; ia != a.end(); ++ia, ++ib, ++i) {
            // Builds the path shown in a failure, such as $.world.grid[3][5], and passes it down
            // to the recursion.
            const std::string sub = a.is_object() ? at + "." + ia.key() : at + "[" + std::to_string(i) + "]";
            // Walking both objects in step compares the order of the keys as well as their names.
            if (a.is_object() && ia.key() != ib.key()) return ::testing::AssertionFailure() << sub << ": key " << ib.key();
            // The first difference ends the walk and is handed up unchanged, with the full path to
            // it.
            if (auto r = same(*ia, *ib, sub); !r) return r;
        }
        return ::testing::AssertionSuccess();
    }
    if (a.is_number_float()) {
        const double x = a.get<double>();
        const double y = b.get<double>();
        // Exact comparison, with no tolerance. The sign is checked apart because 0.0 == -0.0
        // holds.
        if (x == y && std::signbit(x) == std::signbit(y)) return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure() << at << ": " << x << " vs " << y;
    }
    if (a != b) return ::testing::AssertionFailure() << at << ": " << a.dump() << " vs " << b.dump();
    return ::testing::AssertionSuccess();
}

// One config with every kind of value and every awkward name.
ConfigFile awkward_config() {
    ConfigFile c;
    // Holds the characters the line format itself uses, so the writer has to escape line breaks,
    // quotes and backslashes.
    c.set_value("world", "text", "a=b\nsecond line\r\n[not a section]\t\"quoted\" \\ end");
    c.set_value("world", "unicode", "水 ünï 🎮");
    c.set_value("world", "empty_text", "");
    c.set_value("world", "padded text", "  spaces kept  ");
    // A text made of digits must return as text; without its quotes the reader would take it for a
    // number.
    c.set_value("world", "looks_like_number", "123");
    c.set_value("world", "looks_like_bool", "true");
    c.set_value("world", "i64_min", std::numeric_limits<std::int64_t>::min());
    // Does not fit a signed 64-bit number and would be rounded if it passed through a double.
    c.set_value("world", "u64_max", std::numeric_limits<std::uint64_t>::max());
    c.set_value("world", "whole", -42);
    // Has to be written with its decimal point, or it would come back as a whole number.
    c.set_value("world", "one", 1.0);
    c.set_value("world", "tenth", 0.1);
    c.set_value("world", "huge", 1e300);
    c.set_value("world", "tiny", -2.5e-300);
    // Works together with the sign check in same, which is what would notice a lost minus.
    c.set_value("world", "negative_zero", -0.0);
    c.set_value("world", "on", true);
    c.set_value("world", "off", false);
    // A stored null is a key with a value, not a missing key.
    c.set_value("world", "nothing", nullptr);
    c.set_value("world", "cell", vec2i(-1, 15));
    c.set_value("world", "pos", vec2(12.5, -0.25));
    Value grid = Value::array();
    for (int r = 0; r < 16; ++r) {
        Value row = Value::array();
        // Row 3, column 5 holds 305, so swapped rows and columns or a lost cell change the result.
        for (int col = 0; col < 16; ++col) row.push_back(r * 100 + col);
        grid.push_back(row);
    }
    c.set_value("world", "grid", grid);
    // The keys are set as z before a, so a reader or writer that sorts them fails. Empty lists and
    // empty objects must keep their kinds as well.
    c.set_value("world", "nested", Value{{"z", {{"list", {1, "two", 3.5, nullptr, Value::array()}}}}, {"a", Value::object()}});
    // Setting a key and erasing it leaves a section with no keys, which must be stored too.
    c.set_value("empty section", "x", 1);
    c.erase_section_key("empty section", "x");
    // Names that would break a naive line format.
    for (const std::string key : {"k=v", "a]b", "line\nbreak", "#hash", ";semi", "[bracket", "\"quote", " lead", "trail ",
                                  "", "back\\slash", "ümlaut key"}) {
        // The value repeats the name, so two keys that get mixed up are noticed even if their
        // number is right.
        c.set_value("keys", key, key + "!");
    }
    // Section names get the same treatment, including an empty name and one with outer spaces that
    // a trimming reader would lose.
    for (const std::string section : {"se]ction", "se=ction", "new\nline", "", "\"q\"", " spaced "}) {
        c.set_value(section, "k", section);
    }
    return c;
}

// Selects the file form for the parameterised tests below.
enum class Form { plain, encrypted };

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of Form. It
// makes failures show a word and not a raw value.
void PrintTo(Form f, std::ostream* os) { *os << (f == Form::plain ? "plain" : "encrypted"); }

// Hides the choice of form behind save and load, so each test body is written once and runs for
// both.
class ConfigRoundTrip : public ::testing::TestWithParam<Form> {
protected:
    // The pass phrase must be the same as in load below, or the encrypted runs could not read
    // their own files.
    bool save(const ConfigFile& c, const std::string& path) {
        return GetParam() == Form::plain ? c.save(path) : c.save_encrypted(path, "AB0123456789");
    }
    ConfigFile::LoadResult load(ConfigFile& c, const std::string& path) {
        return GetParam() == Form::plain ? c.load(path) : c.load_encrypted(path, "AB0123456789");
    }
    test::TempDir dir;
};

TEST_P(ConfigRoundTrip, EveryKindAndNameReadsBackExactly) {
    const ConfigFile original = awkward_config();
    const std::string path = (dir / "file.cfg").string();
    ASSERT_TRUE(save(original, path));
    ConfigFile back;
    back.set_value("stale", "k", 1);  // loading replaces what was there
    ASSERT_EQ(load(back, path), ConfigFile::LoadResult::ok);
    // Uses same and not ==, since plain equality treats 1 and 1.0 as equal.
    EXPECT_TRUE(same(original.data(), back.data()));
    EXPECT_TRUE(back.has_section("empty section"));
    EXPECT_TRUE(back.get_section_keys("empty section").empty());
    EXPECT_FALSE(back.has_section("stale"));
}

// No sections at all is a valid content in both forms and must not be taken for a damaged file.
TEST_P(ConfigRoundTrip, AnEmptyConfigReadsBackEmpty) {
    const std::string path = (dir / "empty.cfg").string();
    ASSERT_TRUE(save(ConfigFile(), path));
    ConfigFile back;
    ASSERT_EQ(load(back, path), ConfigFile::LoadResult::ok);
    EXPECT_TRUE(back.get_sections().empty());
}

// A path with nothing there and a path that cannot be read give different results, so a caller can
// tell a first start from a problem. Both empty the target.
TEST_P(ConfigRoundTrip, MissingAndFolderPaths) {
    ConfigFile c;
    c.set_value("s", "k", 1);
    EXPECT_EQ(load(c, (dir / "missing.cfg").string()), ConfigFile::LoadResult::missing);
    EXPECT_TRUE(c.get_sections().empty());
    // Planted again because the load before has just emptied the config.
    c.set_value("s", "k", 1);
    EXPECT_EQ(load(c, dir.path().string()), ConfigFile::LoadResult::unreadable);
    EXPECT_TRUE(c.get_sections().empty());
    // The config is empty by now, which is no reason to fail, as the test above shows. The path
    // is: save does not create missing folders.
    EXPECT_FALSE(save(c, (dir / "no_such_folder" / "x.cfg").string()));
    EXPECT_FALSE(save(c, dir.path().string()));
}

// A save writes a temporary file and then renames it over the target. Stopping between the two
// steps must leave the old content complete.
TEST_P(ConfigRoundTrip, InterruptedWriteKeepsTheOldFile) {
    const std::string path = (dir / "level.dat").string();
    ConfigFile old_version;
    old_version.set_value("world", "seed", "1111");
    ASSERT_TRUE(save(old_version, path));

    ConfigFile new_version;
    new_version.set_value("world", "seed", "2222");
    // Runs after the temporary is written; returning false gives up there, as if the program had
    // ended before the rename.
    detail::before_rename_hook = [](const std::string&, const std::string&) { return false; };
    const bool saved = save(new_version, path);
    // The hook is global, so it is cleared before any check. A failed assertion that left the test
    // early would otherwise make later saves fail too.
    detail::before_rename_hook = nullptr;
    EXPECT_FALSE(saved);

    ConfigFile back;
    ASSERT_EQ(load(back, path), ConfigFile::LoadResult::ok);
    EXPECT_EQ(back.get_value("world", "seed"), "1111");
    // The half-done temporary is hidden and does not pass for a file of its kind.
    for (const std::string& name : list_dir(dir.path().string())) {
        // Other names must begin with a dot and not end in .dat, so a search for level files by
        // extension passes over them.
        if (name == "level.dat") continue;
        EXPECT_EQ(name.front(), '.') << name;
        EXPECT_NE(name.substr(name.size() - 4), ".dat") << name;
    }

    // The temporary left by the broken attempt must not stand in the way of the next save.
    ASSERT_TRUE(save(new_version, path));
    ASSERT_EQ(load(back, path), ConfigFile::LoadResult::ok);
    EXPECT_EQ(back.get_value("world", "seed"), "2222");
}

// The lambda turns the parameter into a suffix of the test name, so a report says plain or
// encrypted and not a number.
INSTANTIATE_TEST_SUITE_P(BothForms, ConfigRoundTrip, ::testing::Values(Form::plain, Form::encrypted),
                         [](const auto& info) { return info.param == Form::plain ? "plain" : "encrypted"; });

// Binary mode keeps each byte as it is on disk, which the exact comparisons and the encrypted
// files need. A file that cannot be opened gives an empty string.
std::string read_text(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

// Replaces any earlier content. The stream is a temporary that closes at the end of the statement,
// so the bytes are written out before the next load.
void write_text(const std::string& path, const std::string& text) { std::ofstream(path, std::ios::binary) << text; }

// Pins the exact text: strings in quotes, numbers without, one blank line between sections, and
// quotes around a key only where it needs them.
TEST(PlainConfig, FileIsLineOrientedAndReadable) {
    test::TempDir dir;
    ConfigFile c;
    c.set_value("options", "language", "en");
    c.set_value("options", "render_chunk", 4);
    c.set_value("options", "zoom", 1.0);
    // An equals sign inside the key would end it too early for the reader, hence the quoted key in
    // the expected text.
    c.set_value("options", "a=b", true);
    c.set_value("second", "pos", vec2i(1, -2));
    const std::string path = (dir / "configs.cfg").string();
    ASSERT_TRUE(c.save(path));
    EXPECT_EQ(read_text(path),
              "[options]\n"
              "language=\"en\"\n"
              "render_chunk=4\n"
              "zoom=1.0\n"
              "\"a=b\"=true\n"
              "\n"
              "[second]\n"
              "pos=[1,-2]\n");
}

// What a person's editor may leave behind has to load: a byte order mark, CRLF line ends, spaces
// around names, bare words, a repeated key and a section opened twice.
TEST(PlainConfig, HandEditedFileReads) {
    test::TempDir dir;
    const std::string path = (dir / "configs.cfg").string();
    write_text(path,
               "\xEF\xBB\xBF"
               "# a comment\r\n"
               "; another\r\n"
               "\r\n"
               "[ options ]\r\n"
               "language=en\r\n"
               "  version = 0.2.0  \r\n"
               "render_chunk = 4\r\n"
               "player_name=\"Ünï\"\r\n"
               "mini_map=on\r\n"
               "unterminated=\"abc\r\n"
               "empty=\r\n"
               "language=zh\r\n"
               "[other]\r\n"
               "list=[1, 2.5, \"x\"]\r\n"
               "[options]\r\n"
               "v_sync=off");  // no final newline
    ConfigFile c;
    ASSERT_EQ(c.load(path), ConfigFile::LoadResult::ok);
    // The second options heading continues the first one and adds no third section; v_sync is
    // therefore the last key of the first.
    EXPECT_EQ(c.get_sections(), (std::vector<std::string>{"options", "other"}));
    EXPECT_EQ(c.get_section_keys("options"),
              (std::vector<std::string>{"language", "version", "render_chunk", "player_name", "mini_map",
                                        "unterminated", "empty", "v_sync"}));
    EXPECT_EQ(c.get_value("options", "language"), "zh");  // the last one wins, in the first one's place
    // Two dots make this no number, so it is kept as text, without the spaces around it.
    EXPECT_EQ(c.get_value("options", "version"), "0.2.0");
    EXPECT_TRUE(same(c.get_value("options", "render_chunk"), Value(4)));
    EXPECT_EQ(c.get_value("options", "player_name"), "Ünï");
    // A bare word such as on stays text and does not become a boolean.
    EXPECT_EQ(c.get_value("options", "mini_map"), "on");
    // A value whose quote is not closed falls back to the raw text, quote included. An unclosed
    // quote in a key is treated more strictly and refuses the file, as the next test shows.
    EXPECT_EQ(c.get_value("options", "unterminated"), "\"abc");
    // Nothing after the equals sign means an empty text, not null.
    EXPECT_EQ(c.get_value("options", "empty"), "");
    EXPECT_EQ(c.get_value("options", "v_sync"), "off");
    // A list is parsed with the kind of each element kept: whole number, float, text.
    EXPECT_TRUE(same(c.get_value("other", "list"), Value::array({1, 2.5, "x"})));
}

// A file with a line that is no heading, key line or comment is something
// else or damaged: reading the little of it that parses would let the next
// write throw the rest away.
TEST(PlainConfig, FileWithALineThatDoesNotParseIsUnreadable) {
    test::TempDir dir;
    const std::string path = (dir / "configs.cfg").string();
    // Several of these begin with lines that are valid, so a reader that returned what it had
    // gathered so far would fail the empty check.
    const struct {
        const char* what;
        std::string text;
    } cases[] = {
        {"key before any section", "orphan=1\n[options]\nlanguage=en\n"},
        {"line without equals sign", "[options]\nlanguage=en\nno equals sign here\n"},
        {"empty key", "[options]\n=no key\n"},
        {"unclosed heading", "[options]\nlanguage=en\n[broken\nlost=1\n"},
        {"unclosed quoted heading", "[\"options]\nk=1\n"},
        {"text after a quoted heading", "[\"options\"] x\nk=1\n"},
        {"unclosed quoted key", "[options]\n\"key=1\n"},
        {"quoted key without value", "[options]\n\"key\" 1\n"},
        {"bad escape in a quoted key", "[options]\n\"k\\q\"=1\n"},
        {"lone surrogate in a quoted key", "[options]\n\"k\\udc00\"=1\n"},
        {"garbage text", "PK\x03\x04 some archive\x7f\xfe\n\x01\x02"},
        {"a web page", "<!DOCTYPE html>\n<html><body>Not found</body></html>\n"},
    };
    for (const auto& c : cases) {
        write_text(path, c.text);
        ConfigFile f;
        // Planted so that the check below proves the load cleared the object, not just that it
        // added nothing.
        f.set_value("stale", "k", 1);
        EXPECT_EQ(f.load(path), ConfigFile::LoadResult::unreadable) << c.what;
        EXPECT_TRUE(f.get_sections().empty()) << c.what;
    }
    // Comments, blanks and a heading alone are a well-formed (empty) file.
    write_text(path, "# nothing yet\n\n; still nothing\n[options]\n");
    ConfigFile f;
    EXPECT_EQ(f.load(path), ConfigFile::LoadResult::ok);
    // A heading with no keys under it still creates its section.
    EXPECT_EQ(f.get_sections(), (std::vector<std::string>{"options"}));
}

// Names keep every byte, so names that differ only in bytes that are no UTF-8
// stay apart through any number of writes and reads, whether written as they
// are or quoted.
TEST(PlainConfig, NamesThatAreNoUtf8KeepEveryByteAndStayApart) {
    test::TempDir dir;
    const std::string path = (dir / "configs.cfg").string();
    ConfigFile c;
    // Mixes names that can stand bare with ones that need quotes, such as those with a leading
    // space or an equals sign, so both ways of writing must keep the bytes.
    const std::vector<std::string> keys = {"a\xff", "a\xfe", " a\xff", " a\xfe", "k=\xe9", "k=\xe8", "\xc3", "\xc3\xa9",
                                           "\xed\xa0\x80", "\"\xff\"\n"};
    // The value is the position in the list; if two names fell together, one number would
    // overwrite the other.
    for (std::size_t i = 0; i < keys.size(); ++i) c.set_value("s\xff", keys[i], static_cast<int>(i));
    c.set_value("s\xfe", "k", "other section");
    // The brackets in the name force it into quotes, which tests a stray byte inside a quoted
    // heading.
    c.set_value("[s\xfe]", "k", "quoted section");
    for (int pass = 0; pass < 2; ++pass) {
        ASSERT_TRUE(c.save(path));
        ConfigFile back;
        ASSERT_EQ(back.load(path), ConfigFile::LoadResult::ok) << pass;
        EXPECT_TRUE(same(c.data(), back.data())) << pass;
        EXPECT_EQ(back.get_section_keys("s\xff"), keys);
        // The next pass saves what was just read, so a change that builds up with each write would
        // show.
        c = back;
    }
}

// A text value that is no UTF-8 reads as text with each bad byte replaced, in
// quotes or not, and reads the same after any number of writes.
TEST(PlainConfig, TextsThatAreNoUtf8AreReplacedOnceAndKeepTheirKind) {
    test::TempDir dir;
    const std::string path = (dir / "configs.cfg").string();
    const std::string replaced = "J\xEF\xBF\xBDrg";  // U+FFFD for the Latin-1 o-umlaut
    write_text(path,
               "[options]\n"
               "quoted=\"J\xf6rg\"\n"
               "bare=J\xf6rg\n"
               "list=[\"J\xf6rg\", 2]\n"
               "cut=\"\xe6\xb0\"\n");  // the first two bytes of a three-byte letter
    ConfigFile c;
    ASSERT_EQ(c.load(path), ConfigFile::LoadResult::ok);
    // The lines with bad bytes are repaired, not dropped, and keep their order.
    EXPECT_EQ(c.get_section_keys("options"), (std::vector<std::string>{"quoted", "bare", "list", "cut"}));
    EXPECT_EQ(c.get_value("options", "quoted"), replaced);
    EXPECT_EQ(c.get_value("options", "bare"), replaced);
    // One bad byte inside a list must not turn the whole list into text.
    EXPECT_TRUE(same(c.get_value("options", "list"), Value::array({replaced, 2})));
    // Each of the two leftover bytes is replaced by itself, which gives two replacement
    // characters.
    EXPECT_EQ(c.get_value("options", "cut"), "\xEF\xBF\xBD\xEF\xBF\xBD");

    // A bad text set by the program is written the way the reader replaces it.
    c.set_value("options", "set", "J\xf6rg");
    for (int pass = 0; pass < 2; ++pass) {
        ASSERT_TRUE(c.save(path));
        ConfigFile back;
        ASSERT_EQ(back.load(path), ConfigFile::LoadResult::ok);
        EXPECT_EQ(back.get_value("options", "set"), replaced) << pass;
        EXPECT_EQ(back.get_value("options", "quoted"), replaced) << pass;
        // The four keys from the file and the one set above; a repaired text must not add or lose
        // an entry.
        EXPECT_EQ(back.get_section_keys("options").size(), 5u) << pass;
        c = back;
    }
}

// Each loader refuses the other's files, and the plain one refuses a file with control bytes even
// when it starts with valid lines.
TEST(PlainConfig, NonTextFilesAreUnreadable) {
    test::TempDir dir;
    const std::string binary = (dir / "binary.cfg").string();
    // The length is given because the text contains a zero byte. Without it the string would stop
    // after 8 characters and be a valid config.
    write_text(binary, std::string("[a]\nk=1\n\0\x01", 10));
    ConfigFile encrypted;
    encrypted.set_value("a", "k", 1);
    const std::string enc_path = (dir / "enc.cfg").string();
    ASSERT_TRUE(encrypted.save_encrypted(enc_path, "AB0123456789"));
    for (const std::string& path : {binary, enc_path}) {
        ConfigFile c;
        EXPECT_EQ(c.load(path), ConfigFile::LoadResult::unreadable) << path;
        EXPECT_TRUE(c.get_sections().empty());
    }
    ConfigFile plain;
    plain.set_value("a", "k", 1);
    ASSERT_TRUE(plain.save((dir / "plain.cfg").string()));
    ConfigFile c;
    EXPECT_EQ(c.load_encrypted((dir / "plain.cfg").string(), "AB0123456789"), ConfigFile::LoadResult::unreadable);
}

// Writes one good encrypted file before each test and keeps its bytes, so a test can cut or change
// a copy and load that.
class EncryptedConfig : public ::testing::Test {
protected:
    void SetUp() override {
        ConfigFile c;
        c.set_value("player", "name", "Steve");
        c.set_value("player", "health", 20);
        c.set_value("player", "inventory", Value::array({"LOG_OAK", 64, "STONE", 12}));
        ASSERT_TRUE(c.save_encrypted(path, pass));
        bytes = read_text(path);
        // Header, nonce and tag take 5 + 12 + 16 = 33 bytes, so more than 40 guarantees a real
        // body and makes each cut in the truncation test shorter than the file.
        ASSERT_GT(bytes.size(), 40u);
    }
    // Overwrites the file from SetUp; the unchanged content remains in bytes.
    ConfigFile::LoadResult load_bytes(const std::string& b, ConfigFile& c) {
        write_text(path, b);
        return c.load_encrypted(path, pass);
    }
    // Must be declared before path, whose initialiser uses it; members are built in the order of
    // declaration.
    test::TempDir dir;
    const std::string path = (dir / "steve.dat").string();
    const std::string pass = "ZK5073862084";
    std::string bytes;
};

// A wrong pass phrase gives the same result as a damaged file. Failed attempts must not spoil the
// object for a later load with the right one.
TEST_F(EncryptedConfig, WrongPassPhraseIsUnreadable) {
    ConfigFile c;
    EXPECT_EQ(c.load_encrypted(path, "ZK5073862085"), ConfigFile::LoadResult::unreadable);
    EXPECT_TRUE(c.get_sections().empty());
    EXPECT_EQ(c.load_encrypted(path, ""), ConfigFile::LoadResult::unreadable);
    EXPECT_EQ(c.load_encrypted(path, pass), ConfigFile::LoadResult::ok);
    EXPECT_EQ(c.get_value("player", "name"), "Steve");
}

TEST_F(EncryptedConfig, TruncatedFileIsUnreadable) {
    // The cuts fall at the borders of the layout: nothing, part of the header, header alone,
    // header and nonce, then 33 bytes, which is long enough for a tag but lacks most of the data.
    // The last ones lose the end of the file.
    for (const std::size_t keep : {std::size_t{0}, std::size_t{4}, std::size_t{5}, std::size_t{17}, std::size_t{33},
                                   bytes.size() / 2, bytes.size() - 16, bytes.size() - 1}) {
        ConfigFile c;
        c.set_value("x", "y", 1);
        EXPECT_EQ(load_bytes(bytes.substr(0, keep), c), ConfigFile::LoadResult::unreadable) << keep;
        EXPECT_TRUE(c.get_sections().empty()) << keep;
    }
}

TEST_F(EncryptedConfig, ChangedByteAnywhereIsUnreadable) {
    // Every byte: magic, version, nonce, body and tag are all covered.
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        std::string tampered = bytes;
        // Flipping one bit guarantees that the byte really differs, whatever it was.
        tampered[i] = static_cast<char>(tampered[i] ^ 0x01);
        ConfigFile c;
        // Ends the test at the first byte that gets through, so the report names one position and
        // not a long list.
        ASSERT_EQ(load_bytes(tampered, c), ConfigFile::LoadResult::unreadable) << "byte " << i;
        EXPECT_TRUE(c.get_sections().empty());
    }
    ConfigFile c;
    // Extra data at the end must be refused as well, not skipped.
    EXPECT_EQ(load_bytes(bytes + "x", c), ConfigFile::LoadResult::unreadable);
}

// The salt is fixed, so one pass phrase gives the same key for each write, and GCM must not see
// the same nonce twice under one key.
TEST_F(EncryptedConfig, EveryWriteUsesAFreshNonce) {
    ConfigFile c;
    ASSERT_EQ(c.load_encrypted(path, pass), ConfigFile::LoadResult::ok);
    ASSERT_TRUE(c.save_encrypted(path, pass));
    const std::string again = read_text(path);
    // The content is the same and GCM adds no padding, so the size must not change.
    ASSERT_EQ(again.size(), bytes.size());
    EXPECT_EQ(again.substr(0, 5), bytes.substr(0, 5));     // same header
    EXPECT_NE(again.substr(5, 12), bytes.substr(5, 12));   // other nonce
    EXPECT_NE(again.substr(17), bytes.substr(17));         // so other ciphertext
}

// Writes a file in the on-disk encrypted form by the test's own hand: "SCFG",
// version 1, a 12-byte nonce, AES-256-GCM over the payload with the header as
// associated data, the 16-byte tag; the key from PBKDF2-HMAC-SHA256 with the
// fixed salt. Files already on players' disks depend on these staying put.
std::string seal(const std::string& pass, const std::vector<std::uint8_t>& payload) {
    // The terminating zero is not part of the salt, hence sizeof minus 1 below. Salt, iteration
    // count and hash must all match the reader, or the key comes out different.
    static const unsigned char salt[] = "stratum config file key v1";
    unsigned char key[32];
    EXPECT_EQ(PKCS5_PBKDF2_HMAC(pass.data(), static_cast<int>(pass.size()), salt, sizeof salt - 1, 100000,
                                EVP_sha256(), 32, key),
              1);
    std::string out = "SCFG";
    out.push_back('\x01');
    unsigned char nonce[12];
    RAND_bytes(nonce, 12);
    out.append(reinterpret_cast<const char*>(nonce), 12);
    // Leaves 16 bytes after the payload for the tag, so a payload of n bytes makes a file of 33 +
    // n.
    std::vector<unsigned char> body(payload.size() + 16);
    EVP_CIPHER_CTX* ctx = EVP_CIPHER_CTX_new();
    int len = 0;
    int tail = 0;
    EVP_EncryptInit_ex(ctx, EVP_aes_256_gcm(), nullptr, key, nonce);
    // A null output marks the data as associated: it is authenticated but not encrypted. It has to
    // come before the payload, and the length 5 covers magic and version without the nonce that
    // follows them.
    EVP_EncryptUpdate(ctx, nullptr, &len, reinterpret_cast<const unsigned char*>(out.data()), 5);
    EVP_EncryptUpdate(ctx, body.data(), &len, payload.data(), static_cast<int>(payload.size()));
    // Writes no further bytes in GCM mode, but completes the tag, so it must run before the tag is
    // fetched.
    EVP_EncryptFinal_ex(ctx, body.data() + len, &tail);
    // Places the tag directly behind the ciphertext, where the reader expects it.
    EVP_CIPHER_CTX_ctrl(ctx, EVP_CTRL_GCM_GET_TAG, 16, body.data() + payload.size());
    EVP_CIPHER_CTX_free(ctx);
    out.append(reinterpret_cast<const char*>(body.data()), body.size());
    return out;
}

// The file comes from seal and not from save_encrypted. If writer and reader changed together the
// round trips would still pass, but this test would fail.
TEST_F(EncryptedConfig, OnDiskFormatIsStable) {
    const Value data = {{"chunk", {{"blocks", Value::array({1, 2, 3})}}}, {"entity", Value::object()}};
    ConfigFile c;
    ASSERT_EQ(load_bytes(seal(pass, to_msgpack(data)), c), ConfigFile::LoadResult::ok);
    EXPECT_TRUE(same(c.data(), data));
}

// These payloads are sealed correctly, so decryption succeeds and the refusal has to come from the
// checks on the content itself.
TEST_F(EncryptedConfig, AuthenticContentIsStillChecked) {
    std::vector<std::uint8_t> deep;  // {"k": {"k": ... null}} past the nesting limit
    // Each round opens one more map with the single key k. The loop includes MAX_VALUE_DEPTH, so
    // it nests one level deeper than that number.
    for (int d = 0; d <= MAX_VALUE_DEPTH; ++d) deep.insert(deep.end(), {0x81, 0xa1, 'k'});
    deep.push_back(0xc0);
    const std::vector<std::pair<const char*, std::vector<std::uint8_t>>> payloads = {
        {"not msgpack", {0xc1, 0x00}},
        {"array at the top", to_msgpack(Value::array({1, 2}))},
        {"section that is no map", to_msgpack(Value{{"chunk", 5}})},
        {"text at the top", to_msgpack(Value("x"))},
        {"nesting past the limit", deep},
        {"trailing bytes", [] { auto b = to_msgpack(Value::object()); b.push_back(0); return b; }()},
    };
    for (const auto& [name, payload] : payloads) {
        ConfigFile c;
        // The tag is valid for each payload; the name in the message tells which content was
        // accepted by mistake.
        EXPECT_EQ(load_bytes(seal(pass, payload), c), ConfigFile::LoadResult::unreadable) << name;
        EXPECT_TRUE(c.get_sections().empty()) << name;
    }
}

// Sections and keys keep the order in which they were first set, and reading something absent
// gives a default without creating it.
TEST(ConfigFileAccess, SectionsAndKeys) {
    ConfigFile c;
    c.set_value("b", "x", 1);
    c.set_value("a", "y", 2);
    c.set_value("a", "z", 3);
    // Replacing a value keeps the place of its key and section, so b still comes first below.
    c.set_value("b", "x", "replaced");
    EXPECT_EQ(c.get_sections(), (std::vector<std::string>{"b", "a"}));
    EXPECT_EQ(c.get_section_keys("a"), (std::vector<std::string>{"y", "z"}));
    EXPECT_EQ(c.get_value("b", "x"), "replaced");
    EXPECT_TRUE(c.has_section_key("a", "z"));
    EXPECT_FALSE(c.has_section_key("a", "x"));
    EXPECT_FALSE(c.has_section_key("c", "x"));
    EXPECT_EQ(c.get_value("a", "missing", 7), 7);
    EXPECT_EQ(c.get_value("missing", "y", "d"), "d");
    // Without a default of its own the call answers null.
    EXPECT_TRUE(c.get_value("a", "missing").is_null());
    EXPECT_TRUE(c.get_section_keys("missing").empty());

    c.erase_section_key("a", "y");
    // Erasing what is not there does nothing; in particular the next call must not create the
    // section it names.
    c.erase_section_key("a", "not there");
    c.erase_section_key("not there", "y");
    EXPECT_EQ(c.get_section_keys("a"), (std::vector<std::string>{"z"}));
    c.erase_section("b");
    EXPECT_EQ(c.get_sections(), (std::vector<std::string>{"a"}));
    c.clear();
    EXPECT_TRUE(c.get_sections().empty());
}

// Each check runs in a child process, so the changed environment does not reach the other tests.
TEST(ConfigPassword, EnvironmentOverridesTheBuiltInDefault) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");  // a fresh process, so the pass phrase is read anew
    EXPECT_EXIT(
        {
            ::setenv("STRATUM_CONFIG_PASSWORD", "QX1234567890", 1);
            std::exit(config_password() == "QX1234567890" ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "");
    // The variable is removed in the child first, so one set in the shell that runs the tests
    // cannot hide the default.
    EXPECT_EXIT(
        {
            ::unsetenv("STRATUM_CONFIG_PASSWORD");
            std::exit(config_password() == STRATUM_DEFAULT_CONFIG_PASSWORD ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "");
}

}  // namespace
}  // namespace stratum
