// The folder and file chooser: what it lists, where it may go, what it picks.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "GuiFixture.h"
#include "platform/widgets/Button.h"
#include "platform/widgets/FileChooser.h"
#include "platform/widgets/GridContainer.h"
#include "platform/widgets/ScrollContainer.h"
#include "support/TempDir.h"

namespace stratum {
namespace {

namespace fs = std::filesystem;
using Entries = std::vector<std::pair<std::string, bool>>;

// The temporary stream closes at the end of the statement, so the file is on disk when the next
// line runs. The folder must exist already, as a stream that cannot open does not throw by
// default.
void touch(const fs::path& p) { std::ofstream(p) << "x"; }

// Reduces the entries to pairs, so that one comparison checks names, kinds and order together.
Entries listed(const FileChooser& c) {
    Entries out;
    for (const auto& e : c.get_entries()) out.emplace_back(e.name, e.is_dir);
    return out;
}

class Chooser : public test::GuiTest {
protected:
    void SetUp() override {
        // Also creates "skins" on the way to "old". The names mix upper and lower case, hidden and
        // plain, so that sorting, filtering and hiding all have something to act on.
        fs::create_directories(tmp / "skins" / "old");
        fs::create_directories(tmp / "Zeta");
        fs::create_directories(tmp / ".cache");
        touch(tmp / "alpha.png");
        touch(tmp / "Beta.PNG");
        touch(tmp / "notes.txt");
        touch(tmp / ".hidden.png");
        touch(tmp / "skins" / "steve.png");
        chooser = add(std::make_unique<FileChooser>());
        chooser->set_filters({"*.png"});
        chooser->set_current_dir(tmp.path().string());
        chooser->file_selected.connect([this](const std::string& p) { picked.push_back(p); });
    }
    // The visible entry button of that caption.
    Button* entry(const std::string& caption) {
        loop.run_frame(1.0 / 60);  // lays out, frees the entries of the last folder
        for (Node* n : chooser->get_list()->get_content()->get_children()) {
            auto* b = dynamic_cast<Button*>(n);
            // Returns null if no such button is visible, so callers assert on the result first. A
            // pointer found here belongs to the present folder and has to be looked up again after
            // going elsewhere.
            if (b && b->visible && b->text == caption) return b;
        }
        return nullptr;
    }
    InputEvent press_on(Button* b, bool double_tap = false) {
        // A point just inside the top left corner, in global coordinates. It is right only once
        // the button has been laid out, which the frame in entry() does.
        const Vector2 at = b->get_global_position() + Vector2{5, 5};
        InputEvent e = test::press_at(static_cast<float>(at.x), static_cast<float>(at.y));
        // Set by hand, because these events go straight to the GUI root and do not pass through
        // the input layer that would flag them.
        e.double_tap = double_tap;
        return e;
    }
    InputEvent release_on(Button* b) {
        const Vector2 at = b->get_global_position() + Vector2{5, 5};
        return test::release_at(static_cast<float>(at.x), static_cast<float>(at.y));
    }

    test::TempDir tmp;
    FileChooser* chooser = nullptr;
    std::vector<std::string> picked;
};

TEST_F(Chooser, ListsFoldersThenMatchingFilesWithoutHiddenOnes) {
    // Folders come first, and within each group capitals sort before small letters: Zeta before
    // skins, Beta.PNG before alpha.png. The filter ignores case, or Beta.PNG would be missing.
    EXPECT_EQ(listed(*chooser), (Entries{{"Zeta", true}, {"skins", true}, {"Beta.PNG", false}, {"alpha.png", false}}));
    chooser->show_hidden = true;
    // show_hidden is a plain field, so the list stays as it was until it is read again.
    chooser->refresh();
    EXPECT_EQ(listed(*chooser), (Entries{{".cache", true}, {"Zeta", true}, {"skins", true}, {".hidden.png", false},
                                         {"Beta.PNG", false}, {"alpha.png", false}}));
    chooser->show_hidden = false;
    // Lists anew by itself, which also brings the cleared show_hidden into effect. No filters
    // means that files of any name are listed.
    chooser->set_filters({});
    EXPECT_EQ(chooser->get_entries().size(), 5u);  // notes.txt too
}

TEST(ChooserPatterns, MatchWithStarsAndQuestionMarksIgnoringCase) {
    // The pattern must cover the whole name: "abc" does not match "ab". In "a*b*c" the stars take
    // "xx" and "y" of "axxbyc". A star may stand for nothing, but the dot in "*.png" must be
    // there, so "png" fails.
    struct Case {
        const char* name;
        const char* pattern;
        bool match;
    } cases[] = {
        {"skin.png", "*.png", true},  {"SKIN.PNG", "*.png", true},   {"skin.png.txt", "*.png", false},
        {"png", "*.png", false},      {"a.b", "?.b", true},          {"ab.b", "?.b", false},
        {"axxbyc", "a*b*c", true},    {"axxbyd", "a*b*c", false},    {"", "*", true},
        {"abc", "abc", true},         {"abc", "ab", false},
    };
    for (const Case& c : cases) EXPECT_EQ(FileChooser::matches(c.name, c.pattern), c.match) << c.name << " " << c.pattern;
}

TEST_F(Chooser, GoesOnlyIntoListedFoldersAndUpToTheTop) {
    std::vector<std::string> dirs;
    chooser->dir_changed.connect([&](const std::string& d) { dirs.push_back(d); });
    EXPECT_TRUE(chooser->open("skins"));
    EXPECT_EQ(chooser->get_current_dir(), (tmp / "skins").string());
    EXPECT_EQ(listed(*chooser), (Entries{{"old", true}, {"steve.png", false}}));
    EXPECT_FALSE(chooser->open(".."));          // not an entry: the way up is go_up
    // This folder exists on disk and is still refused, because the name is looked up among the
    // entries and not resolved as a path.
    EXPECT_FALSE(chooser->open("../Zeta"));
    EXPECT_FALSE(chooser->open("missing"));
    EXPECT_EQ(chooser->get_current_dir(), (tmp / "skins").string());
    EXPECT_TRUE(chooser->go_up());
    EXPECT_EQ(chooser->get_current_dir(), tmp.path().string());
    // Two changes, two signals: the refused calls above reported nothing.
    EXPECT_EQ(dirs, (std::vector<std::string>{(tmp / "skins").string(), tmp.path().string()}));

    // The root has no parent, so going up is refused and the folder stays.
    chooser->set_current_dir("/");
    EXPECT_FALSE(chooser->go_up());
    EXPECT_EQ(chooser->get_current_dir(), "/");

    // A folder that is not there opens its nearest existing parent.
    chooser->set_current_dir((tmp / "skins" / "gone" / "deeper").string());
    EXPECT_EQ(chooser->get_current_dir(), (tmp / "skins").string());
}

TEST_F(Chooser, PicksTheSelectedFileByItsFullPath) {
    EXPECT_FALSE(chooser->pick());
    // For a file, open() selects it and hands nothing out; pick() does that.
    EXPECT_TRUE(chooser->open("alpha.png"));
    EXPECT_EQ(chooser->get_selected(), "alpha.png");
    EXPECT_TRUE(chooser->pick());
    EXPECT_EQ(picked, (std::vector<std::string>{(tmp / "alpha.png").string()}));

    // A file removed while selected is not handed out.
    chooser->open("Beta.PNG");
    fs::remove(tmp / "Beta.PNG");
    // The file is looked for again at picking time. A missing one clears the selection and emits
    // no signal, so the count below stays at 1.
    EXPECT_FALSE(chooser->pick());
    EXPECT_EQ(chooser->get_selected(), "");
    EXPECT_EQ(picked.size(), 1u);
}

TEST_F(Chooser, WorksByPointerFolderPressesGoInDoubleClicksPick) {
    // The pointer can hit just what has been given room, so the chooser needs a size before the
    // entries are laid out.
    chooser->size = {400, 400};
    Button* skins = entry("skins/");
    ASSERT_NE(skins, nullptr);
    send(press_on(skins));
    // The button can still be read here even if the press has changed the folder, since old
    // entries are not freed until the next frame.
    send(release_on(skins));
    EXPECT_EQ(chooser->get_current_dir(), (tmp / "skins").string());

    Button* steve = entry("steve.png");
    ASSERT_NE(steve, nullptr);
    send(press_on(steve));
    send(release_on(steve));
    // A single click selects and picks nothing. The double click below does the picking.
    EXPECT_EQ(chooser->get_selected(), "steve.png");
    EXPECT_TRUE(picked.empty());
    send(press_on(steve, true));  // the input layer's double click on the same entry
    send(release_on(steve));
    EXPECT_EQ(picked, (std::vector<std::string>{(tmp / "skins" / "steve.png").string()}));

    // The way up is a button in the list, although ".." is not among the entries and open()
    // refuses it.
    Button* up = entry("..");
    ASSERT_NE(up, nullptr);
    send(press_on(up));
    send(release_on(up));
    EXPECT_EQ(chooser->get_current_dir(), tmp.path().string());

    int cancelled = 0;
    chooser->cancelled.connect([&] { ++cancelled; });
    // The folder has just changed, so a frame lays things out before the cancel button's position
    // is read.
    loop.run_frame(1.0 / 60);
    send(press_on(chooser->get_cancel_button()));
    send(release_on(chooser->get_cancel_button()));
    EXPECT_EQ(cancelled, 1);
}

}  // namespace
}  // namespace stratum
