// The world list: listing, name and seed rules, create, edit, delete, enter.
#include "menus/MenuFixture.h"
#include "menus/Selection.h"
#include "platform/widgets/LineEdit.h"
#include "platform/widgets/OptionButton.h"
#include "platform/widgets/Panel.h"

namespace stratum::test {

using NameCheck = WorldCatalog::NameCheck;

// Byte order puts capitals before small letters, so "Gamma" comes before "beta"; an alphabetical
// order that ignored case would swap them.
TEST_F(MenuFixture, ListsWorldsInByteOrderWithoutDotFoldersOrUndecryptableOnes) {
    for (const char* name : {"beta", "Gamma", "Alpha", "Broken"}) make_world(name);
    // A folder that begins with a dot, even with a good world in it, is hidden.
    std::filesystem::rename(world_dir("Broken"), world_dir(".hidden"));
    // The name is free again after the rename, so both a hidden good world and a visible
    // unreadable one exist at the same time, and each must be left out for its own reason.
    make_world("Broken");
    ASSERT_TRUE(write_file_atomic(world_dir("Broken") + "/level.dat", "not what the pass phrase opens"));
    std::vector<std::string> names;
    for (const auto& e : WorldCatalog::list_worlds()) names.push_back(e.name);
    EXPECT_EQ(names, (std::vector<std::string>{"Alpha", "Gamma", "beta"}));

    // The screen shows the same entries with their texts, labels and icons.
    auto* list = enter<WorldListMenu>(MenuScene::world_list);
    ASSERT_EQ(list->entries().size(), 3u);
    EXPECT_EQ(list->entries()[0]->text, "   Alpha");
    EXPECT_EQ(list->entries()[0]->version_label->text, tr("VERSION") + " : " + game_version());
    // Passing no value removes the key. The entry already on the screen keeps its old label until
    // the list is rebuilt, hence the update before the check. Index 2 is "beta" by the byte order
    // above.
    set_world_key("beta", "last_modified", std::nullopt);
    list->update_world_list();
    EXPECT_EQ(list->entries()[2]->last_modified_label->text, tr("LAST_MODIFIED") + " : " + tr("UNKNOWN"));
    // A PNG file starts with the byte 0x89 followed by the letters "PNG", so the check skips the
    // first byte.
    EXPECT_EQ(WorldCatalog::list_worlds()[0].icon_png.substr(1, 3), "PNG");
}

TEST_F(MenuFixture, AnEntrySelectsItsNameFromTheFourthCharacterOn) {
    // The name itself starts with two blanks. The entry puts three more in front, so its text has
    // five, and exactly three must be taken off again. Trimming all leading blanks would select a
    // world that does not exist.
    Selection entry(ctx, "  two blanks", 400);
    entry.init("single_menu");
    EXPECT_EQ(entry.text, "     two blanks");
    entry.pressed.emit();
    EXPECT_EQ(static_load().run().select_world, std::optional<std::string>("  two blanks"));
}

TEST_F(MenuFixture, NameChecksRefuseWhatCannotBeOneFolderName) {
    make_world("taken");
    // One byte over the 255 that common file systems allow for a single folder name.
    const std::string too_long(256, 'a');
    const struct {
        std::string name;
        NameCheck expected;
    } cases[] = {
        {"", NameCheck::empty},          {".hidden", NameCheck::not_folder_name},
        {"..", NameCheck::not_folder_name}, {"...", NameCheck::not_folder_name},
        {"a/b", NameCheck::not_folder_name}, {"a\\b", NameCheck::not_folder_name},
        {"tab\there", NameCheck::not_folder_name}, {too_long, NameCheck::not_folder_name},
        {"taken", NameCheck::exists},    {"New Land", NameCheck::ok},
        {"dots.in.the.middle", NameCheck::ok},
    };
    for (const auto& c : cases) EXPECT_EQ(WorldCatalog::check_new_name(c.name), c.expected) << c.name;
    // A world may keep its own name although a folder of that name exists; without this exception
    // no edit could be saved without a rename. The name of a second existing world is still
    // refused.
    EXPECT_EQ(WorldCatalog::check_rename("taken", "taken"), NameCheck::ok);
    make_world("other");
    EXPECT_EQ(WorldCatalog::check_rename("other", "taken"), NameCheck::exists);
    EXPECT_EQ(WorldCatalog::warning_of(NameCheck::empty), "WARNING_3");
    EXPECT_EQ(WorldCatalog::warning_of(NameCheck::exists), "WARNING_1");
}

TEST_F(MenuFixture, SeedsOfAnyLengthAreKeptAsTextAndOthersDrawnAtRandom) {
    // Forty digits do not fit a 64-bit integer, so this seed survives only if it is handled as
    // text all the way from the field to level.dat.
    const std::string forty(40, '9');
    const struct {
        std::string field;
        bool kept;
    } cases[] = {{"42", true}, {"-7", true}, {forty, true}, {"12a", false}, {"1.5", false}, {"", false}};
    for (const auto& c : cases) {
        const std::string seed = WorldStore::seed_from_text(c.field);
        if (c.kept) {
            EXPECT_EQ(seed, c.field);
        } else {
            // Must be an ASSERT, because std::stoll throws on a text that is not a number. The
            // range checked after it is 0 to 4294967295, the largest unsigned 32-bit value.
            ASSERT_TRUE(WorldStore::is_whole_number_text(seed)) << c.field;
            const long long v = std::stoll(seed);
            EXPECT_GE(v, 0);
            EXPECT_LE(v, 4294967295LL);
        }
    }
    // A world with the 40-digit seed is made and its terrain generated.
    WorldCatalog::Choices choices;
    choices.seed_text = forty;
    // Creating the world generates terrain too, so this also shows that the generator accepts a
    // seed larger than any built-in integer.
    ASSERT_EQ(WorldCatalog::create_world("huge seed", choices), WorldStore::CreateResult::created);
    EXPECT_EQ(world_key("huge seed", "seed"), forty);
}

TEST_F(MenuFixture, CreateMakesExactlyFourChunkFilesAndALevelDatOfTheChoices) {
    auto* list = enter<WorldListMenu>(MenuScene::world_list);
    list->_on_single_menu_button_4_pressed();
    ASSERT_TRUE(list->create_panel()->visible);
    EXPECT_EQ(list->create_name_field()->get_text(), tr("DEFAULT_WORLD_NAME"));
    list->create_name_field()->set_text("Made");
    list->seed_field()->set_text("-7");
    // The choices are set by position, and the keys read below show their meaning: type 1 is flat,
    // game mode 1 is creative, and for the switches 0 is on and 1 is off.
    list->world_type_choice()->select(1);
    list->gamemode_choice()->select(1);
    list->create_cheat_choice()->select(0);
    list->create_achievement_choice()->select(1);
    list->_on_create_world_button_1_pressed();
    EXPECT_FALSE(list->create_panel()->visible);

    std::vector<std::string> files = list_dir(world_dir("Made") + "/regions");
    // The two numbers in each name run over -1 and 0, which gives the four files that meet at the
    // origin. The exact comparison also fails if any further file was written.
    EXPECT_EQ(files, (std::vector<std::string>{"r.-1.-1.kst", "r.-1.0.kst", "r.0.-1.kst", "r.0.0.kst"}));
    EXPECT_TRUE(file_exists(world_dir("Made") + "/icon.png"));
    EXPECT_TRUE(dir_exists(world_dir("Made") + "/players"));
    EXPECT_EQ(world_key("Made", "seed"), "-7");
    EXPECT_EQ(world_key("Made", "world_type"), "flat");
    EXPECT_EQ(world_key("Made", "gamemode"), "creative");
    EXPECT_EQ(world_key("Made", "allow_cheat"), "on");
    EXPECT_EQ(world_key("Made", "achievement"), "off");
    EXPECT_EQ(world_key("Made", "version"), game_version());
    // The list was not updated by the test, so the new entry shows that a successful creation
    // refreshes the screen itself.
    ASSERT_EQ(list->entries().size(), 1u);
    EXPECT_EQ(WorldCatalog::enter_decision("Made"), WorldCatalog::EnterDecision::enter);

    // A taken name and a bad one are refused with the panel left open.
    list->_on_single_menu_button_4_pressed();
    list->create_name_field()->set_text("Made");
    list->_on_create_world_button_1_pressed();
    // Joined to the worlds folder without a check, this name would lead out of it. The refusal
    // adds its notice after the one for the taken name, and no folder may appear one level up.
    list->create_name_field()->set_text("../escape");
    list->_on_create_world_button_1_pressed();
    EXPECT_TRUE(list->create_panel()->visible);
    EXPECT_EQ(notice_texts(*list), (std::vector<std::string>{"WARNING_1", "WARNING_11"}));
    EXPECT_FALSE(dir_exists(data_dir() + "/escape"));
}

TEST_F(MenuFixture, AFailedWriteKeepsTheCreatePanelOpenWithANoticeAndLeavesNoHalfWorld) {
    auto* list = enter<WorldListMenu>(MenuScene::world_list);
    // Every atomic write stops before its rename, as a full disk would.
    detail::before_rename_hook.store([](const std::string&, const std::string&) { return false; });
    list->_on_single_menu_button_4_pressed();
    list->create_name_field()->set_text("Cannot");
    list->_on_create_world_button_1_pressed();
    // The hook is global and would stop every later atomic write, including that of the world made
    // below, so it is cleared as soon as the press has been handled.
    detail::before_rename_hook.store(nullptr);
    EXPECT_TRUE(list->create_panel()->visible);
    EXPECT_EQ(notice_texts(*list), std::vector<std::string>{"WORLD_CREATION_FAILED"});
    // The folder is gone as well, so a failed creation does not block its name for a second
    // attempt.
    EXPECT_FALSE(dir_exists(world_dir("Cannot")));
    EXPECT_TRUE(list->entries().empty());

    // An edit whose level.dat cannot be written keeps its panel open too.
    make_world("Kept");
    static_load().run().select_world = "Kept";
    list->_on_single_menu_button_2_pressed();
    // Position 0 means on, while the world was made with cheats off. Reading "off" after the
    // failed edit shows that the old level.dat was kept whole.
    list->edit_cheat_choice()->select(0);
    detail::before_rename_hook.store([](const std::string&, const std::string&) { return false; });
    list->_on_edit_world_button_1_pressed();
    detail::before_rename_hook.store(nullptr);
    EXPECT_TRUE(list->edit_panel()->visible);
    EXPECT_EQ(notice_texts(*list).back(), "WORLD_EDIT_FAILED");
    EXPECT_EQ(world_key("Kept", "allow_cheat"), "off");
}

TEST_F(MenuFixture, EditKeepsEverythingButTheSwitchesAndRenamesOnlyToAFreeName) {
    make_world("Home");
    make_world("Other");
    // Values that a new world would not be expected to have, so an edit that rebuilt level.dat
    // from defaults could not pass unseen. The old date serves the opposite purpose: any fresh
    // stamp differs from it.
    set_world_key("Home", "world_time", "7000");
    set_world_key("Home", "last_modified", "2000/01/01  00:00:00");
    const std::string seed = world_key("Home", "seed");
    auto* list = enter<WorldListMenu>(MenuScene::world_list);
    static_load().run().select_world = "Home";
    list->_on_single_menu_button_2_pressed();
    ASSERT_TRUE(list->edit_panel()->visible);
    EXPECT_EQ(list->edit_name_field()->get_text(), "Home");
    EXPECT_EQ(list->edit_cheat_choice()->get_selected(), 1);  // made with cheats off

    list->edit_cheat_choice()->select(0);
    list->edit_achievement_choice()->select(1);
    list->_on_edit_world_button_1_pressed();
    EXPECT_FALSE(list->edit_panel()->visible);
    EXPECT_EQ(world_key("Home", "allow_cheat"), "on");
    EXPECT_EQ(world_key("Home", "achievement"), "off");
    EXPECT_EQ(world_key("Home", "seed"), seed);
    EXPECT_EQ(world_key("Home", "world_type"), "flat");
    EXPECT_EQ(world_key("Home", "world_time"), "7000");
    EXPECT_NE(world_key("Home", "last_modified"), "2000/01/01  00:00:00");
    // A successful edit clears the selection, which is why the next step has to select the world
    // again before it can open the panel.
    EXPECT_FALSE(static_load().run().select_world);

    // To another world's name: refused, nothing moves.
    static_load().run().select_world = "Home";
    list->_on_single_menu_button_2_pressed();
    list->edit_name_field()->set_text("Other");
    list->_on_edit_world_button_1_pressed();
    EXPECT_TRUE(list->edit_panel()->visible);
    EXPECT_EQ(notice_texts(*list), std::vector<std::string>{"WARNING_1"});
    EXPECT_TRUE(dir_exists(world_dir("Home")));

    // To a free name: the folder moves with its files.
    list->edit_name_field()->set_text("Away");
    list->_on_edit_world_button_1_pressed();
    EXPECT_FALSE(dir_exists(world_dir("Home")));
    EXPECT_EQ(world_key("Away", "seed"), seed);
    std::vector<std::string> names;
    // Read from the entries on the screen without an update by the test, so the rename must have
    // refreshed the list and put "Away" in its sorted place.
    for (Selection* e : list->entries()) names.push_back(e->entry_name());
    EXPECT_EQ(names, (std::vector<std::string>{"Away", "Other"}));
}

TEST_F(MenuFixture, DeleteTwiceOpensOneGuardedDialogAndConfirmingMovesTheWorldToTheTrash) {
    make_world("Doomed");
    auto* list = enter<WorldListMenu>(MenuScene::world_list);
    static_load().run().select_world = "Doomed";
    list->_on_single_menu_button_5_pressed();
    // The second press comes while the first dialog is still open. The flag in the running state
    // makes it do nothing, so two dialogs can never ask about the same world.
    list->_on_single_menu_button_5_pressed();
    auto dialogs = open_dialogs<SecondaryConfirmation>(*list);
    ASSERT_EQ(dialogs.size(), 1u);
    EXPECT_EQ(dialogs[0]->body_label()->text, "Doomed" + tr("SECONDARY_CONFIRMATION_1"));
    EXPECT_TRUE(static_load().run().is_secondary_confirmation_poped);

    // Cancel frees the guard: a new press opens one again.
    dialogs[0]->close();
    EXPECT_FALSE(static_load().run().is_secondary_confirmation_poped);
    // Gives the closed dialog a frame to go away, so the count after the next press includes only
    // the new one. The list of dialogs is fetched again for the same reason, as the old pointer
    // must not be used any more.
    run(1);
    list->_on_single_menu_button_5_pressed();
    dialogs = open_dialogs<SecondaryConfirmation>(*list);
    ASSERT_EQ(dialogs.size(), 1u);
    dialogs[0]->confirm();
    run(1);
    EXPECT_FALSE(dir_exists(world_dir("Doomed")));
    // The world is moved and not erased, so it can be recovered. The trash lies inside the test's
    // own directory, under the files folder of the desktop trash layout.
    EXPECT_TRUE(dir_exists((dir.path() / "xdg/Trash/files/Doomed").string()));
    EXPECT_TRUE(list->entries().empty());
    EXPECT_FALSE(static_load().run().select_world);
    EXPECT_FALSE(static_load().run().is_secondary_confirmation_poped);

    // A world that went meanwhile: the confirmation only frees the guard.
    static_load().run().is_secondary_confirmation_poped = true;
    list->delete_world("Doomed");
    EXPECT_FALSE(static_load().run().is_secondary_confirmation_poped);
}

TEST_F(MenuFixture, LeavingTheListWithAnOpenConfirmationFreesTheGuard) {
    make_world("Kept");
    auto* list = enter<WorldListMenu>(MenuScene::world_list);
    static_load().run().select_world = "Kept";
    list->_on_single_menu_button_5_pressed();
    ASSERT_TRUE(static_load().run().is_secondary_confirmation_poped);
    // The flag lives in the running state, which outlasts the screen. If leaving did not clear it,
    // the delete button would stay without effect the next time the list is opened.
    list->back_request();
    run(1);
    EXPECT_FALSE(static_load().run().is_secondary_confirmation_poped);
    EXPECT_NE(loop->scenes().current_as<MainMenu>(), nullptr);
    EXPECT_TRUE(dir_exists(world_dir("Kept")));
}

TEST_F(MenuFixture, EnterConvertsAnOlderWorldAfterOneQuestionRefusesANewerOneAndOpensAnEqualOne) {
    make_world("Old");
    make_world("New");
    make_world("Same");
    set_world_key("Old", "version", std::nullopt);  // absent: counts as 0.1.0
    set_world_key("New", "version", "9.0.0");
    // Only the first three parts count.
    set_world_key("Same", "version", game_version() + ".7");
    EXPECT_EQ(WorldCatalog::enter_decision("Old"), WorldCatalog::EnterDecision::convert);
    EXPECT_EQ(WorldCatalog::enter_decision("New"), WorldCatalog::EnterDecision::refuse_newer);
    EXPECT_EQ(WorldCatalog::enter_decision("Same"), WorldCatalog::EnterDecision::enter);
    // A name without a world leads to no action at all, which is kept apart from the three answers
    // for existing worlds.
    EXPECT_EQ(WorldCatalog::enter_decision("missing"), WorldCatalog::EnterDecision::nothing);

    auto* list = enter<WorldListMenu>(MenuScene::world_list);
    RunState& run_state = static_load().run();
    run_state.select_world = "Old";
    list->_on_single_menu_button_1_pressed();
    // Pressing twice must open one question only, by the same guard that the delete dialog uses.
    list->_on_single_menu_button_1_pressed();
    auto dialogs = open_dialogs<SecondaryConfirmation>(*list);
    ASSERT_EQ(dialogs.size(), 1u);
    dialogs[0]->confirm();
    run(1);
    // The conversion writes the current version into the world, so the question is not asked
    // again. It also clears the selection and stays on the list, so the player has to select the
    // world once more to enter it.
    EXPECT_EQ(world_key("Old", "version"), game_version());
    EXPECT_FALSE(run_state.select_world);
    EXPECT_FALSE(run_state.is_secondary_confirmation_poped);
    EXPECT_EQ(loop->scenes().current(), list);  // not entered

    run_state.select_world = "New";
    list->_on_single_menu_button_1_pressed();
    EXPECT_EQ(notice_texts(*list), std::vector<std::string>{"WARNING_8"});
    // No scene is waiting to come in either, so the refusal did not merely delay the change.
    EXPECT_EQ(loop->scenes().incoming(), nullptr);

    run_state.select_world = "Same";
    // Noted first because the music may have been stopped before. Entering must add exactly one
    // stop, and the selection must be kept, as the loading screen takes the world's name from it.
    const int stops = music.stops;
    list->_on_single_menu_button_1_pressed();
    EXPECT_EQ(music.stops, stops + 1);
    EXPECT_NE(dynamic_cast<WorldLoadingScreen*>(loop->scenes().current()), nullptr);
    EXPECT_EQ(run_state.select_world, std::optional<std::string>("Same"));
}

}  // namespace stratum::test
