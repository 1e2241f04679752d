// The system's text input and clipboard as the widgets reach them by default,
// with a real SDL window open (on the tests' dummy display).
#include <SDL.h>
#include <gtest/gtest.h>

#include "GuiFixture.h"
#include "platform/sdl/SdlWindow.h"
#include "platform/widgets/Button.h"
#include "platform/widgets/LineEdit.h"

namespace stratum {
namespace {

using test::key_down;

class SystemTextInput : public test::GuiTest {
protected:
    void SetUp() override {
        WindowSettings s;
        s.width = 320;
        s.height = 240;
        s.hidden = true;
        window = std::make_unique<SdlWindow>(s);
        ASSERT_TRUE(window->ok()) << SDL_GetError();
        edit = add(std::make_unique<LineEdit>("Name"));
        edit->position = {10, 10};
        edit->size = {200, 26};
        other = add(std::make_unique<Button>("Other"));
        other->position = {10, 100};
        other->size = {80, 30};
    }
    void TearDown() override {
        // The root goes after the window: it must not reach a closed video system.
        gui->text_input_switch = nullptr;
    }

    std::unique_ptr<SdlWindow> window;
    LineEdit* edit = nullptr;
    Button* other = nullptr;
};

TEST_F(SystemTextInput, IsOffUntilATextBoxHasTheFocusAndOffAgainAfter) {
    // An input method left on would take the keys of play for its composition.
    EXPECT_FALSE(SDL_IsTextInputActive());
    click(20, 20);
    ASSERT_TRUE(edit->has_focus());
    EXPECT_TRUE(SDL_IsTextInputActive());
    click(20, 110);
    EXPECT_FALSE(edit->has_focus());
    EXPECT_FALSE(SDL_IsTextInputActive());
}

TEST_F(SystemTextInput, CopyAndPasteGoThroughTheSystemClipboard) {
    ASSERT_EQ(SDL_SetClipboardText("from outside"), 0);
    edit->grab_focus();
    send(key_down(SDLK_v, KMOD_LCTRL));
    EXPECT_EQ(edit->get_text(), "from outside");

    edit->set_text("mine");
    send(key_down(SDLK_a, KMOD_LCTRL));
    send(key_down(SDLK_c, KMOD_LCTRL));
    char* held = SDL_GetClipboardText();
    ASSERT_NE(held, nullptr);
    EXPECT_STREQ(held, "mine");
    SDL_free(held);
}

}  // namespace
}  // namespace stratum
