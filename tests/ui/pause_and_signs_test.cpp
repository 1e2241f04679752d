// The screens over play in a running game: Escape and the pause buttons walk
// the pause menu while the world goes on, save and quit hands over to the
// menu a frame later, and the bubble and the editor of the signs.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "UiFixture.h"
#include "platform/widgets/TextEdit.h"
#include "ui/AchievementList.h"
#include "ui/DeathScreen.h"
#include "ui/GameButton.h"
#include "ui/InGameScreens.h"
#include "ui/MiddleButton.h"
#include "ui/PauseScreen.h"
#include "ui/SignEditor.h"

namespace stratum::test {
namespace {

using Shown = std::pair<std::string, bool>;

// Buttons are pressed by emitting their signal, without a pointer or hit test. Screens that belong
// to the menus are not opened here: the callback set in SetUp records the requests for them in
// `other`, while the pause, achievements, death and sign screens are the real ones, reached
// through `s`.
class PauseInPlay : public UiFixture {
protected:
    std::vector<Shown> other;
    InGameScreens* s = nullptr;
    void SetUp() override {
        UiFixture::SetUp();
        // Requests are kept in order, so the last entry is the latest one. The name is copied
        // because a string_view does not own its characters, which may be gone once the callback
        // returns.
        ui->other_screen = [this](Game&, std::string_view screen, bool visible) {
            other.emplace_back(std::string(screen), visible);
        };
        s = &ui->screens(*game);
    }
    void press(int button) {
        // The pack button has an accessor of its own; 8 is the number by which this helper selects
        // it, and other numbers go to button() unchanged.
        if (button == 8) {
            s->pause().pack_button().pressed.emit();
        } else {
            s->pause().button(button).pressed.emit();
        }
        // The frame lets the press take effect before the caller looks. A test that needs the
        // state between the press and the frame has to emit the signal itself.
        frame();
    }
    bool paused() const { return game->interface_state().is_pause; }
};

TEST_F(PauseInPlay, EscapeAndTheButtonsWalkThePauseMenu) {
    tap("Escape");
    EXPECT_TRUE(paused());
    EXPECT_TRUE(game->interface_state().is_input_frozen);
    EXPECT_TRUE(s->pause().visible);

    // The achievements list takes the pause screen's place; Escape and its
    // own back button both return.
    press(4);
    EXPECT_FALSE(s->pause().visible);
    EXPECT_TRUE(s->achievements().visible);
    EXPECT_TRUE(paused()) << "the list is a screen of the pause menu";
    tap("Escape");
    EXPECT_TRUE(s->pause().visible);
    EXPECT_FALSE(s->achievements().visible);
    EXPECT_TRUE(paused());
    press(4);
    s->achievements().back_button().pressed.emit();
    frame();
    EXPECT_TRUE(s->pause().visible);
    EXPECT_FALSE(s->achievements().visible);

    // The menus' screens open over the pause screen; Escape closes each and
    // leaves the pause screen up.
    const std::pair<int, const char*> over[] = {{2, "options"}, {3, "language"}, {8, "resource_pack"}};
    // Each turn begins and ends with only the pause screen up, so the three screens can share one
    // loop. If the pause screen took the Escape first, paused() would be false at the end of the
    // turn.
    for (const auto& [button, screen] : over) {
        SCOPED_TRACE(screen);
        press(button);
        // Calling back() on an empty vector is undefined, so the turn must not go on without a
        // recorded request.
        ASSERT_FALSE(other.empty());
        EXPECT_EQ(other.back(), Shown(screen, true));
        EXPECT_TRUE(s->pause().visible);
        tap("Escape");
        EXPECT_EQ(other.back(), Shown(screen, false));
        EXPECT_TRUE(s->pause().visible);
        EXPECT_TRUE(paused());
    }

    press(1);
    EXPECT_FALSE(paused());
    EXPECT_FALSE(game->interface_state().is_input_frozen);
    EXPECT_FALSE(s->pause().visible);
    // The first Escape opens and the second closes, which ends where it began. The start of this
    // test has already shown that one Escape does open the screen, so this is not a key that does
    // nothing.
    tap("Escape");
    tap("Escape");
    EXPECT_FALSE(paused()) << "Escape toggles the pause screen";
    EXPECT_FALSE(s->pause().visible);
}

TEST_F(PauseInPlay, TheWorldGoesOnWhilePaused) {
    // y grows downward: -300 is 350 units above the floor at y = 50, and falling makes y larger.
    me->position = {25.0, -300.0};
    tap("Escape");
    ASSERT_TRUE(paused());
    const double before = me->position.y;
    frames(30);
    EXPECT_GT(me->position.y, before) << "the paused player still falls";
    EXPECT_TRUE(paused());
}

TEST_F(PauseInPlay, OpeningTheWorldIsDisabledOnceAServerRuns) {
    tap("Escape");
    EXPECT_FALSE(s->pause().button(5).disabled);
    press(5);  // the single-player network cannot open: back in play, still single
    EXPECT_FALSE(paused());
    EXPECT_FALSE(s->pause().visible);
    static_load().run().is_muti_mode = true;  // as a server that did open
    tap("Escape");
    EXPECT_TRUE(s->pause().button(5).visible);
    EXPECT_TRUE(s->pause().button(5).disabled) << "the role is read again each time the screen opens";
    // Emitting the signal passes by whatever a disabled button does with a click, so the refusal
    // has to come from the code that handles the press.
    press(5);
    EXPECT_TRUE(paused()) << "a press of the disabled button does nothing";
    // The flag was set by hand in state the test does not own, so it is put back by hand. The
    // checks above are EXPECTs, which carry on after a failure; an ASSERT would return before this
    // line.
    static_load().run().is_muti_mode = false;
}

TEST_F(PauseInPlay, SaveAndQuitEndsTheGameAndHandsOverAFrameLater) {
    tap("Escape");
    // press() would run a frame as well, and the checks below must see the hand-over while it is
    // still pending.
    s->pause().button(6).pressed.emit();
    EXPECT_FALSE(static_load().run().is_in_game);
    EXPECT_FALSE(s->pause().visible) << "a second press cannot save again";
    // The press runs inside the pause screen's own event: the scene that
    // holds it must not go before the press returns.
    EXPECT_FALSE(loop->is_quit_requested());
    frame();
    EXPECT_TRUE(loop->is_quit_requested()) << "headless, the way to the menu ends the run";
}

TEST_F(PauseInPlay, DeathReplacesThePauseScreenAndItsRespawnComesBackAfterASecond) {
    tap("Escape");
    me->player_die("fall", "ground");
    frame();
    EXPECT_FALSE(paused());
    EXPECT_FALSE(s->pause().visible);
    EXPECT_TRUE(s->death().visible);
    tap("Escape");
    EXPECT_FALSE(s->pause().visible) << "Escape does nothing while dead";
    // Seventy frames outlast the second for which the death screen keeps its buttons disabled. The
    // next check matters because an emitted signal would fire on a disabled button too.
    frames(70);
    ASSERT_FALSE(s->death().button(1).disabled);
    s->death().button(1).pressed.emit();
    frames(3);
    EXPECT_FALSE(me->is_dead);
    EXPECT_FALSE(s->death().visible);
    EXPECT_FALSE(game->interface_state().is_input_frozen);
}

class SignsInPlay : public UiFixture {
protected:
    std::int64_t sign = 0;
    void SetUp() override {
        UiFixture::SetUp();
        sign = static_load().get_block_id_by_name("SIGN");
        // Block id 0 means an empty cell, so with a name that was not found the tests would place
        // nothing. A fatal failure in SetUp keeps the test body from running.
        ASSERT_GT(sign, 0);
    }
    void stand_at(double x) {
        me->position = {x, 50.0};  // feet on the stone of row 1
        // Speed left from an earlier fall could carry the body away from x during the frame that
        // follows.
        me->velocity = {};
        frame();
    }
    std::string stored(GridPos cell) {
        const Chunk* record = game->chunks().record(chunk_of_cell(cell));
        const std::string* text = record ? record->get_sign(Game::sign_key(cell)) : nullptr;
        return text ? *text : "<none>";
    }
};

TEST_F(SignsInPlay, TheBubbleShowsTheSignTheBodyStandsIn) {
    game->set_block({0, 0}, sign, BlockLayer::solid, true);
    game->set_block({1, 0}, sign, BlockLayer::solid, true);
    // Only the left sign gets a text. The right one has no entry, and its bubble must still
    // appear, with an empty text, when the player moves there.
    game->chunks().record(chunk_of_cell({0, 0}))->set_sign(Game::sign_key({0, 0}), "hello\nthere");
    stand_at(25);
    ASSERT_EQ(ui->sign_bubbles().size(), 1u) << "the sign beside the feet, not the floor under them";
    EXPECT_EQ(ui->sign_bubbles()[0].text, "hello\nthere");
    EXPECT_DOUBLE_EQ(ui->sign_bubbles()[0].at.x, 25);
    EXPECT_DOUBLE_EQ(ui->sign_bubbles()[0].at.y, 50) << "the middle of the sign's lower edge";
    stand_at(75);
    ASSERT_EQ(ui->sign_bubbles().size(), 1u) << "the neighbour's bubble replaces it";
    EXPECT_EQ(ui->sign_bubbles()[0].text, "");
    // x = 175 is in cell 3, which has no sign, so the old bubble has to be removed and not merely
    // replaced.
    stand_at(175);
    EXPECT_TRUE(ui->sign_bubbles().empty());
}

TEST_F(SignsInPlay, TheEditorsConfirmStoresWhatWasTypedAndEscapeNothing) {
    game->set_block({2, 0}, sign, BlockLayer::solid, true);
    frame();
    // The editor opens within this call; no frame runs before the checks.
    me->place_sign(Value::array({vec2i(2, 0)}));
    SignEditor& editor = ui->screens(*game).sign_editor();
    ASSERT_TRUE(editor.is_open());
    EXPECT_TRUE(game->interface_state().is_sign_edit);
    editor.text_box().insert_text_at_caret("first line\nsecond line");
    ASSERT_TRUE(editor.confirm());
    frame();
    EXPECT_EQ(stored({2, 0}), "first line\nsecond line");
    EXPECT_FALSE(editor.is_open());
    EXPECT_FALSE(game->interface_state().is_sign_edit);
    EXPECT_FALSE(game->interface_state().is_input_frozen);

    // The same cell is used again because it already holds a text: the Escape below then has
    // something it could wrongly overwrite.
    me->place_sign(Value::array({vec2i(2, 0)}));
    ASSERT_TRUE(editor.is_open());
    EXPECT_EQ(editor.text_box().get_text(), "") << "opens emptied";
    editor.text_box().insert_text_at_caret("never stored");
    tap("Escape");
    EXPECT_FALSE(editor.is_open()) << "Escape closes the editor on the screen too";
    EXPECT_FALSE(game->interface_state().is_sign_edit);
    EXPECT_EQ(stored({2, 0}), "first line\nsecond line");
    EXPECT_FALSE(game->interface_state().is_pause) << "the Escape went to the editor only";
}

}  // namespace
}  // namespace stratum::test
