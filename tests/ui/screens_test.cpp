// The pause screen's buttons by role, the death screen's first second, the
// sign editor's confirm and Escape, the bubble's place, the order of save and
// quit, and the button skins' pictures by state.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/gfx/DrawTree.h"
#include "platform/sdl/OffscreenDrawContext.h"
#include "platform/widgets/Label.h"
#include "platform/widgets/WidgetTree.h"
#include "ui/Message.h"
#include "platform/widgets/TextEdit.h"
#include "ui/ButtonSkin.h"
#include "ui/DeathScreen.h"
#include "ui/GameButton.h"
#include "ui/GameExit.h"
#include "ui/InGameScreens.h"
#include "ui/AchievementList.h"
#include "ui/AchievementRow.h"
#include "ui/ChatLog.h"
#include "platform/widgets/GridContainer.h"
#include "ui/MiddleButton.h"
#include "ui/PauseScreen.h"
#include "ui/SignBubble.h"
#include "ui/SignEditor.h"
#include "ui/SmallButton.h"

using namespace stratum;

// The rule is checked twice for each role: as the plain table from buttons_for, and as what
// apply_role does to a real screen. A wrong table and a right table wrongly applied therefore fail
// on different lines.
TEST(PauseScreen, ButtonsByRole) {
    using S = PauseScreen::ButtonState;
    // A hidden button is disabled as well, and the loop checks both fields, so a button that is
    // out of sight but still enabled fails.
    const S on{true, true}, off{true, false}, hidden{false, false};
    struct Case {
        ScreenRole role;
        std::array<S, 7> buttons;
    };
    // A host still sees the fifth button but cannot press it, since its world is already open. A
    // client has neither the fifth nor the sixth, and the seventh is shown to a client only.
    const Case cases[] = {
        {ScreenRole::single, {on, on, on, on, on, on, hidden}},
        {ScreenRole::host, {on, on, on, on, off, on, hidden}},
        {ScreenRole::client, {on, on, on, on, hidden, hidden, on}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.role));
        EXPECT_EQ(PauseScreen::buttons_for(c.role), c.buttons);
        PauseScreen screen;
        screen.apply_role(c.role);
        // Buttons are numbered from 1 and the table from 0, so button 5 is compared with entry 4.
        for (int i = 1; i <= 7; ++i) {
            EXPECT_EQ(screen.button(i).visible, c.buttons[static_cast<std::size_t>(i - 1)].shown) << i;
            EXPECT_EQ(!screen.button(i).disabled, c.buttons[static_cast<std::size_t>(i - 1)].enabled) << i;
        }
    }
    PauseScreen host;
    host.apply_role(ScreenRole::host);
    // The picture does not follow the disabled flag by itself. No frame runs in this test, so the
    // icon is refreshed by hand.
    host.button(5).refresh_icon();
    EXPECT_EQ(host.button(5).icon_image(), "button_disabled.png") << "the open button shows its disabled look";
}

TEST(DeathScreen, ButtonsWaitOneSecondThenAllComeBackTogether) {
    DeathScreen screen;
    // The role decides which buttons show, while the count-down works on their disabled flag. That
    // is why the loop further down finds button 2 enabled although it was hidden from a client
    // here.
    screen.apply_role(ScreenRole::client);
    EXPECT_TRUE(screen.button(1).visible);
    EXPECT_FALSE(screen.button(2).visible);
    EXPECT_TRUE(screen.button(3).visible);

    screen.open("Steve fell from a high place");
    EXPECT_TRUE(screen.visible);
    EXPECT_EQ(screen.message_label().text, "Steve fell from a high place");
    EXPECT_FALSE(screen.buttons_enabled());
    // 59 steps of 1/60 s come to about 0.983 s, just short of the second. The step after the loop
    // adds 1e-6 so that rounding in the sum cannot leave the total below one.
    for (int i = 0; i < 59; ++i) screen.process(1.0 / 60);
    EXPECT_FALSE(screen.buttons_enabled());
    EXPECT_TRUE(screen.button(1).disabled);
    screen.process(1.0 / 60 + 1e-6);
    EXPECT_TRUE(screen.buttons_enabled());
    for (int i = 1; i <= 3; ++i) EXPECT_FALSE(screen.button(i).disabled) << i;
    EXPECT_EQ(screen.die_no_press_timer(), 0);
    // The timer is at zero now. A button disabled by someone else must stay so: the screen enables
    // its buttons once, at the moment the count-down ends, and not on every later step.
    screen.button(1).disabled = true;
    screen.process(1);
    EXPECT_TRUE(screen.button(1).disabled) << "an idle count-down touches nothing";
}

TEST(SignEditor, ConfirmStoresTheWholeTextAndEscapeStoresNothing) {
    SignEditor editor;
    std::vector<std::string> stored;
    // The editor hands its text to this callback, so the length of `stored` is the number of
    // confirms that went through.
    editor.on_confirm = [&](const std::string& t) { stored.push_back(t); };

    editor.open(3, -2);
    EXPECT_TRUE(editor.is_open());
    editor.text_box().insert_text_at_caret("first line\nsecond line");
    EXPECT_TRUE(editor.confirm());
    EXPECT_FALSE(editor.is_open());
    ASSERT_EQ(stored.size(), 1u);
    EXPECT_EQ(stored[0], "first line\nsecond line");
    // The callback received the whole text although the box is empty afterwards. Emptying the box
    // before the text was read would store an empty string.
    EXPECT_EQ(editor.text_box().get_text(), "");

    editor.open(4, -2);
    EXPECT_EQ(editor.text_box().get_text(), "") << "opens emptied";
    editor.text_box().insert_text_at_caret("never stored");
    editor.cancel();
    EXPECT_FALSE(editor.is_open());
    EXPECT_EQ(stored.size(), 1u);
    // The return value tells a refused confirm from one with nothing typed: it is false on a
    // closed editor, but true on an open one whose box is empty.
    EXPECT_FALSE(editor.confirm()) << "a closed editor stores nothing";

    editor.open(0, 0);
    EXPECT_TRUE(editor.confirm());
    EXPECT_EQ(stored.back(), "") << "an empty text is stored as empty";
}

TEST(SignEditor, TheTextBoxRefusesTypingPastTheCap) {
    SignEditor editor;
    editor.open(0, 0);
    // A thousand characters are far more than a sign takes, and each is one byte, so size() counts
    // characters here. The box must keep the part that fits, up to exactly the cap, and not drop
    // the whole insertion.
    editor.text_box().insert_text_at_caret(std::string(1000, 'w'));
    EXPECT_EQ(editor.text_box().get_text().size(), editor.text_box().get_max_length());
    // With a cap of zero an empty box would satisfy the comparison above, so the cap itself is
    // checked too.
    EXPECT_GT(editor.text_box().get_max_length(), 0u);
}

TEST(SignBubble, SitsBelowTheCellAndShowsOnlyTexts) {
    SignBubble bubble;
    EXPECT_TRUE(bubble.init(Value("hello\nthere"), 2, -3));
    EXPECT_EQ(bubble.description().text, "hello\nthere");
    // The position is the middle of the cell's lower edge. For cell (2, -3) that is x = 2 * 50 +
    // 25 = 125 and y = (-3 + 1) * 50 = -100.
    EXPECT_FLOAT_EQ(bubble.position.x, 125);
    EXPECT_FLOAT_EQ(bubble.position.y, -100);
    // No layout pass reaches the world: the frame is sized by init itself.
    SignBubble one_line;
    one_line.init(Value("hello"), 0, 0);
    // Twice the padding is the height of a frame around nothing, so this fails when the text has
    // not been measured.
    EXPECT_GT(one_line.size.y, 2 * SignBubble::PADDING);
    EXPECT_GT(bubble.size.y, one_line.size.y) << "the frame grows with the lines";
    SignBubble other;
    // A value that is not a text makes init return false and leaves the description empty; the
    // number is not turned into a string.
    EXPECT_FALSE(other.init(Value(42), 0, 0));
    EXPECT_EQ(other.description().text, "");
}

namespace {

// Each action adds its name to `calls` and does nothing else, so a whole exit can be compared as
// one list, order included. The two queries about the player and the network are not recorded,
// which leaves the code free to ask them at any time and as often as it likes. The saves record
// themselves before they return the chosen result, so a failed save is still in the list.
struct RecordingSteps : GameExit::Steps {
    std::vector<std::string> calls;
    bool dead = false;
    bool multiplayer = false;
    bool world_ok = true;
    bool player_ok = true;
    void click_sound() override { calls.push_back("click"); }
    void touch_as_pointer(bool on) override { calls.push_back(on ? "touch_on" : "touch_off"); }
    bool save_world() override {
        calls.push_back("save_world");
        return world_ok;
    }
    bool is_local_player_dead() const override { return dead; }
    void respawn_without_animation() override { calls.push_back("respawn"); }
    bool save_player() override {
        calls.push_back("save_player");
        return player_ok;
    }
    bool is_multiplayer() const override { return multiplayer; }
    void clear_connections() override { calls.push_back("clear_connections"); }
    void stop_lan_announcer() override { calls.push_back("stop_announcer"); }
    void multiplayer_off() override { calls.push_back("multiplayer_off"); }
    void save_mini_map_zoom() override { calls.push_back("save_zoom"); }
    void end_in_game() override { calls.push_back("end_in_game"); }
    void refresh_bgm() override { calls.push_back("refresh_bgm"); }
    void change_to_menu() override { calls.push_back("menu"); }
    void report_save_failure() override { calls.push_back("save_failed"); }
};

}  // namespace

TEST(GameExit, SaveAndQuitInOrder) {
    struct Case {
        const char* name;
        bool dead, multiplayer, from_pause, phone, world_ok;
        std::vector<std::string> calls;
        bool result;
    };
    // Read against each other, the rows give the conditions: touch_on comes only with a phone, the
    // three network steps only with multiplayer, refresh_bgm only from the pause screen, and
    // respawn only when dead. The menu is last in each run that succeeds, after all storing is
    // done.
    const Case cases[] = {
        {"single player from the pause screen", false, false, true, false, true,
         {"click", "save_world", "save_player", "save_zoom", "end_in_game", "refresh_bgm", "menu"}, true},
        {"dead, from the death screen: respawned before the player is stored, the track goes on", true, false,
         false, false, true,
         {"click", "save_world", "respawn", "save_player", "save_zoom", "end_in_game", "menu"}, true},
        {"a host closes its connections after saving", false, true, true, false, true,
         {"click", "save_world", "save_player", "clear_connections", "stop_announcer", "multiplayer_off",
          "save_zoom", "end_in_game", "refresh_bgm", "menu"},
         true},
        {"a phone hands touches to the menu first", false, false, true, true, true,
         {"click", "touch_on", "save_world", "save_player", "save_zoom", "end_in_game", "refresh_bgm", "menu"},
         true},
        {"a failed save keeps the game running", false, true, true, false, false,
         {"click", "save_world", "save_failed"}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case needs a recorder of its own, since calls left from the case before would spoil
        // the comparison.
        RecordingSteps steps;
        steps.dead = c.dead;
        steps.multiplayer = c.multiplayer;
        // A failed world save ends the sequence right after it is reported. That row has
        // multiplayer set, so the absence of clear_connections shows that the other players are
        // not cut off either.
        steps.world_ok = c.world_ok;
        EXPECT_EQ(GameExit::save_and_quit(steps, c.from_pause, c.phone), c.result);
        EXPECT_EQ(steps.calls, c.calls);
    }
}

TEST(GameExit, LeavingAServerSavesNothing) {
    RecordingSteps steps;
    steps.multiplayer = true;
    GameExit::leave_server(steps, true, false);
    EXPECT_EQ(steps.calls, (std::vector<std::string>{"click", "clear_connections", "multiplayer_off",
                                                      "end_in_game", "refresh_bgm", "menu"}));
    // The multiplayer flag stays false here and the connections are still cleared, so leaving does
    // not ask for it. In this path touch_on comes before the click, whereas save_and_quit clicks
    // first; comparing whole lists fixes both orders.
    RecordingSteps from_death;
    GameExit::leave_server(from_death, false, true);
    EXPECT_EQ(from_death.calls, (std::vector<std::string>{"touch_on", "click", "clear_connections",
                                                           "multiplayer_off", "end_in_game", "menu"}));
}

TEST(ButtonSkin, PictureByState) {
    using K = ButtonSkin::Kind;
    struct Case {
        K kind;
        bool disabled, hovered;
        const char* image;
    };
    // For the game kind disabled wins over hovered. The middle and small kinds have no disabled
    // picture, so for them the flag is ignored and hovering alone decides.
    const Case cases[] = {
        {K::game, false, false, "button_normal.png"},
        {K::game, false, true, "button_chosen.png"},
        {K::game, true, false, "button_disabled.png"},
        {K::game, true, true, "button_disabled.png"},
        {K::middle, false, false, "middle_button.png"},
        {K::middle, false, true, "middle_button_chosen.png"},
        {K::middle, true, false, "middle_button.png"},
        {K::middle, true, true, "middle_button_chosen.png"},
        {K::small, false, false, "small_button.png"},
        {K::small, true, true, "small_button_chosen.png"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ButtonSkin::image_for(c.kind, c.disabled, c.hovered), c.image)
            << static_cast<int>(c.kind) << c.disabled << c.hovered;
}

TEST(ButtonSkin, TheButtonTakesThePictureOfItsStateEachFrame) {
    std::vector<std::string> loaded;
    // The loader returns an empty texture, so the test needs no picture files and sees only which
    // names are asked for, and in what order.
    auto loader = [&](const std::string& file) {
        loaded.push_back(file);
        return TexturePtr{};
    };
    GameButton big("B", "X", loader);
    MiddleButton middle("M", "X", loader);
    SmallButton small("S", "X", loader);
    // The picture is already chosen by the constructor, before a frame has run.
    EXPECT_EQ(big.icon_image(), "button_normal.png");
    big.disabled = true;
    middle.disabled = true;
    big.process(0.016);
    middle.process(0.016);
    small.process(0.016);
    EXPECT_EQ(big.icon_image(), "button_disabled.png");
    EXPECT_EQ(middle.icon_image(), "middle_button.png");
    EXPECT_EQ(small.icon_image(), "small_button.png");
    big.disabled = false;
    big.process(0.016);
    EXPECT_EQ(big.icon_image(), "button_normal.png");
    // The first three names come from the constructors. The disabled middle button and the small
    // one keep their pictures and add nothing. The big button adds its disabled picture and then
    // asks for the normal one again, as it loads on each change of picture even if it had that one
    // before.
    EXPECT_EQ(loaded, (std::vector<std::string>{"button_normal.png", "middle_button.png", "small_button.png",
                                                "button_disabled.png", "button_normal.png"}))
        << "a picture is loaded only when the state changes it";
}

TEST(InGameScreens, DeathClosesEveryOtherScreen) {
    InGameScreens screens;
    screens.sign_editor().open(1, 1);
    // Something has to be typed first: if closing the editor confirmed it, this text would turn up
    // in `stored`.
    screens.sign_editor().text_box().insert_text_at_caret("typed");
    std::vector<std::string> stored;
    screens.sign_editor().on_confirm = [&](const std::string& t) { stored.push_back(t); };
    screens.chat().open_for_typing(false);
    screens.set_pause_visible(true);
    screens.show_death("fell");
    EXPECT_FALSE(screens.pause().visible);
    EXPECT_FALSE(screens.sign_editor().is_open());
    EXPECT_TRUE(stored.empty()) << "dying stores no sign text";
    EXPECT_FALSE(screens.chat().is_open());
    // Only the typing part of the chat closes. Its overlay has to be visible again, so that
    // messages can still be read while dead.
    EXPECT_TRUE(screens.chat().overlay().visible);
    EXPECT_TRUE(screens.death().visible);
}

TEST(InGameScreens, AToastMarksItsRowAndOneBubbleAtATime) {
    InGameScreens screens;
    Value icons = Value::object();
    icons["GET_WOOD"] = "OAK_LOG";
    // The rows are made here from the icon table, so this has to come before the toast that marks
    // one and before row() is asked for it.
    screens.achievements().rebuild(icons, {});
    int sounds = 0;
    screens.play_toast_sound = [&] { ++sounds; };
    screens.show_toast("GET_WOOD", icons);
    screens.show_toast("UNKNOWN", icons);
    // The second toast has no entry in the icon table and is passed over without a sound.
    EXPECT_EQ(sounds, 1);
    EXPECT_TRUE(screens.achievements().row("GET_WOOD")->is_achieved());

    screens.show_sign_bubble(Value("a"), 0, 0);
    screens.show_sign_bubble(Value(7), 1, 0);  // not a text: an empty frame
    std::size_t live = 0;
    // A replaced bubble is only queued for deletion and stays among the children until the queue
    // is worked off, which does not happen in this test. A plain count of children would therefore
    // include the first bubble too.
    for (Node* n : screens.sign_info_root().get_children())
        if (!n->is_queued_for_deletion()) ++live;
    EXPECT_EQ(live, 1u);
    screens.clear_sign_bubbles();
    for (Node* n : screens.sign_info_root().get_children()) EXPECT_TRUE(n->is_queued_for_deletion());
}

TEST(InGameScreens, ThePauseShadeAndTheChatShadeDarkenWhatLiesBehind) {
    // The screens are really drawn here, without a window, and their pixels are read back. On a
    // white background a channel below 255 can only come from something drawn over it.
    OffscreenDrawContext context(1280, 720);
    ASSERT_TRUE(context.ok());
    InGameScreens screens;
    screens.chat().add_line("a line over a white cloud");
    layout_tree(screens);
    layout_tree(screens);
    const Message* line = screens.chat().overlay_line(0);
    ASSERT_NE(line, nullptr);
    // The point is given in the line's own coordinates, one unit inside its right edge and one
    // below its top, and the transform turns it into a place in the picture.
    const Vector2 at = line->get_global_transform().xform(Vector2{line->size.x - 1, 1});
    // Each call clears to white and draws the whole tree again, so a shade from the picture before
    // cannot leak into the next check.
    auto drawn = [&] {
        context.begin_frame(Color(1, 1, 1, 1));
        draw_tree(context, screens);
        return context.read_pixels();
    };
    Image picture = drawn();
    // Beside the last letter's top, inside the line's shade: darker than the white behind.
    EXPECT_LT(picture.at(static_cast<int>(at.x), static_cast<int>(at.y)).r, 200);
    // (640, 5) is at the middle of the top edge, away from the chat line, so only a shade over the
    // whole screen reaches it.
    EXPECT_EQ(picture.at(640, 5).r, 255) << "nothing darkens play while no screen is open";
    screens.set_pause_visible(true);
    layout_tree(screens);
    picture = drawn();
    EXPECT_LT(picture.at(640, 5).r, 200) << "the pause screen darkens play behind it";
    // The pause shade has to go first; otherwise it could be what darkens the next picture instead
    // of the death screen.
    screens.set_pause_visible(false);
    screens.show_death("fell");
    picture = drawn();
    const Rgba dead = picture.at(640, 5);
    EXPECT_LT(dead.g, 200) << "the death screen's texts read over a white sky";
    // A grey shade would lower red and green alike, so the difference between the two shows the
    // tint, while the check on green shows the darkening.
    EXPECT_GT(dead.r, dead.g) << "tinted red";
    screens.hide_death();
    picture = drawn();
    // Full white again proves that the death shade goes with its screen and that the closed pause
    // screen left nothing behind.
    EXPECT_EQ(picture.at(640, 5).r, 255);
}
