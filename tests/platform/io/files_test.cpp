/*
 * Exercises the file helpers on a real file system: name checks, listing, renaming, capped reads,
 * atomic writes, setting damaged files aside, the trash, and the choice of data and assets
 * folders. Tests that touch the disk work in temporary folders and mostly check results with their
 * own read_text and write_text, so a fault in the helpers does not hide itself. Environment
 * variables, the folder overrides, the working folder and the rename hook belong to the whole
 * process, so whatever a test changes there has to be put back before the next one runs.
 */
#include "platform/io/Files.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>

#include "support/TempDir.h"

namespace stratum {
namespace {

namespace fs = std::filesystem;

// Sets (or clears) an environment variable for one test and puts it back.
class EnvVar {
public:
    // Copies the old value before changing the variable, since setenv may invalidate what getenv
    // returned. The name is kept as a bare pointer and must outlive the object; the tests pass
    // literals.
    EnvVar(const char* name, const char* value) : name_(name) {
        if (const char* old = std::getenv(name)) old_ = old;
        if (value != nullptr) {
            ::setenv(name, value, 1);
        } else {
            ::unsetenv(name);
        }
    }
    ~EnvVar() {
        if (old_) {
            ::setenv(name_, old_->c_str(), 1);
        } else {
            ::unsetenv(name_);
        }
    }
    // A copy would restore the variable a second time, perhaps over a newer value.
    EnvVar(const EnvVar&) = delete;
    EnvVar& operator=(const EnvVar&) = delete;

private:
    const char* name_;
    // Empty optional means the variable was not set, which differs from being set to an empty
    // value.
    std::optional<std::string> old_;
};

// A file that cannot be opened reads as empty text, so a check for empty content does not prove
// that the file exists.
std::string read_text(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

// The stream is a temporary, so the text is flushed and the file closed by the end of the
// statement.
void write_text(const fs::path& path, const std::string& text) { std::ofstream(path, std::ios::binary) << text; }

std::string repeat(const std::string& s, int n) {
    std::string out;
    for (int i = 0; i < n; ++i) out += s;
    return out;
}

TEST(SafeFileName, Table) {
    // The length limit counts bytes, not characters: 85 three-byte characters make 255 and pass,
    // 86 make 258 and fail. The explicit length 3 keeps the zero byte inside its string, which
    // would otherwise end at "a".
    const std::vector<std::pair<std::string, bool>> cases = {
        {"world", true},
        {"My World 2", true},
        {"世界", true},
        {"a.b", true},
        {"trailing.", true},
        {"-dash", true},
        {std::string(255, 'a'), true},
        {repeat("水", 85), true},   // 255 bytes
        {repeat("水", 86), false},  // 86 code points, but 258 bytes
        {"", false},
        {".", false},
        {"..", false},
        {".hidden", false},
        {std::string(256, 'a'), false},
        {"a/b", false},
        {"/", false},
        {"a\\b", false},
        {std::string("a\0b", 3), false},
        {"tab\there", false},
        {"new\nline", false},
        {"esc\x1b", false},
        {"del\x7f", false},
        {"c1\xc2\x85", false},   // U+0085, a C1 control
        {"c1\xc2\x9f", false},   // U+009F
        {"nbsp\xc2\xa0", true},  // U+00A0 is a printable space
        {"\xc2", true},          // a lone lead byte is no control character
    };
    for (const auto& [name, safe] : cases) EXPECT_EQ(is_safe_file_name(name), safe) << '"' << name << '"';
}

TEST(ListDir, AscendingByteOrderWithFilters) {
    test::TempDir dir;
    for (const char* f : {"b", "a", "B", "10", "9", "é", "z.kst"}) write_text(dir / f, "x");
    for (const char* d : {"regions", "Players", ".hidden_dir"}) fs::create_directory(dir / d);
    fs::create_symlink(dir / "regions", dir / "link_to_dir");
    fs::create_symlink(dir / "nowhere", dir / "dangling");

    // Names sort by raw byte: the dot comes before digits, digits before capitals, capitals before
    // small letters, and the UTF-8 "é" last. "10" precedes "9" because only the first differing
    // byte decides. The dangling link is not listed.
    EXPECT_EQ(list_dir(dir.path().string()),
              (std::vector<std::string>{".hidden_dir", "10", "9", "B", "Players", "a", "b", "link_to_dir", "regions",
                                        "z.kst", "é"}));
    // The two flags choose folders and files in that order. A link to a folder counts as a folder,
    // so the target's kind decides.
    EXPECT_EQ(list_dir(dir.path().string(), true, false),
              (std::vector<std::string>{".hidden_dir", "Players", "link_to_dir", "regions"}));
    EXPECT_EQ(list_dir(dir.path().string(), false, true), (std::vector<std::string>{"10", "9", "B", "a", "b", "z.kst", "é"}));
    EXPECT_TRUE(list_dir((dir / "missing").string()).empty());
    EXPECT_TRUE(list_dir((dir / "a").string()).empty());
}

TEST(Folders, MakeRenameAndExistence) {
    test::TempDir dir;
    const std::string deep = (dir / "worlds" / "w" / "regions").string();
    EXPECT_TRUE(make_dirs(deep));
    EXPECT_TRUE(make_dirs(deep));  // already there
    EXPECT_TRUE(dir_exists(deep));
    EXPECT_FALSE(file_exists(deep));
    write_text(dir / "file", "x");
    // A plain file stands in the middle of this path, so no folder can be made below it.
    EXPECT_FALSE(make_dirs((dir / "file" / "sub").string()));
    EXPECT_FALSE(make_dirs(""));
    EXPECT_TRUE(file_exists((dir / "file").string()));
    EXPECT_FALSE(dir_exists((dir / "file").string()));

    // A world folder is renamed with what it holds.
    write_text(dir / "worlds" / "w" / "level.dat", "L");
    ASSERT_TRUE(rename_path((dir / "worlds" / "w").string(), (dir / "worlds" / "renamed").string()));
    EXPECT_EQ(read_text(dir / "worlds" / "renamed" / "level.dat"), "L");
    EXPECT_FALSE(dir_exists((dir / "worlds" / "w").string()));

    // Renaming never replaces what is already at the new name.
    write_text(dir / "one", "1");
    write_text(dir / "two", "2");
    EXPECT_FALSE(rename_path((dir / "one").string(), (dir / "two").string()));
    EXPECT_EQ(read_text(dir / "one"), "1");
    EXPECT_EQ(read_text(dir / "two"), "2");
    fs::create_directory(dir / "empty_dir");
    // A plain POSIX rename would replace an empty folder with another folder, so this case needs a
    // refusal of its own.
    EXPECT_FALSE(rename_path((dir / "worlds" / "renamed").string(), (dir / "empty_dir").string()));
    EXPECT_TRUE(dir_exists((dir / "worlds" / "renamed").string()));
    EXPECT_FALSE(rename_path((dir / "missing").string(), (dir / "three").string()));
}

TEST(ReadFile, SizeCapAndFileKinds) {
    test::TempDir dir;
    write_text(dir / "ten", "0123456789");
    std::string out = "untouched";
    // The cap is inclusive: ten bytes fail against 9 and pass against 10. A refused read must
    // leave the caller's string as it was.
    EXPECT_FALSE(read_file((dir / "ten").string(), out, 9));
    EXPECT_EQ(out, "untouched");
    ASSERT_TRUE(read_file((dir / "ten").string(), out, 10));
    EXPECT_EQ(out, "0123456789");

    write_text(dir / "empty", "");
    ASSERT_TRUE(read_file((dir / "empty").string(), out));
    EXPECT_EQ(out, "");

    // The zero byte and 0xff show that content is copied by length and not treated as text.
    const std::string binary("a\0b\xff", 4);
    write_text(dir / "binary", binary);
    ASSERT_TRUE(read_file((dir / "binary").string(), out));
    EXPECT_EQ(out, binary);

    out = "untouched";
    EXPECT_FALSE(read_file((dir / "missing").string(), out));
    EXPECT_FALSE(read_file(dir.path().string(), out));
    // A pipe with no writer would block a plain read forever.
    ASSERT_EQ(::mkfifo((dir / "fifo").c_str(), 0600), 0);
    EXPECT_FALSE(read_file((dir / "fifo").string(), out));
    // This device delivers bytes without end, so a read that waits for the end of the file would
    // not finish.
    EXPECT_FALSE(read_file("/dev/zero", out));
    EXPECT_EQ(out, "untouched");
}

// Returns what is in the folder besides the kept name. list_dir includes hidden entries, so a
// left-over temporary, whose name starts with a dot, would show up.
std::vector<std::string> stray_names(const test::TempDir& dir, const std::string& keep) {
    std::vector<std::string> out;
    for (const auto& name : list_dir(dir.path().string())) {
        if (name != keep) out.push_back(name);
    }
    return out;
}

TEST(AtomicWrite, ReplacesWholeAndLeavesNothingBehind) {
    test::TempDir dir;
    const std::string path = (dir / "r.0.0.kst").string();
    ASSERT_TRUE(write_file_atomic(path, "first"));
    ASSERT_TRUE(write_file_atomic(path, std::string(100000, 'z')));
    EXPECT_EQ(read_text(path), std::string(100000, 'z'));
    ASSERT_TRUE(write_file_atomic(path, ""));
    EXPECT_EQ(read_text(path), "");
    EXPECT_TRUE(stray_names(dir, "r.0.0.kst").empty());

    // A relative path writes in the working folder.
    const fs::path cwd = fs::current_path();
    fs::current_path(dir.path());
    // EXPECT rather than ASSERT, so that a failure still reaches the next line, which restores the
    // working folder.
    EXPECT_TRUE(write_file_atomic("relative.txt", "r"));
    fs::current_path(cwd);
    EXPECT_EQ(read_text(dir / "relative.txt"), "r");
}

TEST(AtomicWrite, FailuresReportFalseAndKeepTheOldFile) {
    test::TempDir dir;
    EXPECT_FALSE(write_file_atomic((dir / "no_folder" / "x").string(), "x"));
    EXPECT_FALSE(write_file_atomic("", "x"));
    EXPECT_FALSE(write_file_atomic((dir / "trailing_slash/").string(), "x"));

    // The target is a folder: the rename fails and the temporary is removed.
    fs::create_directory(dir / "folder");
    EXPECT_FALSE(write_file_atomic((dir / "folder").string(), "x"));
    EXPECT_TRUE(stray_names(dir, "folder").empty());

    // A name near the length limit still gets a temporary that fits.
    const std::string long_name(250, 'n');
    // Wrapping the full name as ".name.tmp." already takes 1 + 250 + 5 = 256 bytes, over the usual
    // limit of 255, so the temporary has to use a shorter name.
    EXPECT_TRUE(write_file_atomic((dir / long_name).string(), "long"));
    EXPECT_EQ(read_text(dir / long_name), "long");
}

// A damaged file is renamed beside itself with the date, never over another file,
// so the writer that follows cannot destroy it.
TEST(SetAside, KeepsTheFileUnderADatedNameThatReplacesNothing) {
    test::TempDir dir;
    const std::string path = (dir / "r.1.-2.kst").string();
    write_text(path, "first");
    const auto first = set_aside_damaged_file(path);
    ASSERT_TRUE(first.has_value());
    EXPECT_FALSE(fs::exists(path));
    EXPECT_EQ(read_text(*first), "first");
    const std::string name = fs::path(*first).filename().string();
    // r.1.-2.kst.damaged-yyyy-mm-dd-hhmmss
    ASSERT_EQ(name.size(), std::string("r.1.-2.kst.damaged-").size() + 17) << name;
    EXPECT_EQ(name.rfind("r.1.-2.kst.damaged-", 0), 0u);
    const std::string stamp = name.substr(name.size() - 17);
    for (std::size_t i = 0; i < stamp.size(); ++i) {
        // Dashes belong after the year, the month and the day, at 4, 7 and 10; every other
        // position must hold a digit.
        const bool dash = i == 4 || i == 7 || i == 10;
        EXPECT_EQ(stamp[i] == '-', dash) << stamp;
        if (!dash) {
            EXPECT_TRUE(stamp[i] >= '0' && stamp[i] <= '9') << stamp;
        }
    }

    // Again, most likely within the same second: a numbered name, the earlier
    // copy stays whole.
    write_text(path, "second");
    const auto second = set_aside_damaged_file(path);
    ASSERT_TRUE(second.has_value());
    EXPECT_NE(*second, *first);
    EXPECT_EQ(read_text(*first), "first");
    EXPECT_EQ(read_text(*second), "second");

    // Nothing to keep, or a folder: nothing moved.
    EXPECT_FALSE(set_aside_damaged_file((dir / "missing").string()).has_value());
    EXPECT_FALSE(set_aside_damaged_file("").has_value());
    fs::create_directory(dir / "folder");
    EXPECT_FALSE(set_aside_damaged_file((dir / "folder").string()).has_value());
    EXPECT_TRUE(fs::is_directory(dir / "folder"));

    // A read-only folder: the rename fails and the file stays where it is.
    if (::geteuid() != 0) {
        // Skipped for root, whom the permission bits would not stop.
        fs::create_directory(dir / "ro");
        write_text(dir / "ro" / "level.dat", "x");
        // The execute bit stays, so the file can still be looked up; without write permission its
        // folder entry cannot be renamed.
        fs::permissions(dir / "ro", fs::perms::owner_read | fs::perms::owner_exec);
        EXPECT_FALSE(set_aside_damaged_file((dir / "ro" / "level.dat").string()).has_value());
        EXPECT_TRUE(fs::exists(dir / "ro" / "level.dat"));
        fs::permissions(dir / "ro", fs::perms::owner_all);
    }
}

TEST(AtomicWrite, InterruptedBeforeTheRename) {
    test::TempDir dir;
    const std::string path = (dir / "level.dat").string();
    ASSERT_TRUE(write_file_atomic(path, "old content"));

    // Statics can be used inside the lambda without a capture, and they keep what the hook saw for
    // the checks below.
    static std::string seen_temp;
    static std::string seen_final;
    static std::string temp_content;
    // The hook runs once the temporary is written and before it takes the final name. Returning
    // false stops the write there, which stands in for a crash at that moment.
    detail::before_rename_hook = [](const std::string& temp, const std::string& final_path) {
        seen_temp = temp;
        seen_final = final_path;
        std::ifstream in(temp, std::ios::binary);
        std::stringstream ss;
        ss << in.rdbuf();
        temp_content = ss.str();
        return false;
    };
    const bool written = write_file_atomic(path, "new content");
    // Cleared before the checks, so a failing one cannot leave the hook in place to stop later
    // writes.
    detail::before_rename_hook = nullptr;

    EXPECT_FALSE(written);
    EXPECT_EQ(read_text(path), "old content");
    EXPECT_EQ(seen_final, path);
    EXPECT_EQ(temp_content, "new content");  // the whole new file was flushed first
    // The temporary sits in the same folder, hidden, under a name of its own.
    const fs::path temp(seen_temp);
    EXPECT_EQ(temp.parent_path(), dir.path());
    const std::string temp_name = temp.filename().string();
    const std::string prefix = ".level.dat.tmp.";
    ASSERT_EQ(temp_name.substr(0, prefix.size()), prefix);
    const std::string tail = temp_name.substr(prefix.size());  // "<pid>.<n>"
    // Only digits and dots may follow the prefix, as in "1234.7".
    EXPECT_EQ(tail.find_first_not_of("0123456789."), std::string::npos) << temp_name;

    // What the interrupted attempt did must not hinder the next write to the same path.
    ASSERT_TRUE(write_file_atomic(path, "new content"));
    EXPECT_EQ(read_text(path), "new content");
}

// Points XDG_DATA_HOME at a temporary folder so that the user's real trash is left alone. The
// member order matters: home must exist before xdg and trash are built from it, and xdg is
// restored before home goes away.
class Trash : public ::testing::Test {
protected:
    test::TempDir home;
    test::TempDir work;
    EnvVar xdg{"XDG_DATA_HOME", (home / "data").c_str()};
    fs::path trash = home / "data" / "Trash";
};

TEST_F(Trash, FolderGoesToFilesWithItsInfo) {
    const fs::path world = work / "worlds" / "My World%";
    fs::create_directories(world / "regions");
    write_text(world / "level.dat", "L");

    ASSERT_TRUE(move_to_trash(world.string()));
    EXPECT_FALSE(fs::exists(world));
    EXPECT_EQ(read_text(trash / "files" / "My World%" / "level.dat"), "L");
    EXPECT_TRUE(fs::is_directory(trash / "files" / "My World%" / "regions"));

    const std::string info = read_text(trash / "info" / "My World%.trashinfo");
    // The temporary folder's own path needs no escaping; the name does.
    const std::string head = "[Trash Info]\nPath=" + (work / "worlds").string() + "/My%20World%25\nDeletionDate=";
    ASSERT_EQ(info.substr(0, head.size()), head) << info;
    const std::string date = info.substr(head.size());  // YYYY-MM-DDThh:mm:ss
    // Nineteen characters of date and time plus the closing newline.
    ASSERT_EQ(date.size(), 20u) << date;
    for (std::size_t i = 0; i < 19; ++i) {
        // Gives the separator expected at each position; '0' stands for any digit.
        const char want = i == 4 || i == 7 ? '-' : i == 10 ? 'T' : i == 13 || i == 16 ? ':' : '0';
        if (want == '0') {
            EXPECT_TRUE(date[i] >= '0' && date[i] <= '9') << date;
        } else {
            EXPECT_EQ(date[i], want) << date;
        }
    }
    EXPECT_EQ(date.back(), '\n');

    struct stat st {};
    ASSERT_EQ(::stat(trash.c_str(), &st), 0);
    // The mask drops the file type bits that st_mode also carries, leaving the permissions.
    EXPECT_EQ(st.st_mode & 0777, 0700u);  // the trash is private to its owner
}

TEST_F(Trash, NameCollisionsGetNumberedNames) {
    for (int i = 0; i < 3; ++i) {
        write_text(work / "notes.txt", std::to_string(i));
        ASSERT_TRUE(move_to_trash((work / "notes.txt").string())) << i;
    }
    // A left-over file without its info also keeps its name taken.
    write_text(trash / "files" / "notes.txt.4", "orphan");
    write_text(work / "notes.txt", "3");
    ASSERT_TRUE(move_to_trash((work / "notes.txt").string()));

    // The first file keeps its plain name and numbering starts at 2. The orphan occupies 4, so the
    // fourth file moved gets 5.
    EXPECT_EQ(read_text(trash / "files" / "notes.txt"), "0");
    EXPECT_EQ(read_text(trash / "files" / "notes.txt.2"), "1");
    EXPECT_EQ(read_text(trash / "files" / "notes.txt.3"), "2");
    EXPECT_EQ(read_text(trash / "files" / "notes.txt.4"), "orphan");
    EXPECT_EQ(read_text(trash / "files" / "notes.txt.5"), "3");
    // The orphan has no info entry, so 4 is missing here. The unnumbered name comes last because
    // digits sort before the "t" of "trashinfo".
    EXPECT_EQ(list_dir((trash / "info").string()),
              (std::vector<std::string>{"notes.txt.2.trashinfo", "notes.txt.3.trashinfo", "notes.txt.5.trashinfo",
                                        "notes.txt.trashinfo"}));
}

TEST_F(Trash, LongNamesAndFailures) {
    // With ".trashinfo" added, 250 bytes become 260, over the limit of 255, so the stored name
    // must be shortened.
    const std::string long_name(250, 'w');
    fs::create_directory(work / long_name);
    // The trailing slash checks that the name is taken from the last real part of the path.
    ASSERT_TRUE(move_to_trash((work / long_name).string() + "/"));
    const auto infos = list_dir((trash / "info").string());
    ASSERT_EQ(infos.size(), 1u);
    EXPECT_LE(infos[0].size(), 255u);
    // Cutting off the suffix gives the name under files, since both entries must share it.
    const std::string stored = infos[0].substr(0, infos[0].size() - std::string(".trashinfo").size());
    EXPECT_TRUE(fs::is_directory(trash / "files" / stored));
    // The info still records the full original name, so shortening loses nothing needed to put the
    // folder back.
    EXPECT_NE(read_text(trash / "info" / infos[0]).find("/" + long_name + "\n"), std::string::npos);

    EXPECT_FALSE(move_to_trash((work / "missing").string()));
    EXPECT_FALSE(move_to_trash(""));
    // Still one entry: the failed moves left no info behind.
    EXPECT_EQ(list_dir((trash / "info").string()).size(), 1u);
}

class DataFolders : public ::testing::Test {
protected:
    // The overrides outlive a test, so they are reset here, which also happens when an ASSERT ends
    // the test early.
    ~DataFolders() override {
        set_data_dir_override("");
        set_assets_dir_override("");
    }
    test::TempDir dir;
};

TEST_F(DataFolders, DataDirPrecedenceAndCreation) {
    const std::string home = (dir / "home").string();
    // Variables set twice below are restored in reverse order of declaration, so each ends with
    // the value it had before the test.
    EnvVar h("HOME", home.c_str());
    EnvVar xdg("XDG_DATA_HOME", nullptr);
    EnvVar data("STRATUM_DATA_DIR", nullptr);
    EXPECT_EQ(data_dir(), home + "/.local/share/stratum");
    EXPECT_TRUE(dir_exists(home + "/.local/share/stratum"));
    {
        EnvVar relative("XDG_DATA_HOME", "relative/path");  // not absolute: ignored
        EXPECT_EQ(data_dir(), home + "/.local/share/stratum");
    }
    const std::string x = (dir / "xdg").string();
    EnvVar xdg2("XDG_DATA_HOME", x.c_str());
    // Each step adds a source that outranks the ones before it: HOME, XDG_DATA_HOME,
    // STRATUM_DATA_DIR, then the override. The first two get a "stratum" folder appended, the last
    // two are used as given.
    EXPECT_EQ(data_dir(), x + "/stratum");
    const std::string env_dir = (dir / "env").string();
    EnvVar data2("STRATUM_DATA_DIR", env_dir.c_str());
    EXPECT_EQ(data_dir(), env_dir);
    const std::string flag_dir = (dir / "flag" / "nested").string();
    set_data_dir_override(flag_dir);
    EXPECT_EQ(data_dir(), flag_dir);
    EXPECT_TRUE(dir_exists(flag_dir));
    set_data_dir_override("");
    EXPECT_EQ(data_dir(), env_dir);
}

TEST_F(DataFolders, AssetsDirPrecedence) {
    {
        EnvVar none("STRATUM_ASSETS_DIR", nullptr);
        // On Linux this link names the running program, here the test binary, and the default is
        // the Assets folder beside it.
        const fs::path exe = fs::read_symlink("/proc/self/exe");
        EXPECT_EQ(assets_dir(), (exe.parent_path() / "Assets").string());
    }
    EnvVar env("STRATUM_ASSETS_DIR", "/from/env");
    EXPECT_EQ(assets_dir(), "/from/env");
    // The relative name is joined to whichever folder assets_dir currently chooses.
    EXPECT_EQ(asset_path("Data/options.json"), "/from/env/Data/options.json");
    set_assets_dir_override("/from/flag");
    EXPECT_EQ(assets_dir(), "/from/flag");
    set_assets_dir_override("");
    EXPECT_EQ(assets_dir(), "/from/env");
}

}  // namespace
}  // namespace stratum
