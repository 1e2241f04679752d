// The loop's one current scene: replacing it from inside a frame and outside
// one, the end of the old scene's tasks, refused factories, kinds, and the
// window's requests.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/MainLoop.h"
#include "platform/core/Node.h"
#include "platform/core/SceneEvents.h"
#include "platform/core/SceneSwitcher.h"
#include "platform/core/Wait.h"

namespace stratum {
namespace {

using Log = std::vector<std::string>;

// A scene that records its hooks and processing as "<hook> <name>".
class Scene : public Node {
public:
    Scene(std::string name, Log& log) : Node(std::move(name)), log_(log) {}
    ~Scene() override { log_.push_back("destroyed " + get_name()); }
    // The three callbacks are optional and run after their hook has logged its line, so a scene
    // change asked for in one appears after that line.
    std::function<void()> on_process;
    std::function<void()> on_ready;
    std::function<void()> on_exit;

    void process(double) override {
        log_.push_back("process " + get_name());
        if (on_process) on_process();
    }

protected:
    void enter_tree() override { log_.push_back("enter " + get_name()); }
    void ready() override {
        log_.push_back("ready " + get_name());
        if (on_ready) on_ready();
    }
    void exit_tree() override {
        log_.push_back("exit " + get_name());
        if (on_exit) on_exit();
    }

private:
    Log& log_;
};

// The name is copied into the factory, which may be stored and run long after this call returns.
// The log is only referenced and must outlive every scene the factory builds.
SceneFactory scene(const std::string& name, Log& log) {
    return [name, &log] { return std::make_unique<Scene>(name, log); };
}

// The pointer is borrowed: it dangles once the scene has been replaced and freed, so the tests
// fetch it again after each switch.
Scene* current_scene(MainLoop& loop) { return loop.scenes().current_as<Scene>(); }

TEST(SceneSwitch, ReplacedFromItsOwnProcessAtTheEndOfTheFrameOldLeavingBeforeNewEnters) {
    Log log;  // outlives the loop: scenes write to it when destroyed
    MainLoop loop;
    // No frame is running, so the scene is already in place when the next line asks for it.
    ASSERT_TRUE(loop.scenes().change_scene(scene("menu", log)));
    Scene* menu = current_scene(loop);
    ASSERT_NE(menu, nullptr);
    menu->add_child(std::make_unique<Scene>("menu_button", log));
    // Beside the scene: an overlay before and one after it, which must keep their places.
    loop.root().move_child(loop.root().add_child(std::make_unique<Scene>("backdrop", log)), 0);
    // The root now holds backdrop, menu and overlay in that order, with the scene at index 1.
    loop.root().add_child(std::make_unique<Scene>("overlay", log));
    menu->on_process = [&] { loop.scenes().change_scene(scene("game", log)); };

    log.clear();
    loop.run_frame(0.1);
    // The button is not processed after its scene asked to go; the game is
    // first processed in the next frame.
    EXPECT_EQ(log, (Log{"process backdrop", "process menu", "process overlay", "exit menu_button", "exit menu",
                        "destroyed menu", "destroyed menu_button", "enter game", "ready game"}));
    Scene* game = current_scene(loop);
    ASSERT_NE(game, nullptr);
    EXPECT_EQ(game->get_name(), "game");
    EXPECT_EQ(loop.scenes().incoming(), nullptr);
    ASSERT_EQ(loop.root().get_child_count(), 3u);
    EXPECT_EQ(loop.root().get_child(0)->get_name(), "backdrop");
    // The new scene takes over the index of the old one. Appending it instead would process and
    // order it after the overlay.
    EXPECT_EQ(loop.root().get_child(1), game);
    EXPECT_EQ(loop.root().get_child(2)->get_name(), "overlay");

    log.clear();
    loop.run_frame(0.1);
    // From the next frame on, the new scene is processed in the old one's position between its
    // neighbours.
    EXPECT_EQ(log, (Log{"process backdrop", "process game", "process overlay"}));
}

TEST(SceneSwitch, CurrentIsTheOldSceneUntilTheEndOfTheSwitchFrame) {
    Log log;
    MainLoop loop;
    loop.scenes().change_scene(scene("old", log));
    Scene* old = current_scene(loop);
    Node* seen_by_later_node = nullptr;
    Node* incoming_seen = nullptr;
    Node* current_in_ready = nullptr;
    // Added after the old scene, so it is processed later in the same frame and sees the state
    // that the request left behind.
    auto* later = loop.root().add_child(std::make_unique<Scene>("later", log));
    later->on_process = [&] {
        seen_by_later_node = loop.scenes().current();
        incoming_seen = loop.scenes().incoming();
    };
    old->on_process = [&] {
        // The factory runs during the request, not at the end of the frame, which is why the
        // incoming scene can be inspected right below.
        loop.scenes().change_scene([&] {
            auto next = std::make_unique<Scene>("new", log);
            next->on_ready = [&] { current_in_ready = loop.scenes().current(); };
            return next;
        });
        EXPECT_EQ(loop.scenes().current(), old);
        // The old scene is marked to go but stays current, so code running later in the frame
        // still finds a valid scene.
        EXPECT_TRUE(old->is_queued_for_deletion());
        ASSERT_NE(loop.scenes().incoming(), nullptr);
        // The incoming scene is fully built but waits outside the tree, so none of its hooks have
        // run yet.
        EXPECT_FALSE(loop.scenes().incoming()->is_inside_tree());
    };
    loop.run_frame(0.1);
    EXPECT_EQ(seen_by_later_node, old);
    ASSERT_NE(incoming_seen, nullptr);
    EXPECT_EQ(incoming_seen->get_name(), "new");
    EXPECT_EQ(current_in_ready, incoming_seen);  // a new scene is current by the time it is ready
    // The object built during the request is the very one that becomes current; the factory's
    // result is not rebuilt.
    EXPECT_EQ(loop.scenes().current(), incoming_seen);
    EXPECT_EQ(loop.scenes().incoming(), nullptr);
}

// Resumes every frame, noting the frame, until its owner goes.
Task every_frame(MainLoop& loop, std::vector<std::uint64_t>& resumed, bool& locals_gone) {
    // The loop below never ends, so this destructor can run only when the coroutine itself is
    // destroyed. The flag therefore proves that the task was torn down and not merely left
    // waiting.
    struct Sentinel {
        bool& gone;
        ~Sentinel() { gone = true; }
    } sentinel{locals_gone};
    while (true) {
        // Waiting comes before recording, so a task started before the first frame notes 1 as its
        // first entry.
        co_await next_frame();
        resumed.push_back(loop.frame_count());
    }
}

TEST(SceneSwitch, TheOldScenesTasksNeverResumeOnceItIsReplaced) {
    // The request comes from a task that resumes before the scene's own tasks
    // in the same pass, and from the scene's own task; either way no task of
    // the scene or of its children runs again.
    for (const bool from_own_task : {false, true}) {
        SCOPED_TRACE(from_own_task ? "from the scene's own task" : "from a task earlier in the frame");
        Log log;
        MainLoop loop;
        std::vector<std::uint64_t> scene_resumes, child_resumes;
        bool scene_locals_gone = false, child_locals_gone = false;
        const std::uint64_t switch_frame = 3;
        bool requester_resumed = false;
        // The lambda captures nothing and takes all it needs as parameters. The coroutine keeps
        // those itself, so it does not depend on the lambda object while it is suspended.
        auto requester = [](MainLoop& l, std::uint64_t at, Log& lg, bool& resumed) -> Task {
            while (l.frame_count() < at) co_await next_frame();
            l.scenes().change_scene(scene("next", lg));
            // The request alone does not stop the task that made it; whether it gets past this
            // wait shows if its owner survived the switch.
            co_await next_frame();
            resumed = true;
        };
        // Started ahead of the scene's tasks, so it resumes first in each frame and its request
        // precedes their turn.
        if (!from_own_task) loop.start_task(requester(loop, switch_frame, log, requester_resumed));
        loop.scenes().change_scene(scene("old", log));
        Scene* old = current_scene(loop);
        auto* child = old->add_child(std::make_unique<Node>("child"));
        old->start_task(every_frame(loop, scene_resumes, scene_locals_gone));
        child->start_task(every_frame(loop, child_resumes, child_locals_gone));
        // Started after the two recording tasks, so in the switch frame both have already resumed
        // when it asks.
        if (from_own_task) old->start_task(requester(loop, switch_frame, log, requester_resumed));
        // Three frames run after the switch frame, enough for a task that wrongly survived to
        // leave extra entries.
        loop.run_frames(6, 0.1);
        ASSERT_NE(current_scene(loop), nullptr);
        EXPECT_EQ(current_scene(loop)->get_name(), "next");
        // The loop's task resumes before the scene's in each frame (it began
        // waiting first); the scene's own one after them.
        const std::vector<std::uint64_t> expected =
            from_own_task ? std::vector<std::uint64_t>{1, 2, 3} : std::vector<std::uint64_t>{1, 2};
        // With the loop's task, the request in frame 3 comes before the scene's tasks get their
        // turn, so 2 is their last entry. With the scene's own task they have already noted 3 by
        // then.
        EXPECT_EQ(scene_resumes, expected);
        EXPECT_EQ(child_resumes, expected);
        EXPECT_TRUE(scene_locals_gone);
        EXPECT_TRUE(child_locals_gone);
        EXPECT_EQ(requester_resumed, !from_own_task);  // the loop's task lives on, the scene's does not
        // The requester has either finished or gone with its scene, and the recording tasks are
        // gone, so the scheduler must hold no leftover waits.
        EXPECT_EQ(loop.scheduler()->waiting_count(), 0u);
    }
}

TEST(SceneSwitch, AFactoryThatGivesNothingKeepsTheCurrentScene) {
    // Only the first kind gets a factory; asking for the second covers the lookup that finds none.
    enum class Kind { registered, unregistered };
    struct Case {
        const char* label;
        // Takes the loop as an argument, because each case runs against a loop of its own.
        std::function<bool(MainLoop&)> request;
        const char* logged;  // part of the line written, nullptr for none
    };
    const std::vector<Case> cases = {
        {"empty factory", [](MainLoop& l) { return l.scenes().change_scene(SceneFactory{}); }, nullptr},
        {"factory giving null", [](MainLoop& l) { return l.scenes().change_scene([] { return std::unique_ptr<Node>(); }); },
         nullptr},
        {"factory that throws",
         [](MainLoop& l) {
             // The exception must be caught inside the request, which reports false, and its text
             // must appear in the log.
             return l.scenes().change_scene([]() -> std::unique_ptr<Node> { throw std::runtime_error("no world"); });
         },
         "no world"},
        {"kind with no factory", [](MainLoop& l) { return l.scenes().change_scene(Kind::unregistered); }, "no factory"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        Log log;
        std::vector<std::string> logged;
        MainLoop loop;
        // Collects the loop's own messages, kept separate from the log that the scenes write.
        loop.set_log([&](std::string_view line) { logged.emplace_back(line); });
        loop.scenes().register_scene(Kind::registered, scene("kept", log));
        ASSERT_TRUE(loop.scenes().change_scene(Kind::registered));
        Scene* kept = current_scene(loop);
        // Refused outside a frame and from inside the scene's own frame.
        EXPECT_FALSE(c.request(loop));
        bool asked = false, refused_in_frame = false;
        kept->on_process = [&] {
            // Asks only in the first of the two frames, so the second shows that nothing is left
            // pending from the refusal.
            if (!asked) refused_in_frame = !c.request(loop);
            asked = true;
        };
        log.clear();
        loop.run_frames(2, 0.1);
        EXPECT_TRUE(refused_in_frame);
        EXPECT_EQ(current_scene(loop), kept);
        // A refusal must come before the old scene is marked; otherwise it would be freed at the
        // end of the frame with nothing to follow it.
        EXPECT_FALSE(kept->is_queued_for_deletion());
        EXPECT_EQ(loop.scenes().incoming(), nullptr);
        EXPECT_EQ(log, (Log{"process kept", "process kept"}));
        if (c.logged) {
            // One line for the request outside a frame and one for the request inside.
            ASSERT_EQ(logged.size(), 2u);
            EXPECT_NE(logged[0].find(c.logged), std::string::npos) << logged[0];
        } else {
            EXPECT_TRUE(logged.empty());
        }
    }
}

TEST(SceneSwitch, OutsideAFrameTheSwitchHappensAtOnce) {
    Log log;
    MainLoop loop;
    EXPECT_EQ(loop.scenes().current(), nullptr);
    loop.scenes().change_scene(scene("first", log));
    // The log is complete right after the call, without any frame having run.
    EXPECT_EQ(log, (Log{"enter first", "ready first"}));
    log.clear();
    loop.scenes().change_scene(scene("second", log));
    // The first scene is destroyed before the second enters, so the two are never in the tree
    // together.
    EXPECT_EQ(log, (Log{"exit first", "destroyed first", "enter second", "ready second"}));
    EXPECT_EQ(current_scene(loop)->get_name(), "second");
    EXPECT_EQ(loop.root().get_child_count(), 1u);
}

TEST(SceneSwitch, TheLastRequestOfAFrameWinsAndTheOthersNeverEnter) {
    Log log;
    MainLoop loop;
    loop.scenes().change_scene(scene("old", log));
    current_scene(loop)->on_process = [&] {
        loop.scenes().change_scene(scene("first_choice", log));
        loop.scenes().change_scene(scene("second_choice", log));
        loop.scenes().change_scene([] { return std::unique_ptr<Node>(); });  // refused: the second stays
    };
    log.clear();
    loop.run_frame(0.1);
    // The second request destroys the first choice straight away, while the old scene is still
    // being processed. It was never in the tree, so it logs no enter or exit.
    EXPECT_EQ(log, (Log{"process old", "destroyed first_choice", "exit old", "destroyed old", "enter second_choice",
                        "ready second_choice"}));
    EXPECT_EQ(current_scene(loop)->get_name(), "second_choice");
}

TEST(SceneSwitch, AScenesHooksMayAskForTheNextSceneAndItFollowsInTheSamePass) {
    // A scene that leaves again while it enters (a loading screen with nothing
    // to load), and one whose exit hook picks what comes after it.
    for (const bool in_frame : {false, true}) {
        SCOPED_TRACE(in_frame ? "inside a frame" : "outside a frame");
        Log log;
        MainLoop loop;
        loop.scenes().change_scene(scene("menu", log));
        // Kept as a named function so that the same request can be made directly or from a process
        // callback.
        auto start_loading = [&] {
            loop.scenes().change_scene([&] {
                auto loading = std::make_unique<Scene>("loading", log);
                // This request is made while the switch to the loading scene is still under way,
                // so the switcher has to pick it up before that pass ends.
                loading->on_ready = [&] { loop.scenes().change_scene(scene("game", log)); };
                return loading;
            });
        };
        log.clear();
        if (in_frame) {
            current_scene(loop)->on_process = start_loading;
            loop.run_frame(0.1);
        } else {
            start_loading();
        }
        // The loading scene goes through its whole life, exit and destruction included, before the
        // game enters. The order is the same in both modes.
        Log expected = {"exit menu", "destroyed menu", "enter loading", "ready loading", "exit loading",
                        "destroyed loading", "enter game", "ready game"};
        if (in_frame) expected.insert(expected.begin(), "process menu");
        EXPECT_EQ(log, expected);
        ASSERT_NE(current_scene(loop), nullptr);
        EXPECT_EQ(current_scene(loop)->get_name(), "game");
        EXPECT_EQ(loop.root().get_child_count(), 1u);

        // The exit hook's choice comes last, so the one asked for before never enters.
        current_scene(loop)->on_exit = [&] { loop.scenes().change_scene(scene("after_game", log)); };
        current_scene(loop)->on_process = [&] { loop.scenes().change_scene(scene("menu_again", log)); };
        log.clear();
        loop.run_frame(0.1);
        // Processing asks for menu_again, which is built and waits. At the end of the frame the
        // game exits, and its hook asks for after_game, which throws the waiting scene away before
        // the game itself is destroyed.
        EXPECT_EQ(log, (Log{"process game", "exit game", "destroyed menu_again", "destroyed game", "enter after_game",
                            "ready after_game"}));
        EXPECT_EQ(current_scene(loop)->get_name(), "after_game");
        EXPECT_EQ(loop.root().get_child_count(), 1u);
    }
}

TEST(SceneSwitch, KindsOfDifferentEnumsNeverMeetAndALaterFactoryReplaces) {
    // The first kind of each enum has the value 0, so a lookup by number alone would mix them up;
    // the enum's type has to be part of the key.
    enum class AppScene { game = 0 };
    enum class MenuScene { main_menu = 0, settings = 1 };
    Log log;
    MainLoop loop;
    loop.scenes().register_scene(AppScene::game, scene("game", log));
    loop.scenes().register_scene(MenuScene::main_menu, scene("main_menu", log));
    loop.scenes().register_scene(MenuScene::main_menu, SceneFactory{});  // ignored
    EXPECT_TRUE(loop.scenes().has_scene(AppScene::game));
    // The empty factory neither replaced nor removed the one registered before it.
    EXPECT_TRUE(loop.scenes().has_scene(MenuScene::main_menu));
    EXPECT_FALSE(loop.scenes().has_scene(MenuScene::settings));

    ASSERT_TRUE(loop.scenes().change_scene(MenuScene::main_menu));
    EXPECT_EQ(current_scene(loop)->get_name(), "main_menu");
    ASSERT_TRUE(loop.scenes().change_scene(AppScene::game));
    EXPECT_EQ(current_scene(loop)->get_name(), "game");

    // Registered while a scene from the earlier factory is current; the new factory matters only
    // from the next change on.
    loop.scenes().register_scene(AppScene::game, scene("other_game", log));
    // Asking for the kind that is already current is not ignored: a new scene is built and
    // replaces it.
    ASSERT_TRUE(loop.scenes().change_scene(AppScene::game));
    EXPECT_EQ(current_scene(loop)->get_name(), "other_game");
}

// A scene that takes the window's requests.
class EventScene : public Node, public SceneEvents {
public:
    explicit EventScene(Log& log) : Node("events"), log_(log) {}
    void close_request() override { log_.push_back("close"); }
    void back_request() override { log_.push_back("back"); }
    void viewport_resized(int w, int h) override { log_.push_back("resized " + std::to_string(w) + "x" + std::to_string(h)); }

private:
    Log& log_;
};

TEST(SceneSwitch, WindowRequestsReachTheCurrentSceneAndClosingWithoutOneQuits) {
    Log log;
    MainLoop loop;
    loop.scenes().back_request();  // no scene yet: nothing happens
    // Without a scene, a back request and a resize are dropped, and neither is held for the scene
    // that comes later: the log checked below holds only what is sent after it.
    loop.scenes().viewport_resized(640, 480);
    EXPECT_FALSE(loop.is_quit_requested());

    loop.scenes().change_scene([&] { return std::make_unique<EventScene>(log); });
    loop.scenes().back_request();
    loop.scenes().viewport_resized(800, 600);
    loop.scenes().close_request();
    // Each request reaches the scene during the call itself, in the order made, with no frame
    // needed.
    EXPECT_EQ(log, (Log{"back", "resized 800x600", "close"}));
    EXPECT_FALSE(loop.is_quit_requested());  // the scene decides when the run ends

    loop.scenes().change_scene(scene("plain", log));  // takes no requests
    // Clears the lines written by the new scene entering, so that an empty log proves the next two
    // requests went nowhere.
    log.clear();
    loop.scenes().back_request();
    loop.scenes().viewport_resized(800, 600);
    EXPECT_TRUE(log.empty());
    // The current scene cannot take the request, so closing falls back to ending the run, unlike
    // the back request and the resize, which are simply dropped.
    loop.scenes().close_request();
    EXPECT_TRUE(loop.is_quit_requested());
}

}  // namespace
}  // namespace stratum
