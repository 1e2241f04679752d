// The generator itself: same input, same bytes; one item on request; no
// stale tracks left for the music lists; failures reported, not hidden.
#include "audiogen/AudioCatalog.h"
#include "audiogen/AudioGenerator.h"
#include "audiogen/MusicComposer.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <sstream>
#include <tuple>

namespace stratum {
namespace {

namespace fs = std::filesystem;

// A file that cannot be opened gives an empty vector, not an error, so a caller that compares two
// results must first rule out that both are empty.
std::vector<char> read_all(const fs::path& p) {
    std::ifstream f(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>()};
}

// Paths come back relative to the root, so the result can be compared with a name such as
// Sounds/Dig/stone1.ogg wherever the temporary folder lies.
std::vector<fs::path> files_under(const fs::path& root) {
    std::vector<fs::path> out;
    for (const auto& e : fs::recursive_directory_iterator(root))
        if (e.is_regular_file()) out.push_back(fs::relative(e.path(), root));
    return out;
}

// Two runs into two fresh folders, asking for one item each time.
void expect_same_bytes_twice(const std::string& stem) {
    test::TempDir a, b;
    std::ostringstream log;
    // The run returns 0 on success; the tests below expect 2 for an unknown name and 1 for a root
    // that cannot be written. The log is printed on failure because it holds the reason.
    ASSERT_EQ(AudioGenerator::run({a.path(), {stem}, 1, true}, log), 0) << log.str();
    ASSERT_EQ(AudioGenerator::run({b.path(), {stem}, 1, true}, log), 0) << log.str();
    const fs::path file = fs::path("Sounds") / (stem + ".ogg");
    // Only the one item was made.
    EXPECT_EQ(files_under(a.path()), std::vector<fs::path>{file});
    // The size check comes before the comparison: two missing files would both read as empty and
    // count as equal.
    const auto first = read_all(a / file.string());
    ASSERT_GT(first.size(), 100u);
    EXPECT_EQ(first, read_all(b / file.string()));
}

TEST(AudioGenerator, AShortClipComesOutByteForByteTheSame) { expect_same_bytes_twice("Dig/stone1"); }

TEST(AudioGenerator, AMusicTrackComesOutByteForByteTheSame) {
    // The shortest planned track keeps this quick.
    const auto& plans = MusicComposer::plans();
    const auto shortest = std::min_element(plans.begin(), plans.end(), [](const TrackPlan& x, const TrackPlan& y) {
        return x.target_seconds < y.target_seconds;
    });
    // The stem leaves out the leading Sounds folder and the .ogg ending, which the helper adds
    // itself.
    expect_same_bytes_twice("Music/" + shortest->folder + "/" + shortest->name);
}

TEST(AudioGenerator, ThePackagedTreeHoldsWhatThisGeneratorMakes) {
    // A stale tree means the build step did not rerun after a change.
    const char* assets = std::getenv("STRATUM_ASSETS_DIR");
    if (!assets) GTEST_SKIP() << "STRATUM_ASSETS_DIR is not set";
    const AudioItem* click = AudioCatalog::find("GUI/click");
    ASSERT_NE(click, nullptr);
    // Encoded in memory and compared with the file on disk. The form of std::equal with four
    // iterators also compares lengths, so a cut-off file fails. The cast matters where char is
    // signed: byte 200 would read as -56 and not match.
    const std::vector<unsigned char> fresh = AudioGenerator::encode(*click);
    const std::vector<char> packaged = read_all(fs::path(assets) / click->file());
    EXPECT_TRUE(std::equal(fresh.begin(), fresh.end(), packaged.begin(), packaged.end(),
                           [](unsigned char a, char b) { return a == static_cast<unsigned char>(b); }));
}

TEST(AudioGenerator, AnUnknownNameFailsAndWritesNothing) {
    test::TempDir dir;
    std::ostringstream log;
    // The good name stands first on purpose: the bad one must stop the whole request before
    // Dig/stone1 is written.
    EXPECT_EQ(AudioGenerator::run({dir.path(), {"Dig/stone1", "Dig/marble1"}, 1, true}, log), 2);
    EXPECT_NE(log.str().find("Dig/marble1"), std::string::npos);
    EXPECT_TRUE(files_under(dir.path()).empty());
}

TEST(AudioGenerator, AnUnwritableRootIsAFailure) {
    test::TempDir dir;
    // A plain file stands where the root folder should be, so nothing can be created below it,
    // even when the tests run with rights that ignore permission bits.
    std::ofstream(dir / "file") << "in the way";
    std::ostringstream log;
    EXPECT_EQ(AudioGenerator::run({dir / "file", {"GUI/click"}, 1, true}, log), 1);
}

TEST(AudioGenerator, PruningDropsSoundsNoLongerMadeAndKeepsTheRest) {
    // The game builds its music lists from whatever the folders hold, so a
    // renamed track must not linger beside its new name.
    test::TempDir dir;
    const TrackPlan& kept = MusicComposer::plans().front();
    const fs::path folder = dir.path() / "Sounds/Music" / kept.folder;
    fs::create_directories(folder);
    // The two sound files match no planned track and must go, the second showing that the ending
    // is matched whatever its case. The text file is no sound and stays.
    for (const char* name : {"retired.ogg", "older.MP3", "notes.txt"}) std::ofstream(folder / name) << "x";
    std::ofstream(folder / (kept.name + ".ogg")) << "x";
    std::ostringstream log;
    AudioGenerator::prune_stale(dir.path(), log);
    std::set<std::string> left;
    for (const auto& e : fs::directory_iterator(folder)) left.insert(e.path().filename().string());
    EXPECT_EQ(left, (std::set<std::string>{kept.name + ".ogg", "notes.txt"}));
}

TEST(AudioCatalog, FindsAStemWrittenAnyOfTheUsualWays) {
    const AudioItem* item = AudioCatalog::find("Cow/say2classic");
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->file(), "Sounds/Cow/say2classic.ogg");
    // Pointers are compared, so both spellings must lead to the same catalogue entry, not to an
    // equal copy. The shortened name after it must not match by prefix.
    EXPECT_EQ(AudioCatalog::find("Sounds/Cow/say2classic.ogg"), item);
    EXPECT_EQ(AudioCatalog::find("Cow/say2"), nullptr);
    EXPECT_EQ(AudioCatalog::find(""), nullptr);
}

TEST(MusicComposer, EachTrackIsItsOwnPiece) {
    const auto& plans = MusicComposer::plans();
    ASSERT_EQ(plans.size(), 42u);
    std::set<std::string> names;
    std::set<std::tuple<int, MusicMode, Timbre, double>> characters;
    std::set<int> keys;
    std::set<MusicMode> modes;
    for (const TrackPlan& p : plans) {
        names.insert(p.folder + "/" + p.name);
        // Two tracks may share up to three of these four traits; the set shrinks below 42 only
        // when all four agree.
        characters.insert({p.tonic, p.mode, p.lead, p.bpm});
        keys.insert(p.tonic);
        modes.insert(p.mode);
        EXPECT_GE(p.bpm, 50);  // calm
        EXPECT_LE(p.bpm, 100);
    }
    EXPECT_EQ(names.size(), 42u);
    EXPECT_EQ(characters.size(), 42u) << "two tracks share key, mode, lead and tempo";
    EXPECT_EQ(keys.size(), 12u);
    EXPECT_GE(modes.size(), 5u);
}

}  // namespace
}  // namespace stratum
