// The named actions through the input layer against a real scene: the escape
// cascade, the order of the first handler's steps, dropping, the mini-map
// zoom, running and flight, the hotbar keys and the wheel, screenshots.
#include <filesystem>
#include <fstream>

#include "UiFixture.h"
#include "game/Game.h"
#include "ui/Hud.h"
#include "ui/InputActions.h"
#include "ui/MiniMap.h"
#include "ui/Screenshot.h"
#include "ui/ScreenProcedures.h"
#include "platform/i18n/Translation.h"

namespace stratum::test {
namespace {

// One row of the key table. set is a plain function pointer, so a row's lambda cannot capture
// anything and has to reach the state through the Game it is handed. It runs before the key is
// tapped, and after is compared with all seven flags, so a flag the key should leave alone must be
// written out as well.
struct CascadeCase {
    const char* name;
    void (*set)(Game&);
    const char* key;
    // Flags after: chat, map, crafting, inventory, sign, pause, frozen.
    std::array<bool, 7> after;
    // Screens shown after (beyond the flags).
    std::vector<std::string> shown;
};

// Packs the flags into one array so that a single comparison covers them all. The positions are
// the ones CascadeCase::after uses, so a reordering or a new flag has to be made in both places
// and in the rows.
std::array<bool, 7> flags_of(const InterfaceState& s) {
    return {s.is_chat, s.is_map, s.is_crafting, s.is_inventory, s.is_sign_edit, s.is_pause, s.is_input_frozen};
}

class ActionsTest : public UiFixture {};

TEST_F(ActionsTest, EscapeCascadeTakesTheFirstCaseThatApplies) {
    // A row's start lists what is open and its end what one key press leaves. With map, crafting
    // and frozen set, Escape clears the map and the freeze but keeps crafting, hence {0, 0, 1, 0,
    // 0, 0, 0}: one press closes one thing.
    const std::vector<CascadeCase> cases = {
        {"nothing open: esc pauses", [](Game&) {}, "Escape", {0, 0, 0, 0, 0, 1, 1}, {"pause"}},
        {"chat open: esc closes only the chat",
         [](Game& g) { g.interface_state().is_chat = g.interface_state().is_input_frozen = true; g.interface_state().is_map = true; },
         "Escape", {0, 1, 0, 0, 0, 0, 0}, {}},
        {"map over crafting: the map goes first",
         [](Game& g) { auto& s = g.interface_state(); s.is_map = s.is_crafting = s.is_input_frozen = true; },
         "Escape", {0, 0, 1, 0, 0, 0, 0}, {}},
        {"crafting before inventory",
         [](Game& g) { auto& s = g.interface_state(); s.is_crafting = s.is_inventory = s.is_input_frozen = true; },
         "Escape", {0, 0, 0, 1, 0, 0, 0}, {}},
        {"inventory before the sign editor",
         [](Game& g) { auto& s = g.interface_state(); s.is_inventory = s.is_sign_edit = s.is_input_frozen = true; },
         "Escape", {0, 0, 0, 0, 1, 0, 0}, {}},
        {"sign editor closes without storing",
         [](Game& g) { auto& s = g.interface_state(); s.is_sign_edit = s.is_input_frozen = true; },
         "Escape", {0, 0, 0, 0, 0, 0, 0}, {}},
        {"settings over the pause screen go back to it",
         [](Game& g) {
             // The flags here equal those of the next row, pause and frozen. What differs is the
             // visible screen: with options showing, Escape returns to pause and both flags stay
             // set, while with pause itself showing both are cleared.
             auto& s = g.interface_state();
             s.is_pause = s.is_input_frozen = true;
             g.interface().set_screen_visible(g, "options", true);
         },
         "Escape", {0, 0, 0, 0, 0, 1, 1}, {"pause"}},
        {"pause shown: esc closes it",
         [](Game& g) {
             // The loop has hidden this screen just before, so it must be shown again; the flags
             // alone would not tell this row from the settings one.
             g.interface().set_screen_visible(g, "pause", true);
             g.interface_state().is_pause = g.interface_state().is_input_frozen = true;
         },
         "Escape", {0, 0, 0, 0, 0, 0, 0}, {}},
        {"inventory key closes the map first",
         [](Game& g) { auto& s = g.interface_state(); s.is_map = s.is_inventory = s.is_input_frozen = true; },
         "E", {0, 0, 0, 1, 0, 0, 0}, {}},
        {"inventory key opens the inventory", [](Game&) {}, "E", {0, 0, 0, 1, 0, 0, 1}, {"inventory"}},
        {"inventory key types into an open chat",
         [](Game& g) { g.interface_state().is_chat = g.interface_state().is_input_frozen = true; },
         "E", {1, 0, 0, 0, 0, 0, 1}, {}},
        {"inventory key does nothing while paused",
         [](Game& g) { g.interface_state().is_pause = g.interface_state().is_input_frozen = true; },
         "E", {0, 0, 0, 0, 0, 1, 1}, {}},
        {"map key opens the full map", [](Game&) {}, "M", {0, 1, 0, 0, 0, 0, 1}, {"full_map"}},
        {"map key never opens over the inventory",
         [](Game& g) { g.interface_state().is_inventory = g.interface_state().is_input_frozen = true; },
         "M", {0, 0, 0, 1, 0, 0, 1}, {}},
        {"chat key opens the chat", [](Game&) {}, "T", {1, 0, 0, 0, 0, 0, 1}, {"chat"}},
        {"chat key is ignored while frozen",
         [](Game& g) { g.interface_state().is_map = g.interface_state().is_input_frozen = true; },
         "T", {0, 1, 0, 0, 0, 0, 1}, {}},
    };
    // The rows share one game, so each must wipe what the previous one left before it sets its own
    // start.
    for (const CascadeCase& c : cases) {
        SCOPED_TRACE(c.name);
        game->interface_state() = InterfaceState{};
        // Screen visibility is kept apart from the flags, so resetting the flags is not enough: a
        // screen left showing by an earlier row could satisfy this row's shown list or change
        // which case Escape takes.
        for (const char* s : {"pause", "options", "inventory", "full_map", "chat", "crafting"})
            game->interface().set_screen_visible(*game, s, false);
        c.set(*game);
        tap(c.key);
        const std::array<bool, 7> got = flags_of(game->interface_state());
        EXPECT_EQ(got, c.after);
        // The list names screens that must be showing; one that is visible without being listed is
        // not reported here.
        for (const std::string& s : c.shown) EXPECT_TRUE(game->interface().is_screen_visible(*game, s)) << s;
    }
}

TEST_F(ActionsTest, ADeadPlayersScreenKeysDoNothing) {
    me->is_dead = true;
    // Nothing is reset between the keys, so a screen opened by one of them would also fail the
    // keys after it. The first key reported is the one to look at.
    for (const char* k : {"Escape", "E", "M", "T", "/"}) {
        tap(k);
        EXPECT_EQ(flags_of(game->interface_state()), (std::array<bool, 7>{})) << k;
    }
}

// Compares the handler's step table by position as well as by name, so moving a step fails just as
// removing one does. Steps that act on the same frame see the state left by those before them,
// which makes the order part of the behaviour.
TEST_F(ActionsTest, TheFirstHandlersStepsKeepTheirOrder) {
    std::vector<std::string> names;
    std::vector<std::string> unfrozen_only;
    for (const auto& s : InputActions::event_steps()) {
        names.emplace_back(s.name);
        if (s.only_unfrozen) unfrozen_only.emplace_back(s.name);
    }
    EXPECT_EQ(names, (std::vector<std::string>{"drag_end", "right_press", "mouse_motion", "esc", "inventory",
                                               "open_map", "catalogue_keys", "screenshot", "online_info", "chat",
                                               "grab_item", "switch_layer", "chat_slash", "switch_ui_visibility",
                                               "switch_details_visibility", "hotbar_keys", "drop_release"}));
    // Everything after the catalogue keys waits while input is frozen.
    EXPECT_EQ(unfrozen_only.front(), "screenshot");
    // With the list above holding, ten names run from screenshot to drop_release. The unfrozen
    // steps are gathered in table order and start at screenshot, so a count of ten means that
    // every one of those is marked and none of the seven before it.
    EXPECT_EQ(unfrozen_only.size(), 10u);
}

TEST_F(ActionsTest, EscapeThatClosesTheChatLeavesTheNextKeysOfTheFrameFrozenOut) {
    // Esc and a hotbar key in one frame: the escape comes first in the
    // handler, the chat closes, and only then may the hotbar key act.
    ScreenProcedures::open_chat(*game, false);
    // Both keys go down before a single frame runs, so the handler meets them in the same pass.
    key_down("Escape");
    key_down("3");
    frame();
    EXPECT_FALSE(game->interface_state().is_chat);
    // Key 3 selects index 2, as the slots count from zero. The change shows that the freeze was
    // lifted by the escape step before the hotbar step looked at it.
    EXPECT_EQ(me->selected_item_grid, 2);
    // A hotbar key while a screen is open does nothing.
    tap("E");
    // The inventory opened by E freezes input again; otherwise this key would have selected index
    // 4.
    tap("5");
    EXPECT_EQ(me->selected_item_grid, 2);
}

TEST_F(ActionsTest, ChatSlashOpensWithTheSlashTyped) {
    tap("/");
    EXPECT_TRUE(game->interface_state().is_chat);
    // The comparison is exact, so an empty line fails and so does a doubled slash.
    EXPECT_EQ(ui->chat_line(), "/");
}

// Follows one stack of five through the three ways of dropping: 5 to 4 by a tap, 4 to 3 by a
// half-second hold, then 3 to 0 by a long hold. The sections build on each other, so the amounts
// and the thrown count carry over.
TEST_F(ActionsTest, DroppingByTapToolAndHold) {
    put_in_slot(0, "DIRT", 5);
    // A tap drops one.
    tap("Q");
    // Fatal on failure because the next line indexes the first entry.
    ASSERT_EQ(ui->thrown.size(), 1u);
    EXPECT_EQ(ui->thrown[0], (std::pair<std::string, std::int64_t>{"DIRT", 1}));
    EXPECT_EQ(me->item_bar_amounts[0], 4);
    // Released after half a second: one more, and the next press starts from zero.
    key_down("Q");
    frames(30);
    key_up("Q");
    frame();
    EXPECT_EQ(ui->thrown.size(), 2u);
    EXPECT_EQ(me->item_bar_amounts[0], 3);
    // A timer left at half a second would let the next press reach the whole-stack limit too
    // early.
    EXPECT_DOUBLE_EQ(game->interface_state().drop_timer, 0.0);
    // Held past one second: the whole stack once, and the release drops nothing more.
    key_down("Q");
    // Sixty frames make a second, so 62 get just past the limit. The key is still down when the
    // throw is checked: the stack leaves during the hold, not on release.
    frames(62);
    EXPECT_EQ(ui->thrown.size(), 3u);
    EXPECT_EQ(ui->thrown.back(), (std::pair<std::string, std::int64_t>{"DIRT", 3}));
    EXPECT_EQ(me->item_bar_names[0], "AIR");
    // Holding on for 40 more frames shows that the long hold fires once, and the release after it
    // must not count as a short press.
    frames(40);
    key_up("Q");
    frame();
    EXPECT_EQ(ui->thrown.size(), 3u);
    // A tool goes whole on the shortest press, its durability with it.
    put_in_slot(0, "IRON_PICKAXE", 200);
    tap("Q");
    EXPECT_EQ(ui->thrown.back(), (std::pair<std::string, std::int64_t>{"IRON_PICKAXE", 200}));
    EXPECT_EQ(me->item_bar_names[0], "AIR");
    EXPECT_EQ(me->item_bar_amounts[0], 0);
}

// Three holds of 20 frames add up to 60, a full second. If the timer ran on from press to press,
// the third would come to the whole-stack limit; reset each time, they take 10 down to 7.
TEST_F(ActionsTest, ThreeShortPressesDropThreeItemsAndNeverTheStack) {
    put_in_slot(0, "COBBLESTONE", 10);
    for (int i = 0; i < 3; ++i) {
        key_down("Q");
        frames(20);
        key_up("Q");
        frame();
    }
    EXPECT_EQ(ui->thrown.size(), 3u);
    EXPECT_EQ(me->item_bar_amounts[0], 7);
}

TEST_F(ActionsTest, MiniMapZoomStaysInWholeTenthsWithinRange) {
    struct Case {
        double factor;
        int tenths;
    };
    // 0.54 and 0.56 land on 5 and 6, so the factor is rounded and not cut off. NaN passes through
    // ordinary comparisons and 1e308 times ten overflows a double, so both have to be dealt with
    // before a conversion to int, which would be undefined for them.
    for (const Case c : {Case{0.0, 1}, Case{-3.0, 1}, Case{0.5, 5}, Case{0.54, 5}, Case{0.56, 6}, Case{2.5, 10},
                         Case{std::nan(""), 5}, Case{1e308, 10}}) {
        ui->set_mini_map_zoom(*game, c.factor);
        EXPECT_EQ(ui->hud(*game).mini_map().zoom_tenths(), c.tenths) << c.factor;
        // The game stores the same zoom on another scale, ten per tenth: a factor of 0.56 gives 6
        // tenths and 60.0 here. The two must stay in step.
        EXPECT_DOUBLE_EQ(game->mini_map_zoom, c.tenths * 10.0);
    }
    ui->set_mini_map_zoom(*game, 0.5);
    key_down("Left Ctrl");
    // More notches than the range has tenths, so the zoom must stop at 1 on the way down and at 10
    // on the way back up.
    for (int i = 0; i < 25; ++i) {
        wheel(-1);
        frame();
    }
    EXPECT_EQ(ui->hud(*game).mini_map().zoom_tenths(), 1);
    for (int i = 0; i < 25; ++i) {
        wheel(1);
        frame();
    }
    EXPECT_EQ(ui->hud(*game).mini_map().zoom_tenths(), 10);
    // The wheel with ctrl never cycles the hotbar.
    EXPECT_EQ(me->selected_item_grid, 0);
    key_up("Left Ctrl");
}

// The nine slots form a ring: from 0 a step back gives 8, and a step forward from there gives 0
// again.
TEST_F(ActionsTest, WheelCyclesTheHotbarAroundBothEnds) {
    wheel(-1);
    frame();
    EXPECT_EQ(me->selected_item_grid, 8);
    wheel(1);
    frame();
    EXPECT_EQ(me->selected_item_grid, 0);
    wheel(1);
    frame();
    EXPECT_EQ(me->selected_item_grid, 1);
    // Not while the pause screen is open.
    tap("Escape");
    wheel(1);
    frame();
    EXPECT_EQ(me->selected_item_grid, 1);
}

TEST_F(ActionsTest, HotbarKeysSelectAndShowTheItemName) {
    put_in_slot(4, "DIRT", 3);
    tap("5");
    EXPECT_EQ(me->selected_item_grid, 4);
    EXPECT_EQ(ui->hud(*game).item_name_text, "DIRT");
    // The tolerance leaves room for the time that the frames of the tap itself take off the timer.
    EXPECT_NEAR(game->interface_state().item_name_timer, StaticLoad::ITEM_NAME_SHOW_TIME, 0.05);
    // Lets a second run off the timer first; without it the check below would pass even if the
    // second press restarted nothing.
    frames(60);
    // The same slot again restarts the name's two seconds.
    tap("5");
    EXPECT_NEAR(game->interface_state().item_name_timer, StaticLoad::ITEM_NAME_SHOW_TIME, 0.05);
}

TEST_F(ActionsTest, DoublePressRunsOnlyWithEnoughHunger) {
    struct Case {
        std::int64_t hunger;
        std::string gamemode;
        double gap;
        std::string state;
    };
    // In survival 7 is enough to run and 6 is not, while creative ignores hunger. The last row has
    // plenty of hunger but presses 0.4 seconds apart, too slow to count as a double press.
    const std::vector<Case> cases = {
        {20, "survival", 0.1, "run"}, {7, "survival", 0.1, "run"},    {6, "survival", 0.1, "walk"},
        {6, "creative", 0.1, "run"},  {20, "survival", 0.4, "walk"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.hunger);
        me->hunger = c.hunger;
        me->gamemode = c.gamemode;
        // A pause long enough that the previous row's press cannot pair with this row's first tap.
        frames(30);
        tap("D");
        // One frame less than the gap, because the second press is handled in the frame that
        // follows it.
        frames(static_cast<int>(c.gap / kFrame) - 1);
        // Held and not tapped, since the state has to be read while the key is still down.
        key_down("D");
        frame();
        EXPECT_EQ(me->move_state, c.state);
        key_up("D");
        frames(30);
        EXPECT_EQ(me->move_state, "idle");
    }
}

TEST_F(ActionsTest, TheDirectionPressedLastFacesAndReleasingTurnsBack) {
    key_down("A");
    frame();
    key_down("D");
    frame();
    EXPECT_EQ(me->face_state, 1);
    // A has been down all along, so letting go of D hands the direction back to it without a new
    // press, and the player keeps walking.
    key_up("D");
    frame();
    EXPECT_EQ(me->face_state, -1);
    EXPECT_EQ(me->move_state, "walk");
    key_up("A");
    frame();
    EXPECT_EQ(me->move_state, "idle");
}

TEST_F(ActionsTest, DoubleJumpTogglesFlightInCreativeOnly) {
    me->gamemode = "survival";
    tap("Space");
    // The same spacing is used in both modes, so the different outcome comes from the game mode
    // and not from the timing.
    frames(11);
    tap("Space");
    EXPECT_FALSE(me->is_flying);
    frames(60);
    me->gamemode = "creative";
    tap("Space");
    frames(11);
    tap("Space");
    EXPECT_TRUE(me->is_flying);
    // Separates the pairs; otherwise the next tap could count as the second half of the double
    // press just made.
    frames(30);
    tap("Space");
    frames(11);
    tap("Space");
    EXPECT_FALSE(me->is_flying);
}

TEST_F(ActionsTest, LayerSwitchDimsTheLayerNotEdited) {
    // The player starts on the solid layer, so the first tap moves editing to the back one and the
    // second returns.
    tap("L");
    EXPECT_EQ(me->current_set_layer, BlockLayer::back);
    EXPECT_FLOAT_EQ(game->blocks().layer(BlockLayer::solid).modulate().r, 0.393f);
    EXPECT_FLOAT_EQ(game->blocks().layer(BlockLayer::back).modulate().r, 1.0f);
    tap("L");
    EXPECT_EQ(me->current_set_layer, BlockLayer::solid);
    EXPECT_FLOAT_EQ(game->blocks().layer(BlockLayer::back).modulate().r, 0.393f);
}

TEST_F(ActionsTest, HudAndDetailsToggle) {
    tap("F1");
    EXPECT_FALSE(ui->hud(*game).visible);
    EXPECT_FALSE(ui->selection_box(*game).is_shown());
    tap("F1");
    EXPECT_TRUE(ui->hud(*game).visible);
    tap("F3");
    EXPECT_TRUE(ui->hud(*game).details().visible);
    EXPECT_EQ(ui->hud(*game).details().player_name_line.find("Mira") != std::string::npos, true);
}

TEST_F(ActionsTest, TwoScreenshotsInOneSecondKeepBothFiles) {
    const std::string folder = (dir.path() / "shots").string();
    Image picture(4, 4, {10, 20, 30, 255});
    std::tm when{};
    // tm counts years from 1900 and months from zero, so 126 stands for 1900 + 126 and 11 for
    // month 12.
    when.tm_year = 126, when.tm_mon = 11, when.tm_mday = 31, when.tm_hour = 7, when.tm_min = 5, when.tm_sec = 9;
    const auto first = Screenshot::save(picture, folder, when);
    // The same time gives the same base name. The second save has to notice the existing file and
    // put a number before the extension instead of overwriting it.
    const auto second = Screenshot::save(picture, folder, when);
    ASSERT_TRUE(first && second);
    EXPECT_EQ(*first, "2026-12-31 07-05-09.png");
    EXPECT_EQ(*second, "2026-12-31 07-05-09 (2).png");
    EXPECT_TRUE(std::filesystem::exists(folder + "/" + *first));
    EXPECT_TRUE(std::filesystem::exists(folder + "/" + *second));
    // An image without pixels yields no file name, which is how a caller learns that nothing was
    // saved.
    EXPECT_FALSE(Screenshot::save(Image(), folder, when));
}

TEST_F(ActionsTest, AScreenshotWithoutAPictureSaysItFailed) {
    // Headless there is no drawn frame: the line says so, in pink, and
    // never that a file was saved.
    tap("F2");
    const auto& chat = ui->chat_history();
    // Stops here on an empty history, as back() on it would be undefined.
    ASSERT_FALSE(chat.empty());
    EXPECT_EQ(chat.back().color, "pink");
    EXPECT_EQ(chat.back().text, tr("SCREENSHOT_FAILED"));
}

}  // namespace
}  // namespace stratum::test
