// Notices, confirmations and the small widgets of the menus.
#include "menus/Background.h"
#include "menus/BigNotice.h"
#include "menus/DragScroll.h"
#include "menus/MenuFixture.h"
#include "menus/Slogan.h"
#include "platform/widgets/Button.h"
#include "platform/widgets/Label.h"

namespace stratum::test {

TEST_F(MenuFixture, NoticesCloseThemselvesAfterTenSecondsEachOnItsOwnCountdown) {
    Node& root = loop->root();
    static_load().pop_notification(&root, "WARNING", "WARNING_3");
    run_seconds(4);
    static_load().pop_notification(&root, "WARNING", "WARNING_1");
    EXPECT_EQ(open_dialogs<Notice>(root).size(), 2u);
    // The first notice is now 10.1 s old and gone, the second 6.1 s old and still open. A
    // countdown shared by both would have closed either none or both.
    run_seconds(6.1);
    EXPECT_EQ(notice_texts(root), std::vector<std::string>{"WARNING_1"});
    // The second notice reaches 10.2 s.
    run_seconds(4.1);
    EXPECT_TRUE(open_dialogs<Notice>(root).empty());

    // A big notice has no countdown.
    static_load().pop_big_notification(&root, "HELP", "HELP_TEXT", "CLOSE");
    // Three times the lifetime of an ordinary notice.
    run_seconds(30);
    ASSERT_EQ(open_dialogs<Notice>(root).size(), 1u);
    const int clicks = click.clicks;
    open_dialogs<Notice>(root)[0]->close_button()->pressed.emit();
    EXPECT_EQ(click.clicks, clicks + 1);
    run(1);
    EXPECT_TRUE(open_dialogs<Notice>(root).empty());
}

TEST_F(MenuFixture, ACountdownEndsWithItsNoticeWhetherClosedEarlyOrFreedWithItsScreen) {
    Node& root = loop->root();
    auto* notice = root.add_child(std::make_unique<Notice>(ctx));
    int closings = 0;
    notice->closed.connect([&] { ++closings; });
    // The notice was built by hand, not through pop_notification, so the test starts the countdown
    // itself.
    notice->destroy_count_down();
    run_seconds(2);
    notice->close();
    // Passes the ten-second mark, at 14 s in all, so the countdown gets its chance to close the
    // notice a second time; that would raise closings to 2.
    run_seconds(12);
    EXPECT_EQ(closings, 1);  // the countdown found it closed

    // The screen goes first: the countdown never resumes on freed memory.
    auto* screen = root.add_child(std::make_unique<Node>("Screen"));
    static_load().pop_notification(screen, "WARNING", "WARNING_3");
    run_seconds(3);
    // Frees the notice along with its parent, with about seven seconds of its countdown left. The
    // next twelve seconds run past the moment it would have fired.
    screen->queue_free();
    run_seconds(12);
    EXPECT_TRUE(open_dialogs<Notice>(root).empty());
}

TEST_F(MenuFixture, AConfirmationRunsItsActionOnceAndOnlyCancelAndItsScreenFreeTheGuard) {
    Node& root = loop->root();
    RunState& run_state = static_load().run();
    int runs = 0;
    auto* yes = root.add_child(std::make_unique<SecondaryConfirmation>(ctx));
    yes->set_guarded(true);
    // Set by hand, since the dialog is built directly here.
    run_state.is_secondary_confirmation_poped = true;
    yes->connect_secondary_confirmation_button_1([&] { ++runs; });
    yes->confirm_button()->pressed.emit();
    // A second confirmation in the same frame, as from a double press, must not run the action
    // again.
    yes->confirm();
    run(1);
    EXPECT_EQ(runs, 1);
    // Confirming leaves the flag to the action.
    EXPECT_TRUE(run_state.is_secondary_confirmation_poped);

    // The flag is still true from the first dialog, so the check after cancelling shows that it
    // was really cleared.
    auto* no = root.add_child(std::make_unique<SecondaryConfirmation>(ctx));
    no->set_guarded(true);
    no->connect_secondary_confirmation_button_1([&] { ++runs; });
    no->cancel_button()->pressed.emit();
    run(1);
    EXPECT_EQ(runs, 1);
    EXPECT_FALSE(run_state.is_secondary_confirmation_poped);

    // One opened without the guard leaves the flag alone.
    run_state.is_secondary_confirmation_poped = true;
    static_load().pop_secondary_confirmation(&root, "text", [] {});
    auto open = open_dialogs<SecondaryConfirmation>(root);
    ASSERT_EQ(open.size(), 1u);
    // Closes without confirming. For a guarded dialog, cancelling cleared the flag; here it has to
    // stay true.
    open[0]->close();
    EXPECT_TRUE(run_state.is_secondary_confirmation_poped);
}

TEST_F(MenuFixture, TheSloganShowsOneOfFourKeysAndPulsesEveryTwoSeconds) {
    auto* slogan = loop->root().add_child(std::make_unique<Slogan>());
    const std::string key = slogan->text;
    EXPECT_TRUE(key == "SLOGAN_1" || key == "SLOGAN_2" || key == "SLOGAN_3" || key == "SLOGAN_4") << key;
    // One pulse swings the size by 5 around 40 and takes two seconds: highest after a quarter,
    // lowest after three quarters, back at the middle at the end. The second pulse checks that it
    // repeats.
    const struct {
        double at;
        int size;
    } points[] = {{0.5, 45}, {1.5, 35}, {2.0, 40}, {2.5, 45}, {3.5, 35}, {4.0, 40}};
    double now = 0;
    const double step = 1.0 / 200.0;
    for (const auto& p : points) {
        // The points are absolute times, so just the difference is run: from 0.5 to 1.5 that is
        // 200 frames. The added 0.5 guards against losing a frame to truncation.
        loop->run_frames(static_cast<int>((p.at - now) / step + 0.5), step);
        now = p.at;
        EXPECT_NEAR(slogan->font_size, p.size, 1) << "at " << p.at;
    }
}

TEST_F(MenuFixture, TheBackgroundKeepsMovingAfterDays) {
    auto* back = loop->root().add_child(std::make_unique<Background>());
    // That is 129,600,000. At this size neighbouring float values lie 8 apart, so a frame's step
    // of about 0.83 would vanish; a double still resolves about 1.5e-8.
    back->base_offset_x = 50.0 * 86400 * 30;  // thirty days of drifting
    const double before = back->base_offset_x;
    run(60);
    // Sixty frames are one second of drifting at 50 a second. The tolerance leaves room for the
    // rounding of sixty additions at this size.
    EXPECT_NEAR(back->base_offset_x - before, 50.0, 1e-6);
    EXPECT_EQ(back->base_offset_y, 0.0);
}

TEST_F(MenuFixture, DraggingTheListDownScrollsItUpByTheSameAmountButNotOnAPhone) {
    auto* list = loop->root().add_child(std::make_unique<DragScroll>());
    list->size = {200, 100};
    auto* content = list->add_child(std::make_unique<Widget>("Content"));
    // Ten times the height of the view, so there is room to scroll both ways from 200.
    content->size = {200, 1000};
    list->set_scroll_y(200);
    auto event = [](InputEventType type, double y) {
        WidgetEvent e;
        e.event.type = type;
        e.event.button = 1;
        e.position = {10, y};
        return e;
    };
    list->_on_scrollcontainer_gui_input(event(InputEventType::mouse_button_down, 50));
    // The pointer moves down by 30, so the offset falls from 200 to 170.
    list->_on_scrollcontainer_gui_input(event(InputEventType::mouse_motion, 80));
    EXPECT_DOUBLE_EQ(list->get_scroll().y, 170);
    list->_on_scrollcontainer_gui_input(event(InputEventType::mouse_button_up, 80));
    // If the drag were still followed, moving up by 70 would give 240.
    list->_on_scrollcontainer_gui_input(event(InputEventType::mouse_motion, 10));
    EXPECT_DOUBLE_EQ(list->get_scroll().y, 170);  // released: no more following

    static_load().run().is_on_mobile_platform = true;
    list->_on_scrollcontainer_gui_input(event(InputEventType::mouse_button_down, 50));
    // The same drag as before would give 140 if it were not ignored here.
    list->_on_scrollcontainer_gui_input(event(InputEventType::mouse_motion, 80));
    EXPECT_DOUBLE_EQ(list->get_scroll().y, 170);
    static_load().run().is_on_mobile_platform = false;
}

}  // namespace stratum::test
