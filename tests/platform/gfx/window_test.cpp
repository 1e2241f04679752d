/*
 * Checks one window contract on two implementations: NullWindow, whose requests are raised by
 * direct calls, and SdlWindow, whose requests come out of the SDL event queue. Requests connects
 * to a window and tallies the signals it raises. The SDL fixture opens a hidden window, turns off
 * quitting and drains start-up events, so a test sees just what it pushed once it calls
 * pump_events.
 */
#include <gtest/gtest.h>

#include <SDL.h>

#include "platform/gfx/NullWindow.h"
#include "platform/sdl/SdlWindow.h"

namespace stratum {
namespace {

// The callbacks capture this, so signals go to the object that called watch; a copy or a moved
// instance would count nothing new.
struct Requests {
    int close = 0, back = 0;
    std::vector<std::pair<int, int>> sizes;
    void watch(Window& w) {
        w.connect_close_request([this] { ++close; });
        w.connect_back_request([this] { ++back; });
        w.connect_resized([this](int x, int y) { sizes.emplace_back(x, y); });
    }
};

TEST(NullWindow, KeepsSettingsAndRaisesRequests) {
    NullWindow w(800, 600);
    Requests seen;
    seen.watch(w);
    w.set_title("A world");
    w.set_fullscreen(true);
    w.set_vsync(false);
    EXPECT_EQ(w.title(), "A world");
    EXPECT_TRUE(w.is_fullscreen());
    EXPECT_FALSE(w.is_vsync());

    w.set_size(1024, 768);
    w.set_size(1024, 768);  // no change, no signal
    w.set_size(0, 100);     // refused
    EXPECT_EQ(seen.sizes, (std::vector<std::pair<int, int>>{{1024, 768}}));
    // The draw context follows the accepted size; the refused 0 x 100 did not reach it.
    EXPECT_EQ(w.draw_context().output_width(), 1024);

    w.set_quit_on_close_request(false);  // the game saves, then quits itself
    w.request_close();
    EXPECT_EQ(seen.close, 1);
    EXPECT_FALSE(w.is_quitting());
    w.set_quit_on_close_request(true);
    w.request_close();
    EXPECT_TRUE(w.is_quitting());
}

// The callback list may change while it is being walked. First request: 1 runs and removes 2, then
// 3 runs and adds 4, giving {1, 3}. In the second, 3 adds another 4 that has to wait, so the order
// is {3, 4} and not {3, 4, 4}.
TEST(NullWindow, CallbacksMayDisconnectWhileARequestIsDelivered) {
    NullWindow w;
    w.set_quit_on_close_request(false);
    std::vector<int> order;
    // Declared ahead of the lambda that reads it by reference; the id is filled in before any
    // request is delivered.
    int second = 0;
    const int first = w.connect_close_request([&] {
        order.push_back(1);
        w.disconnect(second);  // the later one is skipped at once
    });
    second = w.connect_close_request([&] { order.push_back(2); });
    w.connect_close_request([&] {
        order.push_back(3);
        w.connect_close_request([&] { order.push_back(4); });  // waits for the next request
    });
    w.request_close();
    EXPECT_EQ(order, (std::vector<int>{1, 3}));
    w.disconnect(first);
    order.clear();
    w.request_close();
    EXPECT_EQ(order, (std::vector<int>{3, 4}));
}

TEST(NullWindow, BackRequestQuitsExceptOnAPhone) {
    NullWindow w;
    int backs = 0;
    w.connect_back_request([&] { ++backs; });
    w.request_back();
    EXPECT_EQ(backs, 1);
#ifdef STRATUM_PHONE
    EXPECT_FALSE(w.is_quitting());
#else
    EXPECT_TRUE(w.is_quitting());
#endif
}

class SdlWindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        WindowSettings s;
        s.width = 320;
        s.height = 240;
        s.hidden = true;
        window = std::make_unique<SdlWindow>(s);
        // A fatal failure in SetUp makes GoogleTest skip the test body, so no test runs on a
        // window that did not open.
        ASSERT_TRUE(window->ok()) << SDL_GetError();
        window->set_quit_on_close_request(false);
        window->set_quit_on_back_request(false);
        window->pump_events();  // whatever SDL sent while making the window
    }
    // SDL_PushEvent copies the event into the queue, so the local may go out of scope.
    void push_key(SDL_EventType type, SDL_Keycode key) {
        SDL_Event e{};
        e.type = type;
        e.key.windowID = SDL_GetWindowID(window->sdl_window());
        e.key.keysym.sym = key;
        SDL_PushEvent(&e);
    }
    std::unique_ptr<SdlWindow> window;
};

TEST_F(SdlWindowTest, TranslatesSystemEventsIntoRequests) {
    Requests seen;
    seen.watch(*window);
    std::vector<SDL_Keycode> passed_on;
    window->set_event_handler([&](const SDL_Event& e) {
        if (e.type == SDL_KEYDOWN || e.type == SDL_KEYUP) passed_on.push_back(e.key.keysym.sym);
    });

    // Down and up of the back key make one request, and neither half reaches the event handler.
    push_key(SDL_KEYDOWN, SDLK_AC_BACK);
    push_key(SDL_KEYUP, SDLK_AC_BACK);
    push_key(SDL_KEYDOWN, SDLK_a);
    SDL_Event close{};
    close.type = SDL_WINDOWEVENT;
    close.window.event = SDL_WINDOWEVENT_CLOSE;
    close.window.windowID = SDL_GetWindowID(window->sdl_window());
    SDL_PushEvent(&close);
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    SDL_PushEvent(&quit);
    window->pump_events();

    EXPECT_EQ(seen.back, 1);
    EXPECT_EQ(seen.close, 1);  // closing the last window also sends a quit: one request
    EXPECT_EQ(passed_on, (std::vector<SDL_Keycode>{SDLK_a}));

    window->set_size(400, 300);
    window->pump_events();
    ASSERT_FALSE(seen.sizes.empty());
    // Only the last size is compared, which leaves open how many resize signals one change raises.
    EXPECT_EQ(seen.sizes.back(), (std::pair<int, int>{400, 300}));
    EXPECT_EQ(window->width(), 400);
}

TEST_F(SdlWindowTest, DrawsAndReadsBackItsImage) {
    window->set_title("Stratum test");
    EXPECT_EQ(window->title(), "Stratum test");
    DrawContext& ctx = window->draw_context();
    ctx.begin_frame(Color(0, 0, 0, 1));
    ctx.fill_rect({10, 10, 20, 20}, Color(0, 1, 0, 1));
    // Read inside the frame: after a present, SDL no longer promises what the back buffer holds.
    const Image picture = ctx.read_pixels();
    ctx.end_frame();
    ASSERT_EQ(picture.width, 320);
    ASSERT_EQ(picture.height, 240);
    // The square covers 10 to 29 on both axes, so (5, 5) shows the clear colour.
    EXPECT_EQ(picture.at(15, 15), (Rgba{0, 255, 0, 255}));
    EXPECT_EQ(picture.at(5, 5), (Rgba{0, 0, 0, 255}));
    window->set_vsync(false);
    EXPECT_FALSE(window->is_vsync());
}

}  // namespace
}  // namespace stratum
