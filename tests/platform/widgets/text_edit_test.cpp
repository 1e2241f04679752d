// Text boxes: the editing buffer, typing and the input method through the
// GUI root's focus, the length limit in code points, submitting.
#include <SDL_keycode.h>
#include <gtest/gtest.h>

#include "GuiFixture.h"
#include "platform/widgets/Button.h"
#include "platform/widgets/LineEdit.h"
#include "platform/widgets/TextBuffer.h"
#include "platform/widgets/TextEdit.h"

namespace stratum {
namespace {

using test::key_down;
using test::press_at;
using test::release_at;
using test::text;

TEST(TextBufferEdits, InputIsCleanedBeforeItCounts) {
    struct Case {
        const char* what;
        bool multi_line;
        std::string in, want;
    };
    const Case cases[] = {
        {"controls dropped, tab to blank", false, "a\x01\tb\x7f", "a b"},
        {"line breaks dropped in one line", false, "one\r\ntwo", "onetwo"},
        {"line breaks kept in many", true, "one\r\ntwo", "one\ntwo"},
        {"invalid bytes become U+FFFD", false, "x\xff" "y", "x\xEF\xBF\xBDy"},
    };
    for (const Case& c : cases) {
        TextBuffer b(c.multi_line);
        // Each case gets a fresh buffer, so the result is the cleaned input alone. In the line
        // break cases the carriage return goes either way, and only the newline depends on
        // multi_line.
        b.insert(c.in);
        EXPECT_EQ(b.text(), c.want) << c.what;
    }
}

TEST(TextBufferEdits, TheLimitCountsCodePointsAndNeverSplitsOne) {
    TextBuffer b;
    b.max_length = 4;
    EXPECT_TRUE(b.insert("ab"));
    EXPECT_TRUE(b.insert("中文字"));  // three characters of three bytes, two fit
    EXPECT_EQ(b.text(), "ab中文");
    EXPECT_EQ(b.length(), 4u);
    EXPECT_FALSE(b.insert("x"));  // full: nothing changes
    EXPECT_EQ(b.text(), "ab中文");

    // Typing over a selection makes room first.
    b.set_caret(1);
    // The second argument extends the selection: the anchor stays at 1 while the caret goes to 3,
    // which covers two characters.
    b.set_caret(3, true);
    EXPECT_EQ(b.selected_text(), "b中");
    // Removing the two selected characters from the four held leaves room for two, so X and Y go
    // in and Z is cut.
    EXPECT_TRUE(b.insert("XYZ"));
    EXPECT_EQ(b.text(), "aXY文");

    // Setting the text obeys the limit as typing does, and leaves the caret behind the last
    // character kept.
    b.set_text("abcdefgh");
    EXPECT_EQ(b.text(), "abcd");
    EXPECT_EQ(b.caret(), 4u);
    b.max_length = 2;  // a later, smaller limit cuts nothing already there
    EXPECT_EQ(b.text(), "abcd");
    // Four characters against a limit of two must count as no room at all; an unsigned 2 - 4 would
    // wrap round to a huge number.
    EXPECT_FALSE(b.insert("z"));
}

TEST(TextBufferEdits, DeletingAndMovingGoByWholeCodePoints) {
    TextBuffer b;
    b.set_text("日本語");
    // The caret counts code points and byte_offset() turns that into bytes: three characters of
    // three bytes each put caret 3 at byte 9.
    EXPECT_EQ(b.byte_offset(b.caret()), 9u);
    EXPECT_TRUE(b.backspace());
    EXPECT_EQ(b.text(), "日本");
    // This puts the caret between the two characters left, so the forward delete takes the second
    // one.
    b.move_left();
    EXPECT_TRUE(b.delete_forward());
    EXPECT_EQ(b.text(), "日");
    b.set_caret(0);
    EXPECT_FALSE(b.backspace());
    // A caret past the end is pulled back to the length, here 1.
    b.set_caret(99);
    EXPECT_EQ(b.caret(), 1u);

    b.set_text("alpha beta, gamma");
    // The text has 17 characters and "gamma" starts at 12. The next word step passes over the
    // blank and the comma as well and stops at 6, where "beta" starts.
    b.move_word_left();
    EXPECT_EQ(b.caret(), 12u);
    b.move_word_left(true);
    EXPECT_EQ(b.selected_text(), "beta, ");
    b.move_left();  // a move without shift collapses the selection to its start
    EXPECT_EQ(b.caret(), 6u);
    EXPECT_FALSE(b.has_selection());
}

TEST(TextBufferEdits, UpAndDownKeepTheColumnWhereTheLineAllows) {
    TextBuffer b(true);
    b.set_text("long line\nab\nanother one");
    b.set_caret(b.line_start(2) + 7);
    b.move_up();
    EXPECT_EQ(b.line_of(b.caret()), 1u);
    EXPECT_EQ(b.column_of(b.caret()), 2u);  // the short line holds it at its end
    b.move_up();
    // The first line is long enough for column 7, yet the caret stays in column 2: the step goes
    // by the column it has now, not the one it started from.
    EXPECT_EQ(b.column_of(b.caret()), 2u);
    b.move_up();  // above the first line: to the start
    EXPECT_EQ(b.caret(), 0u);
    b.move_down();
    b.move_down();
    b.move_down();  // below the last: to the end
    EXPECT_EQ(b.caret(), b.length());
    EXPECT_EQ(b.line_count(), 3u);
    EXPECT_EQ(b.line_text(2), "another one");
}

// Puts a line edit and a button under the GUI root and records what the box tells the outside:
// each switch of the system's text input, each change and each submit. The tests compare these
// whole lists, so an extra or repeated notice fails them as much as one that is lacking.
class LineEdits : public test::GuiTest {
protected:
    void SetUp() override {
        // This has to be in place before a test gives the box the focus, or the first switch would
        // go unrecorded.
        gui->text_input_switch = [this](bool on, const RectF& area) {
            switches.push_back(on);
            last_area = area;
        };
        edit = add(std::make_unique<LineEdit>("Chat"));
        edit->position = {10, 10};
        edit->size = {300, 26};
        edit->text_changed.connect([this](const std::string& t) { changes.push_back(t); });
        edit->text_submitted.connect([this](const std::string& t) { submitted.push_back(t); });
        other = add(std::make_unique<Button>("Other"));
        other->position = {10, 100};
        other->size = {80, 30};
    }
    // The root turns text input off when it goes, after this fixture's records are gone.
    void TearDown() override { gui->text_input_switch = nullptr; }
    LineEdit* edit = nullptr;
    Button* other = nullptr;
    std::vector<bool> switches;
    RectF last_area;
    std::vector<std::string> changes, submitted;
};

TEST_F(LineEdits, ClickingGivesTheFocusAndTheSystemTextInputAndClickingElsewhereTakesThemAway) {
    EXPECT_FALSE(send(text("x")));  // nobody has the focus: the text is not kept
    click(20, 20);
    EXPECT_TRUE(edit->has_focus());
    EXPECT_EQ(gui->get_focused(), edit);
    EXPECT_EQ(switches, (std::vector<bool>{true}));
    // The area handed over with the switch is the box's own rectangle.
    EXPECT_EQ(last_area, (RectF{10, 10, 300, 26}));
    click(20, 110);
    EXPECT_FALSE(edit->has_focus());
    EXPECT_EQ(switches, (std::vector<bool>{true, false}));
}

TEST_F(LineEdits, TakesTypedTextUpToItsLimitInCodePoints) {
    edit->set_max_length(5);
    edit->grab_focus();
    EXPECT_TRUE(send(text("hé")));
    // "hé" takes two of the five places although it is three bytes long, so just "llo" still fits.
    EXPECT_TRUE(send(text("llo, world")));
    // The full box still reports the text as handled; a refusal shows only in the text and in the
    // list of changes.
    EXPECT_TRUE(send(text("!")));
    EXPECT_EQ(edit->get_text(), "héllo");
    // Each change is told once; the refused "!" changed nothing.
    EXPECT_EQ(changes, (std::vector<std::string>{"hé", "héllo"}));
    EXPECT_TRUE(send(key_down(SDLK_BACKSPACE)));
    EXPECT_EQ(edit->get_text(), "héll");
}

TEST_F(LineEdits, EnterSubmitsTheWholeTextAndTheBoxKeepsItsKeysButEscapeAndFunctionKeys) {
    edit->grab_focus();
    send(text("/help"));
    EXPECT_TRUE(send(key_down(SDLK_RETURN)));
    EXPECT_EQ(submitted, (std::vector<std::string>{"/help"}));
    // Submitting does not empty the box; whoever listens has to clear it, so the second Enter
    // below submits the same text again.
    EXPECT_EQ(edit->get_text(), "/help");
    EXPECT_TRUE(send(key_down(SDLK_e)));  // typing must not open the inventory
    EXPECT_FALSE(send(key_down(SDLK_ESCAPE)));
    EXPECT_FALSE(send(key_down(SDLK_F2)));
    EXPECT_TRUE(send(key_down(SDLK_KP_ENTER)));
    EXPECT_EQ(submitted.size(), 2u);
}

TEST_F(LineEdits, TheInputMethodsCompositionIsShownApartUntilCommitted) {
    edit->grab_focus();
    send(text("a"));
    // An editing event replaces only the composition. The text and the change signal wait for the
    // ordinary text event that commits it.
    send(text("zhong", InputEventType::text_editing));
    EXPECT_EQ(edit->get_text(), "a");
    EXPECT_EQ(edit->get_composition(), "zhong");
    send(key_down(SDLK_BACKSPACE));  // the input method's own key while composing
    EXPECT_EQ(edit->get_text(), "a");
    send(text("中"));
    EXPECT_EQ(edit->get_text(), "a中");
    EXPECT_EQ(edit->get_composition(), "");
    EXPECT_EQ(changes, (std::vector<std::string>{"a", "a中"}));
}

TEST_F(LineEdits, CodeSetsTextSilentlyAndInsertAtCaretActsAsTyping) {
    edit->set_text("seed 42");
    EXPECT_TRUE(changes.empty());
    edit->grab_focus();
    // Clearing from code is as silent as setting: the list checked below holds the "/" and no
    // empty string.
    edit->clear();
    edit->insert_text_at_caret("/");
    EXPECT_EQ(edit->get_text(), "/");
    EXPECT_EQ(changes, (std::vector<std::string>{"/"}));
}

TEST_F(LineEdits, ClipboardCutAndPasteFollowTheLimit) {
    std::string clipboard = "pasted text";
    gui->clipboard_get = [&] { return clipboard; };
    gui->clipboard_set = [&](const std::string& t) { clipboard = t; };
    edit->set_max_length(8);
    edit->grab_focus();
    // Eight of the clipboard's eleven characters fit. Cutting later hands back those eight, not
    // the text first pasted.
    send(key_down(SDLK_v, KMOD_LCTRL));
    EXPECT_EQ(edit->get_text(), "pasted t");
    send(key_down(SDLK_a, KMOD_LCTRL));
    send(key_down(SDLK_x, KMOD_LCTRL));
    EXPECT_EQ(clipboard, "pasted t");
    EXPECT_EQ(edit->get_text(), "");
}

TEST_F(LineEdits, HidingTheFocusedBoxEndsTheTextInput) {
    edit->grab_focus();
    edit->visible = false;
    // Setting the flag sends no event, so a frame has to run before the lost focus is checked.
    loop.run_frame(1.0 / 60);
    EXPECT_EQ(gui->get_focused(), nullptr);
    EXPECT_EQ(switches, (std::vector<bool>{true, false}));
    EXPECT_FALSE(send(text("x")));
}

TEST_F(LineEdits, APressPlacesTheCaretAtTheNearestCharacter) {
    edit->set_text("abcdef");
    // The box spans x 10 to 310. A press at 11 falls before the middle of the first letter, and
    // one at 305 lies far beyond six letters, so it lands at the end.
    send(press_at(11, 20));
    send(release_at(11, 20));
    EXPECT_EQ(edit->buffer().caret(), 0u);
    send(press_at(305, 20));
    send(release_at(305, 20));
    EXPECT_EQ(edit->buffer().caret(), 6u);
}

using TextEdits = test::GuiTest;

TEST_F(TextEdits, BreaksLinesOnEnterAndWalksThemWithTheArrows) {
    auto* sign = add(std::make_unique<TextEdit>("Sign"));
    sign->grab_focus();
    send(text("first"));
    send(key_down(SDLK_RETURN));
    send(text("2nd"));
    EXPECT_EQ(sign->get_text(), "first\n2nd");
    // Up goes from column 3 of "2nd" to column 3 of "first", so the mark lands between "fir" and
    // "st".
    send(key_down(SDLK_UP));
    send(text("!"));
    EXPECT_EQ(sign->get_text(), "fir!st\n2nd");
    send(key_down(SDLK_END, KMOD_LCTRL));
    // Home with shift selects back to the start of the caret's own line, not of the whole text.
    send(key_down(SDLK_HOME, KMOD_LSHIFT));
    EXPECT_EQ(sign->buffer().selected_text(), "2nd");
}

}  // namespace
}  // namespace stratum
