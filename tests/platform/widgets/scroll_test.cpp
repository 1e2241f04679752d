// Scroll lists: the wheel, drag scrolling that takes over a press on an
// entry, clipping of what is scrolled away, keeping to the end.
#include <gtest/gtest.h>

#include "GuiFixture.h"
#include "platform/widgets/Button.h"
#include "platform/widgets/GridContainer.h"
#include "platform/widgets/ScrollContainer.h"
#include "platform/widgets/Slider.h"

namespace stratum {
namespace {

using test::move_to;
using test::press_at;
using test::release_at;
using test::wheel;

// A list 200 x 100 showing ten rows of 30: it scrolls 0 .. 200.
class ScrollList : public test::GuiTest {
protected:
    void SetUp() override {
        list = add(std::make_unique<ScrollContainer>("List"));
        list->position = {50, 50};
        list->size = {200, 100};
        rows = list->add_child(std::make_unique<GridContainer>("Rows", 1));
        for (int i = 0; i < 10; ++i) {
            Button* b = rows->add_child(std::make_unique<Button>("Row" + std::to_string(i)));
            b->size = {180, 30};
            b->pressed.connect([this, i] { clicked.push_back(i); });
            buttons.push_back(b);
        }
        gui->refresh();
    }
    // Drags with the left button from one point to another in one straight move.
    void drag(Vector2 from, Vector2 to) {
        send(move_to(static_cast<float>(from.x), static_cast<float>(from.y)));
        send(press_at(static_cast<float>(from.x), static_cast<float>(from.y)));
        send(move_to(static_cast<float>(to.x), static_cast<float>(to.y)));
        send(release_at(static_cast<float>(to.x), static_cast<float>(to.y)));
    }
    ScrollContainer* list = nullptr;
    GridContainer* rows = nullptr;
    std::vector<Button*> buttons;
    std::vector<int> clicked;
};

TEST_F(ScrollList, TheWheelScrollsInStepsWithinTheContentAlsoOverAnEntry) {
    EXPECT_EQ(list->get_max_scroll(), (Vector2{0, 200}));
    send(move_to(100, 70));  // over the first row's button
    EXPECT_TRUE(send(wheel(-1)));
    EXPECT_DOUBLE_EQ(list->get_scroll().y, 40);
    for (int i = 0; i < 10; ++i) send(wheel(-1));
    EXPECT_DOUBLE_EQ(list->get_scroll().y, 200);
    send(wheel(2));
    EXPECT_DOUBLE_EQ(list->get_scroll().y, 120);
    EXPECT_DOUBLE_EQ(rows->position.y, -120);
}

TEST_F(ScrollList, AListWithNothingToScrollLeavesTheWheelToTheListAroundIt) {
    auto* inner = rows->add_child(std::make_unique<ScrollContainer>("Inner"));
    rows->move_child(inner, 0);
    inner->size = {180, 60};
    auto* short_rows = inner->add_child(std::make_unique<GridContainer>("ShortRows", 1));
    short_rows->add_child(std::make_unique<Button>("Only"))->size = {180, 30};
    gui->refresh();  // 30 px of rows in 60: the inner list has nothing to scroll
    send(move_to(100, 60));  // over the inner list's only button
    EXPECT_TRUE(send(wheel(-1)));
    EXPECT_DOUBLE_EQ(inner->get_scroll().y, 0);
    EXPECT_DOUBLE_EQ(list->get_scroll().y, 40);
}

TEST_F(ScrollList, DraggingTheContentMovesItWithThePointer) {
    list->set_scroll_y(100);
    // Start on the list's empty right edge, not on an entry.
    drag({240, 120}, {240, 150});
    EXPECT_DOUBLE_EQ(list->get_scroll().y, 70);  // 30 px down scrolls 30 px up
    drag({240, 140}, {240, 60});
    EXPECT_DOUBLE_EQ(list->get_scroll().y, 150);
    EXPECT_TRUE(clicked.empty());
}

TEST_F(ScrollList, ADragThatStartsOnAnEntryIsTakenOverAndTheEntryIsNotClicked) {
    list->set_scroll_y(100);
    Button* pressed_row = buttons[4];  // content 120 .. 150, on screen 70 .. 100 at offset 100
    send(move_to(100, 75));
    send(press_at(100, 75));
    EXPECT_TRUE(pressed_row->is_pressing());
    send(move_to(100, 78));  // 3 px: still the entry's
    EXPECT_DOUBLE_EQ(list->get_scroll().y, 100);
    EXPECT_TRUE(pressed_row->is_pressing());
    send(move_to(100, 95));  // 20 px: the list takes the drag, all of it
    EXPECT_FALSE(pressed_row->is_pressing());
    EXPECT_EQ(gui->get_pointer_owner(), list);
    EXPECT_DOUBLE_EQ(list->get_scroll().y, 80);
    send(release_at(100, 95));
    EXPECT_TRUE(clicked.empty());

    // A press that barely moves is still a click on the entry.
    drag({100, 75}, {100, 78});
    ASSERT_EQ(clicked.size(), 1u);
    EXPECT_EQ(clicked[0], 3);  // scroll 80: row 3 (90 .. 120) lies under y 75 .. 78
}

TEST_F(ScrollList, ASliderBeingDraggedKeepsThePointer) {
    auto* slider = rows->add_child(std::make_unique<Slider>("Volume"));
    rows->move_child(slider, 0);
    slider->size = {180, 30};
    gui->refresh();
    drag({60, 60}, {160, 100});
    EXPECT_DOUBLE_EQ(list->get_scroll().y, 0);
    EXPECT_GT(slider->get_value(), 40);
}

TEST_F(ScrollList, EntriesScrolledOutOfViewCannotBeHit) {
    // Row 5 sits at 150 .. 180 in the content: just below the list's bottom at y 150 on screen.
    EXPECT_EQ(gui->widget_at({100, 160}), nullptr);
    EXPECT_FALSE(send(press_at(100, 160)));
    send(release_at(100, 160));
    list->set_scroll_y(60);
    EXPECT_EQ(gui->widget_at({100, 140}), buttons[5]);
}

TEST_F(ScrollList, ScrollToEndWaitsForRowsAddedThisFrameAndFollowEndKeepsUpWithGrowth) {
    for (int i = 0; i < 3; ++i) rows->add_child(std::make_unique<Button>("Late"))->size = {180, 30};
    list->scroll_to_end();   // before the new rows are laid out
    loop.run_frame(1.0 / 60);
    EXPECT_DOUBLE_EQ(list->get_scroll().y, 290);

    list->follow_end = true;
    rows->add_child(std::make_unique<Button>("More"))->size = {180, 30};
    loop.run_frame(1.0 / 60);
    EXPECT_DOUBLE_EQ(list->get_scroll().y, 320);

    // Scrolled up by the user, it stays where it was.
    list->set_scroll_y(100);
    loop.run_frame(1.0 / 60);
    rows->add_child(std::make_unique<Button>("Even more"))->size = {180, 30};
    loop.run_frame(1.0 / 60);
    EXPECT_DOUBLE_EQ(list->get_scroll().y, 100);

    // Content that shrinks pulls the offset back in.
    for (Node* n : rows->get_children()) static_cast<Widget*>(n)->visible = n == buttons[0];
    loop.run_frame(1.0 / 60);
    EXPECT_DOUBLE_EQ(list->get_scroll().y, 0);
}

}  // namespace
}  // namespace stratum
