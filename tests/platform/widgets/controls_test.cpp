// Buttons, switches, choices, sliders, bars and labels driven by events, headless.
#include <gtest/gtest.h>

#include "GuiFixture.h"
#include "platform/gfx/Font.h"
#include "platform/i18n/Translation.h"
#include "platform/widgets/Button.h"
#include "platform/widgets/CheckButton.h"
#include "platform/widgets/Label.h"
#include "platform/widgets/OptionButton.h"
#include "platform/widgets/ProgressBar.h"
#include "platform/widgets/Slider.h"
#include "platform/widgets/TextureRect.h"

namespace stratum {
namespace {

using test::GuiTest;
using test::move_to;
using test::press_at;
using test::release_at;

// The tests count on (10, 10) lying inside this 100 by 40 button and (300, 10) lying outside it.
class Buttons : public GuiTest {
protected:
    void SetUp() override {
        button = add(std::make_unique<Button>("Button", "PLAY"));
        button->size = {100, 40};
        button->pressed.connect([this] { ++clicks; });
        button->button_down.connect([this] { ++downs; });
    }
    Button* button = nullptr;
    int clicks = 0;
    int downs = 0;
};

TEST_F(Buttons, ADisabledButtonEmitsNothingButStillKeepsTheClickFromTheWorld) {
    button->disabled = true;
    // send() tells whether the interface kept the event. True from a disabled button means that
    // the game behind it does not get the click.
    EXPECT_TRUE(send(press_at(10, 10)));
    EXPECT_TRUE(send(release_at(10, 10)));
    EXPECT_EQ(clicks, 0);
    EXPECT_EQ(downs, 0);
    EXPECT_FALSE(button->is_pressing());

    // The same button then clicks normally, so the ignored press left no state behind.
    button->disabled = false;
    click(10, 10);
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(downs, 1);
}

TEST_F(Buttons, DisablingWhileHeldDownLetsTheReleaseClickNothing) {
    send(press_at(10, 10));
    button->disabled = true;
    // Gives the button one frame in which the flag is set. The flag is cleared again before the
    // release, so the press has to be dropped here and cannot be judged by the flag at release
    // time.
    loop.run_frame(1.0 / 60);
    button->disabled = false;
    send(release_at(10, 10));
    EXPECT_EQ(clicks, 0);
}

TEST_F(Buttons, OnlyTheButtonsOfItsMaskClickIt) {
    click(10, 10);
    // A whole right press and release adds nothing to the count, which stays at the 1 from the
    // left click: the default mask does not include the right button.
    send(press_at(10, 10, MOUSE_BUTTON_RIGHT));
    send(release_at(10, 10, MOUSE_BUTTON_RIGHT));
    EXPECT_EQ(clicks, 1);
    // A press of another mouse button does not push it down, yet it stays off the world.
    EXPECT_TRUE(send(press_at(10, 10, MOUSE_BUTTON_MIDDLE)));
    EXPECT_FALSE(button->is_pressing());
    // Keeping an event and owning the pointer are separate: the middle press was kept, yet it
    // started no ownership.
    EXPECT_EQ(gui->get_pointer_owner(), nullptr);
}

TEST_F(Buttons, ActOnPressClicksOnTheWayDown) {
    button->act_on_press = true;
    // The count is 1 before the release and still 1 after it, so a press and release pair gives
    // one click and not two.
    send(press_at(10, 10));
    EXPECT_EQ(clicks, 1);
    send(release_at(10, 10));
    EXPECT_EQ(clicks, 1);
}

TEST_F(Buttons, EachStateShowsItsLookOrBorrowsOne) {
    const Color normal(1, 0, 0, 1), hovered(0, 1, 0, 1), pressed(0, 0, 1, 1), disabled(0.5f, 0.5f, 0.5f, 1);
    auto fill = [&] { return button->get_look().fill.value_or(Color(9, 9, 9, 9)); };
    struct Case {
        const char* what;
        // The has_ flags say which looks get a fill, and the next three say what the pointer and
        // the button are doing. The rows spell out the fallback: a disabled button without its
        // look shows what it would show enabled, a missing pressed look gives way to the hovered
        // one, and a missing hovered look to the normal one. A held button whose pointer is away
        // shows the normal look.
        bool has_hovered, has_pressed, has_disabled;
        bool hover, hold, disable;
        Color want;
    };
    const Case cases[] = {
        {"normal", true, true, true, false, false, false, normal},
        {"hovered", true, true, true, true, false, false, hovered},
        {"held and hovered", true, true, true, true, true, false, pressed},
        {"held, pointer away", true, true, true, false, true, false, normal},
        {"held, no pressed look", true, false, true, true, true, false, hovered},
        {"hovered, no hovered look", false, false, true, true, false, false, normal},
        {"disabled shows its look even hovered", true, true, true, true, false, true, disabled},
        {"disabled without a look keeps hover", true, true, false, true, false, true, hovered},
        {"disabled without a look, away", true, true, false, false, false, true, normal},
    };
    for (const Case& c : cases) {
        button->normal_look.fill = normal;
        button->hovered_look.fill = c.has_hovered ? std::optional<Color>(hovered) : std::nullopt;
        button->pressed_look.fill = c.has_pressed ? std::optional<Color>(pressed) : std::nullopt;
        button->disabled_look.fill = c.has_disabled ? std::optional<Color>(disabled) : std::nullopt;
        button->disabled = false;
        // A hold has to begin on the button even when the case wants the pointer away. For "held,
        // pointer away" the pointer goes to x = 10, presses, and moves to 300 afterwards.
        send(move_to(c.hover || c.hold ? 10 : 300, 10));
        if (c.hold) {
            send(press_at(10, 10));
            send(move_to(c.hover ? 10 : 300, 10));
        }
        // Set last, because the pointer has to be in place first. The look is read at once, with
        // no frame between, so it must follow from the present state.
        button->disabled = c.disable;
        EXPECT_EQ(fill(), c.want) << c.what;
        if (c.hold) {
            // Ends the hold off the button, so that no press is carried over into the next case.
            button->disabled = false;
            send(release_at(300, 10));
        }
    }
}

TEST_F(Buttons, EnablingUnderThePointerShowsTheHoveredLookAtOnce) {
    button->normal_look.fill = Color(1, 0, 0, 1);
    button->hovered_look.fill = Color(0, 1, 0, 1);
    button->disabled_look.fill = Color(0.5f, 0.5f, 0.5f, 1);
    button->disabled = true;
    // Hover is tracked while the button is disabled. That is why clearing the flag below gives the
    // hovered state without another move or a frame.
    send(move_to(10, 10));
    EXPECT_EQ(button->get_state(), Button::State::disabled);
    button->disabled = false;
    EXPECT_EQ(button->get_state(), Button::State::hovered);
}

TEST_F(GuiTest, SwitchFlipsOnClickAndCodeChangesItSilently) {
    auto* sw = add(std::make_unique<CheckButton>("Switch", "MINI_MAP"));
    sw->size = {200, 30};
    std::vector<bool> told;
    sw->toggled.connect([&](bool on) { told.push_back(on); });
    // Leaves the switch on without a signal, so the first click turns it off and the second on
    // again. That gives {false, true} below.
    sw->set_on(true);
    EXPECT_TRUE(told.empty());
    click(10, 10);
    click(10, 10);
    EXPECT_EQ(told, (std::vector<bool>{false, true}));
    EXPECT_TRUE(sw->is_on());
}

TEST_F(GuiTest, OptionButtonStepsForwardOnLeftAndBackOnRightWrappingAround) {
    auto* choice = add(std::make_unique<OptionButton>("Choice"));
    choice->size = {200, 30};
    choice->set_items({"show_when_changing", "always_show", "never_show"});
    std::vector<int> told;
    choice->item_selected.connect([&](int i) { told.push_back(i); });
    // The result tells whether the index names an item. With three items 0 to 2 are valid, so 3
    // and -1 are refused and the selection stays at 2.
    EXPECT_TRUE(choice->select(2));
    EXPECT_FALSE(choice->select(3));
    EXPECT_FALSE(choice->select(-1));
    EXPECT_EQ(choice->get_selected(), 2);
    click(10, 10);  // 2 -> 0
    send(press_at(10, 10, MOUSE_BUTTON_RIGHT));
    send(release_at(10, 10, MOUSE_BUTTON_RIGHT));  // 0 -> 2
    // The earlier select(2) is missing from this list: a selection made by code is not reported,
    // one made by a click is.
    EXPECT_EQ(told, (std::vector<int>{0, 2}));
    EXPECT_EQ(choice->get_selected_item(), "never_show");

    // Without items there is no selection, shown as -1 and an empty text, so callers must not use
    // the index unchecked.
    OptionButton empty;
    EXPECT_EQ(empty.get_selected(), -1);
    EXPECT_EQ(empty.get_selected_item(), "");
}

class Sliders : public GuiTest {
protected:
    void SetUp() override {
        slider = add(std::make_unique<Slider>("Volume"));
        slider->position = {100, 50};
        slider->size = {210, 20};  // knob 10 wide: the knob's centre travels x = 105 .. 305
        slider->knob_width = 10;
        slider->set_range(0, 100);
        slider->set_step(1);
        // Connected after the range and step are set, so the lists hold just what a test causes.
        // value_changed reports changes from code and from dragging, dragged those made by the
        // pointer.
        slider->value_changed.connect([this](double v) { changed.push_back(v); });
        slider->dragged.connect([this](double v) { dragged.push_back(v); });
        slider->drag_started.connect([this] { ++starts; });
        slider->drag_ended.connect([this](double v) { ended.push_back(v); });
    }
    Slider* slider = nullptr;
    std::vector<double> changed, dragged, ended;
    int starts = 0;
};

TEST_F(Sliders, DraggingEmitsEachNewValueAndStopsAtTheEnds) {
    // (155 - 105) / 200 = 0.25 of a range of 100, so the value is 25.
    send(press_at(155, 60));   // a quarter of the way
    // The track ends at y = 70. The drag goes on at y = 90 because the slider has owned the
    // pointer since the press.
    send(move_to(205, 90));    // half, the pointer off the track below
    send(move_to(205.8f, 60)); // 50.4: still 50 after snapping to the step
    send(move_to(900, 60));    // far past the end
    send(release_at(900, 60));
    EXPECT_EQ(starts, 1);
    // There is one 50 and not two: the move to 205.8 snaps to the value already held, and an
    // unchanged value is not reported.
    EXPECT_EQ(dragged, (std::vector<double>{25, 50, 100}));
    EXPECT_EQ(ended, (std::vector<double>{100}));
    EXPECT_EQ(changed, dragged);
    EXPECT_FALSE(slider->is_dragging());

    // Code changes the value without any drag signal.
    slider->set_value(0);
    EXPECT_EQ(changed.back(), 0);
    EXPECT_EQ(dragged.size(), 3u);
}

TEST_F(Sliders, ValuesAreHeldInTheRangeAndSnappedToTheStepFromTheMinimum) {
    slider->set_range(10, 100);
    slider->set_step(25);  // 10, 35, 60, 85; 100 is no step, so the top is 85
    // Steps count from the minimum: (22 - 10) / 25 = 0.48 rounds down to 10, and 23 gives 0.52,
    // which rounds up to 35. 99 would round to 110, beyond the range, so it stays on the last
    // step, 85. NaN compares false with any bound, so plain clamping would not catch it; it has to
    // end up at the minimum.
    struct Case {
        double in, want;
    } cases[] = {{-5, 10}, {22, 10}, {23, 35}, {70, 60}, {99, 85}, {1e9, 85}, {std::nan(""), 10}};
    for (const Case& c : cases) {
        slider->set_value(c.in);
        EXPECT_DOUBLE_EQ(slider->get_value(), c.want) << c.in;
    }
    slider->set_range(100, 0);  // upside down is turned round
    EXPECT_EQ(slider->get_min(), 0);
    EXPECT_EQ(slider->get_max(), 100);
}

TEST(ProgressBarValue, IsHeldInTheRangeAndGivesItsRatio) {
    ProgressBar bar;
    bar.set_range(0, 200);
    bar.set_value(50);
    EXPECT_DOUBLE_EQ(bar.get_ratio(), 0.25);
    bar.set_value(-3);
    EXPECT_EQ(bar.get_value(), 0);
    bar.set_value(250);
    EXPECT_EQ(bar.get_value(), 200);
    bar.set_max(100);  // a smaller range pulls the value in
    EXPECT_EQ(bar.get_value(), 100);
    // With both ends equal, dividing by the length of the range would be a division by zero. The
    // ratio is defined as 0 there.
    bar.set_range(5, 5);
    EXPECT_EQ(bar.get_ratio(), 0);
}

TEST(TextureRectPlacement, EachStretchPutsThePictureWhereItSays) {
    auto texture = std::make_shared<Texture>(40, 20);
    // The picture is twice as wide as high and the box is square, so the modes give different
    // answers. Centred, the margins are (100 - 40) / 2 = 30 and (100 - 20) / 2 = 40. Keeping the
    // aspect, the factor is the smaller of 100 / 40 and 100 / 20, so 2.5, which gives 100 by 50
    // with 25 left above.
    TextureRect rect("Icon", texture);
    rect.size = {100, 100};
    struct Case {
        TextureRect::Stretch stretch;
        RectF want;
    } cases[] = {
        {TextureRect::Stretch::scale, {0, 0, 100, 100}},
        {TextureRect::Stretch::keep, {0, 0, 40, 20}},
        {TextureRect::Stretch::keep_centered, {30, 40, 40, 20}},
        {TextureRect::Stretch::keep_aspect, {0, 25, 100, 50}},
    };
    for (const Case& c : cases) {
        rect.stretch = c.stretch;
        EXPECT_EQ(rect.picture_rect(), c.want) << static_cast<int>(c.stretch);
    }
    // The fitted size comes from the region, 10 by 10, and not from the whole 40 by 20 texture. It
    // is read after update_layout(), which applies it.
    rect.region = RectI{0, 0, 10, 10};
    rect.fit_texture = true;
    rect.update_layout();
    EXPECT_EQ(rect.size, (Vector2{10, 10}));
    // Without a texture there is nothing to place, and the rectangle is empty whatever size the
    // widget has.
    rect.texture = nullptr;
    EXPECT_TRUE(rect.picture_rect().empty());
}

// Switches the process-wide tables to a locale of the test's own, and back.
class TestLocale {
public:
    // The old locale is read in the initialiser list, ahead of set_locale() in the body. Read
    // later, it would be the test's own locale and nothing would be restored.
    explicit TestLocale(std::string_view json) : before_(Translation::global().get_locale()) {
        Translation::global().load_table("test_widgets", json);
        Translation::global().set_locale("test_widgets");
    }
    // Runs on an early return from a test too, so later tests do not see this locale. Just the
    // locale is put back; the table is not unloaded here.
    ~TestLocale() { Translation::global().set_locale(before_); }

private:
    std::string before_;
};

TEST(LabelText, ShowsTheTranslationOfAKeyAndOtherTextsUnchanged) {
    // Has to live as long as the texts are looked up, so it is declared ahead of the widgets and
    // stays until the end of the test.
    TestLocale locale(R"({"PLAY": "Play the game", "HELLO": "Hi"})");
    Label key("Key", "PLAY");
    Label plain("Plain", "Alice joined");
    // This text is a key in the table above, so the flag alone keeps it from turning into "Hi".
    Label name("Name", "HELLO");
    name.translate = false;  // a player called HELLO stays HELLO
    EXPECT_EQ(key.shown_text(), "Play the game");
    EXPECT_EQ(plain.shown_text(), "Alice joined");
    EXPECT_EQ(name.shown_text(), "HELLO");

    Button button("Button", "PLAY");
    EXPECT_EQ(button.caption(), "Play the game");
    OptionButton choice;
    choice.set_items({"HELLO", "Other"});
    EXPECT_EQ(choice.caption(), "Hi");
}

TEST(LabelText, WrapsAtItsWidthAndSizesItself) {
    // The widths below come from measuring real text, which needs a font.
    if (!Widget::ui_font().usable()) GTEST_SKIP() << "no font";
    Label label("Label", "one two three four five six");
    label.translate = false;
    // Read with no call to update_layout(): the label has already sized itself to its unwrapped
    // text.
    const double one_line = label.size.y;
    const double full_width = label.size.x;
    ASSERT_GT(one_line, 0);
    label.wrap = true;
    // The text just fills the full width on one line, so half of it forces at least two.
    label.size.x = full_width / 2;
    label.update_layout();
    const auto lines = label.lines();
    EXPECT_GE(lines.size(), 2u);
    EXPECT_DOUBLE_EQ(label.size.y, one_line * static_cast<double>(lines.size()));
    EXPECT_DOUBLE_EQ(label.size.x, full_width / 2);  // wrapping keeps the width it was given
    for (const auto& line : lines) EXPECT_LE(Widget::ui_font().measure(line, label.font_size).width, full_width / 2);
}

}  // namespace
}  // namespace stratum
