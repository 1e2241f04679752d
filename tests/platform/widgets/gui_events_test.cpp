// How a GuiRoot routes pointer events: hit order, taking and passing on,
// the pointer's owner between press and release, hover, double clicks.
#include <gtest/gtest.h>

#include "GuiFixture.h"
#include "platform/input/Input.h"
#include "platform/widgets/Button.h"
#include "platform/widgets/GridContainer.h"

namespace stratum {
namespace {

using test::GuiTest;
using test::move_to;
using test::press_at;
using test::Recorder;
using test::release_at;
using Log = std::vector<std::string>;

// Three recorders side by side, 40 wide with no gap, so x = 110 falls on the first and x = 150 on
// the second.
class GridOfCells : public GuiTest {
protected:
    void SetUp() override {
        auto grid = std::make_unique<GridContainer>("Grid", 3);
        grid->position = {100, 100};
        grid->cell_size = {40, 40};
        for (int i = 0; i < 3; ++i) {
            // The raw pointers stay good when the grid is moved into the tree below: that moves
            // the ownership, not the objects.
            cells.push_back(grid->add_child(std::make_unique<Recorder>("Cell" + std::to_string(i), Vector2{}, Vector2{40, 40})));
        }
        add(std::move(grid));
        gui->refresh();  // lays the cells out at x = 100, 140, 180
    }
    std::vector<Recorder*> cells;
};

TEST_F(GridOfCells, PressOnOneCellAndReleaseOnAnotherGoesWhollyToThePressedCell) {
    send(move_to(110, 110));
    send(press_at(110, 110));
    send(move_to(150, 110));
    send(release_at(150, 110));

    // The pressed cell keeps the pointer: it sees the motion and the release,
    // the release lying outside it, while hover moves on to the other cell.
    EXPECT_EQ(cells[0]->log, (Log{"enter", "motion", "press", "exit", "motion", "release"}));
    EXPECT_EQ(cells[1]->log, (Log{"enter"}));
    EXPECT_TRUE(cells[2]->log.empty());
    ASSERT_FALSE(cells[0]->events.empty());
    const WidgetEvent& release = cells[0]->events.back();
    // In the pressed cell's own space the release lies at 150 - 100 = 50, past its width of 40.
    // Positions are not clamped for the owner, so it must test has_point() itself if the place
    // matters.
    EXPECT_DOUBLE_EQ(release.position.x, 50);
    EXPECT_FALSE(cells[0]->has_point(release.position));
    EXPECT_TRUE(cells[1]->is_hovered());
    EXPECT_FALSE(cells[0]->is_hovered());
    EXPECT_EQ(gui->get_pointer_owner(), nullptr);  // the release ended the ownership
}

TEST_F(GridOfCells, OwnershipEndsWithTheButtonThatStartedIt) {
    send(press_at(110, 110, MOUSE_BUTTON_LEFT));
    // This press lies over the second cell but goes to the first, which owns the pointer. Hover
    // still follows the pointer, hence the "exit" in the log ahead of this press.
    send(press_at(150, 110, MOUSE_BUTTON_RIGHT));   // a second button while the first is held
    send(release_at(150, 110, MOUSE_BUTTON_RIGHT));
    // Releasing the right button ends nothing, because the left one started the ownership.
    EXPECT_EQ(gui->get_pointer_owner(), cells[0]);
    send(release_at(150, 110, MOUSE_BUTTON_LEFT));
    EXPECT_EQ(gui->get_pointer_owner(), nullptr);
    EXPECT_EQ(cells[0]->log, (Log{"enter", "press", "exit", "press", "release", "release"}));
    // The same place as before, now with no owner, so the press goes to the cell that lies under
    // it.
    send(press_at(150, 110));
    EXPECT_EQ(cells[1]->log.back(), "press");
}

TEST_F(GuiTest, ButtonsClickOnlyWhenReleasedOverThemselves) {
    auto grid = std::make_unique<GridContainer>("Grid", 2);
    Button* a = grid->add_child(std::make_unique<Button>("A"));
    Button* b = grid->add_child(std::make_unique<Button>("B"));
    // The grid has two columns, so after refresh() x = 10 and 20 fall on A while x = 60 does not.
    a->size = b->size = {50, 30};
    add(std::move(grid));
    gui->refresh();
    int a_clicks = 0, b_clicks = 0;
    a->pressed.connect([&] { ++a_clicks; });
    b->pressed.connect([&] { ++b_clicks; });

    send(press_at(10, 10));
    EXPECT_TRUE(a->is_pressing());
    send(move_to(60, 10));
    send(release_at(60, 10));
    // Neither counts a click: A was pressed but not released over, and B was released over but not
    // pressed.
    EXPECT_EQ(a_clicks, 0);
    EXPECT_EQ(b_clicks, 0);
    EXPECT_FALSE(a->is_pressing());

    // Leaving and coming back before letting go still clicks.
    send(press_at(10, 10));
    send(move_to(60, 10));
    send(move_to(20, 10));
    send(release_at(20, 10));
    EXPECT_EQ(a_clicks, 1);
    EXPECT_EQ(b_clicks, 0);
}

TEST_F(GuiTest, HigherZIndexIsOnTopWhateverTheChildOrder) {
    // Added first, so by child order alone the other recorder would lie on top of it. The z_index
    // has to overrule that.
    auto* upper = add(std::make_unique<Recorder>("Upper", Vector2{0, 0}, Vector2{100, 100}));
    auto* lower = add(std::make_unique<Recorder>("Lower", Vector2{0, 0}, Vector2{100, 100}));
    upper->z_index = 1;
    EXPECT_EQ(gui->widget_at({50, 50}), upper);
    send(press_at(50, 50));
    EXPECT_EQ(upper->log, (Log{"enter", "press"}));
    EXPECT_TRUE(lower->log.empty());
}

TEST_F(GuiTest, AnUntakenEventGoesUpToTheParentsUntilOneTakesIt) {
    auto* outer = add(std::make_unique<Recorder>("Outer", Vector2{0, 0}, Vector2{200, 200}));
    // The false argument makes this one and the inner one log the event without taking it, so it
    // climbs to Outer, which does.
    auto* middle = outer->add_child(std::make_unique<Recorder>("Middle", Vector2{10, 10}, Vector2{100, 100}, false));
    auto* inner = middle->add_child(std::make_unique<Recorder>("Inner", Vector2{10, 10}, Vector2{20, 20}, false));
    EXPECT_TRUE(send(press_at(25, 25)));
    EXPECT_EQ(inner->log, (Log{"enter", "press"}));  // hover is the topmost widget's only
    EXPECT_EQ(middle->log, (Log{"press"}));
    EXPECT_EQ(outer->log, (Log{"press"}));
    // Each sees the point in its own space.
    EXPECT_DOUBLE_EQ(inner->events[0].position.x, 5);
    // Offsets add up along the parents: Middle starts at 10, so 25 becomes 15, and Inner starts at
    // 10 + 10 = 20, so 25 becomes 5.
    EXPECT_DOUBLE_EQ(middle->events[0].position.x, 15);
    EXPECT_DOUBLE_EQ(outer->events[0].position.x, 25);
    // The owner is the widget that took the press, not the topmost one under the pointer.
    EXPECT_EQ(gui->get_pointer_owner(), outer);
}

TEST_F(GuiTest, MouseFilterDecidesWhetherAnUntakenEventFallsThroughToWhatLiesBeneath) {
    struct Case {
        Widget::MouseFilter filter;
        // The second column holds while a willing widget lies below, the third once that widget is
        // hidden. The cover accepts nothing in any row, so the outcome rests on the filter alone.
        bool beneath_gets_it;
        bool kept_without_beneath;
    };
    const Case cases[] = {
        {Widget::MouseFilter::stop, false, true},
        {Widget::MouseFilter::pass, true, false},
        {Widget::MouseFilter::ignore, true, false},
    };
    for (const Case& c : cases) {
        for (Node* n : gui->get_children()) gui->remove_child(n);
        auto* beneath = add(std::make_unique<Recorder>("Beneath", Vector2{0, 0}, Vector2{100, 100}));
        // Added last, so it lies on top of the other one, which covers the same area.
        auto* cover = add(std::make_unique<Recorder>("Cover", Vector2{0, 0}, Vector2{100, 100}, false));
        cover->mouse_filter = c.filter;
        send(press_at(50, 50));
        send(release_at(50, 50));
        EXPECT_EQ(!beneath->log.empty(), c.beneath_gets_it) << static_cast<int>(c.filter);
        // This is what tells pass from ignore: both let the event through, but under pass the
        // cover is told of it first.
        EXPECT_EQ(cover->log.empty(), c.filter == Widget::MouseFilter::ignore) << static_cast<int>(c.filter);

        // Nothing else can take the event now, so the result of send() shows whether the cover
        // keeps it by its filter.
        beneath->visible = false;
        EXPECT_EQ(send(press_at(50, 50)), c.kept_without_beneath) << static_cast<int>(c.filter);
        // Finishes the press, so that no pointer ownership is left for the next case.
        send(release_at(50, 50));
    }
}

TEST_F(GuiTest, EventsNobodyKeepsAreHandedBackForTheGame) {
    add(std::make_unique<Recorder>("Box", Vector2{0, 0}, Vector2{50, 50}));
    // handle_events() returns what the interface did not keep, in the order it came. The release
    // at (300, 300) lies outside the box, yet it is kept because the box took the press before it.
    const std::vector<InputEvent> left =
        gui->handle_events({press_at(10, 10), release_at(300, 300), press_at(300, 300), test::key_down('e')});
    // The release belongs to the press the box took; the press on nothing and the key stay the game's.
    ASSERT_EQ(left.size(), 2u);
    EXPECT_EQ(left[0].type, InputEventType::mouse_button_down);
    EXPECT_EQ(left[1].type, InputEventType::key_down);
}

TEST_F(GuiTest, HoverFollowsThePointerAndIsCheckedAgainEachFrame) {
    Log log;
    auto* a = add(std::make_unique<Recorder>("A", Vector2{0, 0}, Vector2{50, 50}));
    auto* b = add(std::make_unique<Recorder>("B", Vector2{50, 0}, Vector2{50, 50}));
    a->mouse_entered.connect([&] { log.push_back("A+"); });
    a->mouse_exited.connect([&] { log.push_back("A-"); });
    b->mouse_entered.connect([&] { log.push_back("B+"); });
    b->mouse_exited.connect([&] { log.push_back("B-"); });

    send(move_to(10, 10));
    send(move_to(20, 10));  // staying inside enters nothing new
    send(move_to(60, 10));
    // The move from 10 to 20 adds nothing, and A is left before B is entered.
    EXPECT_EQ(log, (Log{"A+", "A-", "B+"}));

    // A widget appearing under the still pointer is entered on the next frame,
    // one that is hidden there is left.
    auto* popup = add(std::make_unique<Recorder>("Popup", Vector2{40, 0}, Vector2{40, 40}));
    // The pointer still rests at x = 60. The popup spans 40 to 80 and was added last, so it is now
    // the topmost widget there, and no event is needed to find that out.
    loop.run_frame(1.0 / 60);
    EXPECT_EQ(gui->get_hovered(), popup);
    EXPECT_EQ(log.back(), "B-");
    popup->visible = false;
    loop.run_frame(1.0 / 60);
    // With the popup hidden, the same point belongs to B again.
    EXPECT_EQ(gui->get_hovered(), b);
    EXPECT_EQ(popup->log, (Log{"enter", "exit"}));

    // A disabled widget is hovered too (so it can show a hovered look) but told nothing.
    b->disabled = true;
    send(move_to(70, 10));
    send(press_at(70, 10));
    EXPECT_TRUE(b->is_hovered());
    // The last word dates from the popup going away. Neither the move nor the press has added
    // anything since.
    EXPECT_EQ(b->log.back(), "enter");
}

TEST_F(GuiTest, APressOwnerThatIsHiddenLosesThePointerAndItsReleaseIsStillKept) {
    auto* button = add(std::make_unique<Button>("Button"));
    button->size = {60, 30};
    int clicks = 0;
    button->pressed.connect([&] { ++clicks; });
    send(press_at(10, 10));
    button->visible = false;
    // Hiding has to be noticed in this frame. The button is visible again when the release comes,
    // so the missing click must be due to the press having been dropped.
    loop.run_frame(1.0 / 60);
    EXPECT_FALSE(button->is_pressing());
    button->visible = true;
    // Kept although it clicks nothing, or the game would get a release whose press it had not
    // seen.
    EXPECT_TRUE(send(release_at(10, 10)));
    EXPECT_EQ(clicks, 0);
}

TEST_F(GuiTest, EachFingerBelongsToTheWidgetItCameDownOn) {
    auto* stick = add(std::make_unique<Recorder>("Stick", Vector2{0, 0}, Vector2{100, 100}));
    auto* jump = add(std::make_unique<Recorder>("Jump", Vector2{200, 0}, Vector2{100, 100}));
    // The index tells the fingers apart, so two presses can be under way at once, each with its
    // own owner.
    auto finger = [](InputEventType type, int index, float x, float y) {
        InputEvent e;
        e.type = type;
        e.finger = index;
        e.x = x;
        e.y = y;
        return e;
    };
    EXPECT_TRUE(send(finger(InputEventType::touch_down, 0, 50, 50)));
    EXPECT_TRUE(send(finger(InputEventType::touch_down, 1, 250, 50)));
    // x = 150 lies in the gap between the stick (0 to 100) and the jump area (from 200), so the
    // event is kept because of ownership and not because of what is under it.
    EXPECT_TRUE(send(finger(InputEventType::touch_motion, 0, 150, 50)));  // dragged off the stick
    EXPECT_TRUE(send(finger(InputEventType::touch_up, 1, 250, 50)));
    EXPECT_TRUE(send(finger(InputEventType::touch_up, 0, 400, 50)));
    // The stick gets down, motion and up, and the jump area down and up, with neither seeing the
    // other's finger.
    EXPECT_EQ(stick->events.size(), 3u);
    EXPECT_EQ(jump->events.size(), 2u);
    EXPECT_DOUBLE_EQ(stick->events.back().position.x, 400);
    // Finger 0 was lifted above, so its index is free again and brings no former owner with it.
    EXPECT_FALSE(send(finger(InputEventType::touch_down, 0, 150, 150)));  // on nothing: the game's
    // Touches move no hover: that is the mouse's.
    EXPECT_EQ(gui->get_hovered(), nullptr);
}

// Double clicks: the input layer flags the second press by time and place;
// the interface adds that it must land on the same widget.
class DoubleClicks : public GuiTest {
protected:
    void SetUp() override {
        input.set_double_tap_threshold(0.3);
        left = add(std::make_unique<Recorder>("Left", Vector2{0, 0}, Vector2{40, 40}));
        right = add(std::make_unique<Recorder>("Right", Vector2{40, 0}, Vector2{40, 40}));
    }
    // Takes events on the longer way, through the input layer, which flags the double click before
    // the GUI root sees the press. Time moves on first, so dt is the gap between the events of
    // this frame and those of the frame before.
    void frame(double dt, std::initializer_list<InputEvent> events) {
        input.update(dt);
        for (const InputEvent& e : events) input.handle_event(e);
        gui->handle_events(input.take_events());
    }
    Input input;
    Recorder* left = nullptr;
    Recorder* right = nullptr;
};

TEST_F(DoubleClicks, SecondPressCountsOnlyWithinTheThresholdAndOnTheSameWidget) {
    struct Case {
        const char* what;
        double gap;
        float second_x;
        // A null pointer means that the widget gets no such press. For the third case the second
        // press at x = 50 lands on the right widget, which starts at 40.
        const char* left_second;   // what the left widget's second press is, if it gets one
        const char* right_first;
    };
    const Case cases[] = {
        {"quick, same widget", 0.2, 20, "double", nullptr},
        {"slow, same widget", 0.4, 20, "press", nullptr},
        {"quick, the neighbour", 0.2, 50, nullptr, "press"},
    };
    for (const Case& c : cases) {
        left->log.clear();
        right->log.clear();
        // One second is well past the threshold of 0.3, so this press cannot pair up with the last
        // one of the case before.
        frame(1.0, {press_at(10, 10), release_at(10, 10)});
        // The gaps lie on either side of the threshold: 0.2 is within it, 0.4 beyond.
        frame(c.gap, {press_at(c.second_x, 10), release_at(c.second_x, 10)});
        std::vector<std::string> left_presses, right_presses;
        // Keeps just the presses, so that hover changes and releases do not shift the indices
        // checked below.
        for (const auto& w : left->log) if (w == "press" || w == "double") left_presses.push_back(w);
        for (const auto& w : right->log) if (w == "press" || w == "double") right_presses.push_back(w);
        ASSERT_FALSE(left_presses.empty()) << c.what;
        EXPECT_EQ(left_presses[0], "press") << c.what;
        if (c.left_second) {
            // Must stop the test on a mismatch, since the next line reads the second element.
            ASSERT_EQ(left_presses.size(), 2u) << c.what;
            EXPECT_EQ(left_presses[1], c.left_second) << c.what;
        } else {
            EXPECT_EQ(left_presses.size(), 1u) << c.what;
        }
        if (c.right_first) {
            ASSERT_EQ(right_presses.size(), 1u) << c.what;
            EXPECT_EQ(right_presses[0], c.right_first) << c.what;
        } else {
            EXPECT_TRUE(right_presses.empty()) << c.what;
        }
    }
}

}  // namespace
}  // namespace stratum
