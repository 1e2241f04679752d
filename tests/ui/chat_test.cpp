// The chat: two Message nodes per line (text, colour), the overlay's fade on
// a stepped clock, the submit rules, the bounds of both lists and the cap of
// the line edit.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "entities/ChatCommand.h"
#include "platform/widgets/GridContainer.h"
#include "platform/widgets/LineEdit.h"
#include "platform/widgets/ScrollContainer.h"
#include "platform/widgets/WidgetTree.h"
#include "ui/ChatActions.h"
#include "ui/ChatLog.h"
#include "ui/Message.h"

using namespace stratum;

namespace {

// Writes every outgoing call into one list with a prefix for its kind, so a comparison checks the
// order between message, relay and close too. The two flags stand in for the session and the
// device, and a case sets them before it submits.
struct RecordingActions : ChatActions {
    std::vector<std::string> calls;
    bool multiplayer = false;
    bool phone = false;
    void send_message(const std::string& t) override { calls.push_back("message:" + t); }
    void relay_message(const std::string& t) override { calls.push_back("relay:" + t); }
    void send_command(const std::string& t) override { calls.push_back("command:" + t); }
    bool is_multiplayer() const override { return multiplayer; }
    bool closes_after_send() const override { return phone; }
    void close_chat() override { calls.push_back("close"); }
};

// Advances a line in frame-sized steps, as the running game would. The small margin keeps rounding
// in the summed time from adding a step: 9.9 seconds at 60 per second should be 594 calls, not
// 595.
void step(Message& line, double seconds, double dt = 1.0 / 60) {
    for (double t = 0; t < seconds - 1e-9; t += dt) line.process(dt);
}

// Takes a string and not a char, so that a character of several bytes is repeated whole.
std::string repeat(const std::string& s, int n) {
    std::string out;
    for (int i = 0; i < n; ++i) out += s;
    return out;
}

}  // namespace

TEST(ChatLog, EveryLineIsTwoMessagesOfTheSameTextAndColour) {
    struct Case {
        const char* word;
        Color expected;
    };
    // The fractions are byte values over 255, since Color holds its channels from 0 to 1.
    const Case cases[] = {
        {"red", {1, 0, 0, 1}},
        {"yellow", {1, 1, 0, 1}},
        {"blue", {0, 0, 1, 1}},
        {"green", {0, 1, 0, 1}},
        {"crimson", {220 / 255.f, 20 / 255.f, 60 / 255.f, 1}},
        {"violet", {238 / 255.f, 130 / 255.f, 238 / 255.f, 1}},
        {"pink", {1, 192 / 255.f, 203 / 255.f, 1}},
        {"gold", {1, 215 / 255.f, 0, 1}},
        {"light_sky_blue", {135 / 255.f, 206 / 255.f, 250 / 255.f, 1}},
        {"deep_sky_blue", {0, 191 / 255.f, 1, 1}},
        {"cornflower_blue", {100 / 255.f, 149 / 255.f, 237 / 255.f, 1}},
        {"chartreuse", {127 / 255.f, 1, 0, 1}},
        {"white", {1, 1, 1, 1}},
    };
    ChatLog chat;
    for (const Case& c : cases) chat.add_line(std::string("line ") + c.word, c.word);
    // Fatal, because the loop below fetches lines by index from both lists.
    ASSERT_EQ(chat.history_count(), std::size(cases));
    ASSERT_EQ(chat.overlay_count(), std::size(cases));
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(cases[i].word);
        // The two lists hold separate nodes for the same line, so each needs its own check; one
        // can fade or be freed while the other remains.
        for (Message* m : {chat.history_line(i), chat.overlay_line(i)}) {
            ASSERT_NE(m, nullptr);
            EXPECT_EQ(m->text, std::string("line ") + cases[i].word);
            EXPECT_FALSE(m->translate) << "a player's words are never looked up as keys";
            // The tolerance is smaller than 1/255, about 0.0039, so a channel that is off by a
            // single byte step still fails.
            EXPECT_NEAR(m->color.r, cases[i].expected.r, 1e-3);
            EXPECT_NEAR(m->color.g, cases[i].expected.g, 1e-3);
            EXPECT_NEAR(m->color.b, cases[i].expected.b, 1e-3);
            EXPECT_FLOAT_EQ(m->color.a, 1);
        }
    }
}

// Drives both copies of one line by hand. The overlay's copy is opaque until 10 seconds, fades
// until 10.2 and then asks to be deleted; the history's copy gets the same calls and must ignore
// them.
TEST(ChatLog, OverlayLineFadesAfterTenSecondsAndTheHistoryLineStays) {
    ChatLog chat;
    chat.add_line("hello", "gold");
    Message* kept = chat.history_line(0);
    Message* fading = chat.overlay_line(0);
    ASSERT_TRUE(fading->is_disappearing);
    EXPECT_FALSE(kept->is_disappearing);

    step(*fading, 9.9);
    step(*kept, 9.9);
    EXPECT_FLOAT_EQ(fading->color.a, 1) << "fully shown for ten seconds";
    // The fade lasts 0.2 seconds, so 0.1 into it the alpha is about one half.
    fading->process(0.2);  // 10.1 s: half way through the fade
    EXPECT_NEAR(fading->color.a, 0.5, 0.05);
    EXPECT_FALSE(fading->is_queued_for_deletion());
    fading->process(0.11);  // past 10.2 s
    EXPECT_TRUE(fading->is_queued_for_deletion());
    // No tree has run to delete the node, so the count must already leave out lines that are
    // queued for deletion.
    EXPECT_EQ(chat.overlay_count(), 0u);

    step(*kept, 30);
    EXPECT_FALSE(kept->is_queued_for_deletion());
    EXPECT_FLOAT_EQ(kept->color.a, 1);
    EXPECT_EQ(chat.history_count(), 1u);
}

TEST(ChatLog, AMessageNotDisappearingNeverCountsDown) {
    Message m("x");
    // Asking for the countdown is not enough: the line was not marked as disappearing, so the call
    // must leave it alone, even after twice the normal ten seconds.
    m.detect_and_disappear();
    EXPECT_FALSE(m.is_counting_down());
    step(m, 20);
    EXPECT_FALSE(m.is_queued_for_deletion());
}

TEST(ChatLog, SubmitRules) {
    const std::string too_long = repeat("a", static_cast<int>(ChatCommand::MAX_MESSAGE_CODEPOINTS) + 40);
    const std::string capped = repeat("a", static_cast<int>(ChatCommand::MAX_MESSAGE_CODEPOINTS));
    struct Case {
        const char* name;
        std::string text;
        bool multiplayer;
        bool phone;
        std::vector<std::string> calls;
    };
    // A command goes out alone, a message is relayed in multiplayer, and a close comes last.
    // Blanks count as text; just the empty string is dropped. The overlong line is cut once for
    // both calls, so the relay carries the same words as the message.
    const Case cases[] = {
        {"empty sends nothing", "", true, false, {}},
        {"a message alone", "hi", false, false, {"message:hi"}},
        {"a message and its relay", "hi", true, false, {"message:hi", "relay:hi"}},
        {"blanks are sent unchanged", "   ", true, false, {"message:   ", "relay:   "}},
        {"a slash alone is a command", "/", true, false, {"command:/"}},
        {"a command is not relayed", "/help", true, false, {"command:/help"}},
        {"a phone closes after sending", "hi", false, true, {"message:hi", "close"}},
        {"an overlong line is cut before it travels", too_long, true, false,
         {"message:" + capped, "relay:" + capped}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ChatLog chat;
        chat.set_open(true);
        // Fills the line edit as typing would, so that its clearing can be checked. The full text
        // is still passed to submit directly, which makes submit do the cutting whatever the line
        // edit accepted.
        chat.line_edit().set_text(c.text);
        RecordingActions actions;
        actions.multiplayer = c.multiplayer;
        actions.phone = c.phone;
        // The result tells whether anything was sent: false for the empty line, true for every
        // other row.
        EXPECT_EQ(chat.submit(c.text, actions), !c.text.empty());
        EXPECT_EQ(actions.calls, c.calls);
        if (!c.text.empty()) {
            EXPECT_EQ(chat.line_edit().get_text(), "");
        }
    }
}

TEST(ChatLog, OpenPanelHidesTheOverlayAndNewLinesWaitInIt) {
    ChatLog chat;
    EXPECT_FALSE(chat.panel().visible);
    EXPECT_TRUE(chat.overlay().visible);
    // The argument asks for a slash to be typed in advance, as the key that starts a command does.
    chat.open_for_typing(true);
    EXPECT_TRUE(chat.panel().visible);
    EXPECT_FALSE(chat.overlay().visible);
    EXPECT_EQ(chat.line_edit().get_text(), "/");
    // The line goes to both lists although the overlay is hidden, and its arrival must not bring
    // the overlay back over the open panel.
    chat.add_line("from another player");
    EXPECT_FALSE(chat.overlay().visible);
    EXPECT_EQ(chat.history_count(), 1u);
    EXPECT_EQ(chat.overlay_count(), 1u) << "the overlay's copy counts down while hidden";
    chat.set_open(false);
    EXPECT_TRUE(chat.overlay().visible);
    EXPECT_FALSE(chat.panel().visible);
}

TEST(ChatLog, AFloodKeepsBothListsBoundedDroppingTheOldest) {
    ChatLog chat;
    const std::size_t total = ChatLog::HISTORY_CAP + 500;
    for (std::size_t i = 0; i < total; ++i) chat.add_line("line " + std::to_string(i));
    EXPECT_EQ(chat.history_count(), ChatLog::HISTORY_CAP);
    EXPECT_EQ(chat.overlay_count(), ChatLog::OVERLAY_CAP);
    EXPECT_EQ(chat.history_line(0)->text, "line 500");
    EXPECT_EQ(chat.history_line(ChatLog::HISTORY_CAP - 1)->text, "line " + std::to_string(total - 1));
    EXPECT_EQ(chat.overlay_line(ChatLog::OVERLAY_CAP - 1)->text, "line " + std::to_string(total - 1));
}

TEST(ChatLog, LineEditRefusesInputPastTheCapAndTakesChinese) {
    ChatLog chat;
    LineEdit& edit = chat.line_edit();
    edit.insert_text_at_caret("你好，世界");
    EXPECT_EQ(edit.get_text(), "你好，世界");
    edit.clear();
    // Text that goes ten characters over the cap is not refused as a whole: the part that fits is
    // kept and the rest dropped.
    edit.insert_text_at_caret(repeat("字", static_cast<int>(ChatCommand::MAX_MESSAGE_CODEPOINTS) + 10));
    EXPECT_EQ(edit.get_text(), repeat("字", static_cast<int>(ChatCommand::MAX_MESSAGE_CODEPOINTS)))
        << "the cap counts code points, not bytes";
    edit.insert_text_at_caret("x");
    // Each of these characters takes three bytes in UTF-8. An accepted x would make the size one
    // byte larger.
    EXPECT_EQ(edit.get_text().size(), ChatCommand::MAX_MESSAGE_CODEPOINTS * 3);
}

TEST(ChatLog, OnlyTheLinesInTheOverlaysWindowAreDrawnAndEachHasItsShade) {
    ChatLog chat;
    // Twice what the window holds, so exactly half must be left undrawn: with n lines in view,
    // numbers n to 2n - 1 are drawn and 0 to n - 1 culled.
    const int lines = 2 * ChatLog::OVERLAY_VIEW_LINES;
    for (int i = 0; i < lines; ++i) chat.add_line("line " + std::to_string(i));
    // Twice: the window goes to its end once the new lines are laid out.
    layout_tree(chat);
    layout_tree(chat);
    std::vector<int> drawn;
    for (std::size_t i = 0; i < chat.overlay_count(); ++i)
        if (!chat.overlay_line(i)->culled) drawn.push_back(static_cast<int>(i));
    // Fatal, as front() and back() below need a list that is not empty.
    ASSERT_EQ(drawn.size(), static_cast<std::size_t>(ChatLog::OVERLAY_VIEW_LINES));
    EXPECT_EQ(drawn.front(), lines - ChatLog::OVERLAY_VIEW_LINES) << "the newest lines, at the bottom";
    EXPECT_EQ(drawn.back(), lines - 1);
    EXPECT_GT(chat.overlay_line(0)->backdrop.a, 0.0f) << "an overlay line brings its own dark shade";
    EXPECT_EQ(chat.history_line(0)->backdrop.a, 0.0f) << "the panel's lines lie on the panel's shade";

    // As the old lines fade, the ones left all come into the window.
    for (int i = 0; i < lines - 3; ++i) chat.overlay_line(0)->queue_free();
    std::size_t alive = 0;
    layout_tree(chat);
    layout_tree(chat);
    for (std::size_t i = 0; i < chat.overlay_count(); ++i)
        if (!chat.overlay_line(i)->culled) ++alive;
    EXPECT_EQ(alive, 3u);
}

TEST(ChatLog, ACommandThatClosesTheChatStillGetsTheWholeTypedText) {
    // Closing the chat empties its line edit: the command must not have been
    // handed the line edit's own text.
    struct ClosingActions : RecordingActions {
        ChatLog* chat = nullptr;
        void send_command(const std::string& t) override {
            // Closes before recording on purpose. t is a reference, so if it pointed at the line
            // edit's own string it would be empty by the time it is written down.
            chat->set_open(false);
            calls.push_back("command:" + t);
        }
    } actions;
    ChatLog chat;
    actions.chat = &chat;
    chat.open_for_typing(false);
    chat.line_edit().insert_text_at_caret("/help");
    EXPECT_TRUE(chat.submit_typed(actions));
    EXPECT_EQ(actions.calls, (std::vector<std::string>{"command:/help"}));
    chat.open_for_typing(false);
    chat.line_edit().insert_text_at_caret("/tp 3 4");
    // The second route, through the signal that the line edit emits on Enter. The emitted text
    // must survive the clearing in the same way as with submit_typed.
    chat.line_edit().text_submitted.connect([&](const std::string& t) { chat.submit(t, actions); });
    chat.line_edit().text_submitted.emit(chat.line_edit().get_text());
    EXPECT_EQ(actions.calls.back(), "command:/tp 3 4");
}
