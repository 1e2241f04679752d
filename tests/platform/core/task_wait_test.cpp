// Waits, sub-tasks, ownership and errors of the cooperative tasks.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <ostream>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/core/MainLoop.h"
#include "platform/core/Node.h"
#include "platform/core/TaskGroup.h"
#include "platform/core/Wait.h"

namespace stratum {
namespace {

// Sets a flag when destroyed: shows that a task's locals were torn down.
struct Sentinel {
    // Runs when the coroutine frame lets go of its locals: at a normal end, on an exception, or
    // when the frame is destroyed while suspended at a co_await. It may be left empty.
    std::function<void()> on_destroy;
    ~Sentinel() {
        if (on_destroy) on_destroy();
    }
};

enum class WaitKind { NextFrame, Frames, Seconds };

struct WaitCase {
    const char* label;
    double fps;
    WaitKind kind;
    // Not read for NextFrame, and cut to a whole number for Frames.
    double amount;  // frames or seconds
    std::vector<std::uint64_t> resumes;  // frames in which the task resumed, over 12 frames
};

void PrintTo(const WaitCase& c, std::ostream* os) { *os << c.label; }

// Never returns by itself, so it ends only when its frame is destroyed at a co_await. The
// coroutine frame keeps loop and out as references, not copies, so both must still exist at each
// resume.
Task record_resumes(MainLoop& loop, WaitKind kind, double amount, std::vector<std::uint64_t>& out) {
    while (true) {
        switch (kind) {
            case WaitKind::NextFrame: co_await next_frame(); break;
            case WaitKind::Frames: co_await frames(static_cast<std::int64_t>(amount)); break;
            case WaitKind::Seconds: co_await seconds(amount); break;
        }
        // Reached only after a wait has ended, so an entry is the number of the frame that resumed
        // the task, and two resumes in one frame would show as a repeated number.
        out.push_back(loop.frame_count());
    }
}

class WaitSemantics : public ::testing::TestWithParam<WaitCase> {};

TEST_P(WaitSemantics, ResumesOnceInEachExpectedFrame) {
    const WaitCase& c = GetParam();
    MainLoop loop;
    std::vector<std::uint64_t> resumes;
    // The task runs to its first co_await right here, before any frame, so that wait is already
    // counting when frame 1 begins.
    loop.start_task(record_resumes(loop, c.kind, c.amount, resumes));
    loop.run_frames(12, 1.0 / c.fps);
    EXPECT_EQ(resumes, c.resumes);
}

const std::vector<std::uint64_t> EVERY_FRAME = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12};

INSTANTIATE_TEST_SUITE_P(
    At60And10Fps, WaitSemantics,
    ::testing::Values(
        WaitCase{"next_frame_60", 60, WaitKind::NextFrame, 0, EVERY_FRAME},
        WaitCase{"frames3_60", 60, WaitKind::Frames, 3, {3, 6, 9, 12}},
        WaitCase{"frames0_60_never_spins", 60, WaitKind::Frames, 0, EVERY_FRAME},
        WaitCase{"below_frame_60", 60, WaitKind::Seconds, 0.005, EVERY_FRAME},
        WaitCase{"equal_frame_60", 60, WaitKind::Seconds, 1.0 / 60.0, EVERY_FRAME},
        WaitCase{"one_and_half_frames_60", 60, WaitKind::Seconds, 0.025, {2, 4, 6, 8, 10, 12}},
        WaitCase{"tick_60", 60, WaitKind::Seconds, 0.05, {3, 6, 9, 12}},
        WaitCase{"zero_seconds_60_never_spins", 60, WaitKind::Seconds, 0.0, EVERY_FRAME},
        WaitCase{"next_frame_10", 10, WaitKind::NextFrame, 0, EVERY_FRAME},
        WaitCase{"frames3_10", 10, WaitKind::Frames, 3, {3, 6, 9, 12}},
        WaitCase{"below_frame_10", 10, WaitKind::Seconds, 0.005, EVERY_FRAME},
        WaitCase{"tick_10_no_catch_up", 10, WaitKind::Seconds, 0.05, EVERY_FRAME},
        WaitCase{"equal_frame_10", 10, WaitKind::Seconds, 0.1, EVERY_FRAME},
        WaitCase{"above_frame_10", 10, WaitKind::Seconds, 0.25, {3, 6, 9, 12}}),
    [](const auto& info) { return std::string(info.param.label); });

TEST(WaitSemantics, TimedWaitKeepsItsRateOverALongRun) {
    // Rounding of 1/60 must not stretch a three-frame wait into four. Over
    // 100 s: three frames at 60 fps, two (1.5 rounded up) at 30, one at 20.
    struct Rate {
        double fps;
        std::size_t resumes;
    };
    // The counts are frames run divided by frames per wait: 6000 / 3 = 2000 at 60 fps, 3000 / 2 =
    // 1500 at 30, and 2000 / 1 = 2000 at 20. One wait stretched by a frame anywhere in the run
    // would change the total.
    for (Rate r : {Rate{60.0, 2000}, Rate{30.0, 1500}, Rate{20.0, 2000}}) {
        MainLoop loop;
        std::vector<std::uint64_t> resumes;
        loop.start_task(record_resumes(loop, WaitKind::Seconds, 0.05, resumes));
        loop.run_frames(static_cast<int>(r.fps * 100), 1.0 / r.fps);
        EXPECT_EQ(resumes.size(), r.resumes) << r.fps << " fps";
    }
}

TEST(WaitSemantics, WaitCountsFromWhenItBeginsNotFromTheLastExpiry) {
    // After one slow frame a 0.05 s loop ticks once, then goes on at its rate.
    MainLoop loop;
    std::vector<std::uint64_t> resumes;
    loop.start_task(record_resumes(loop, WaitKind::Seconds, 0.05, resumes));
    loop.run_frame(0.5);                 // frame 1: one resume, not ten
    loop.run_frames(6, 1.0 / 60.0);      // frames 2..7
    // The wait begun in frame 1 starts from zero, so the 0.45 s left over from the slow frame is
    // dropped. Three frames of 1/60 s make 0.05 s, which gives frame 4, and three more give frame
    // 7.
    EXPECT_EQ(resumes, (std::vector<std::uint64_t>{1, 4, 7}));
}

TEST(WaitSemantics, TimedWaitsDoNotAdvanceWhileTheClockStands) {
    MainLoop loop;
    int timed = 0;
    int framed = 0;
    // The lambda captures nothing and takes what it needs as parameters. Captures live in the
    // lambda object, a temporary that is gone after this statement, while parameters are stored in
    // the coroutine frame and last across the waits.
    loop.start_task([](int& n) -> Task {
        co_await seconds(0.01);
        ++n;
    }(timed));
    loop.start_task([](int& n) -> Task {
        co_await next_frame();
        ++n;
    }(framed));
    // Frames of zero length still count as frames, so next_frame() ends in the first of them,
    // while the timed wait has gathered no time after all three.
    loop.run_frames(3, 0.0);
    EXPECT_EQ(timed, 0);
    EXPECT_EQ(framed, 1);
    // A frame exactly as long as the wait is enough to end it.
    loop.run_frame(0.01);
    EXPECT_EQ(timed, 1);
}

TEST(Tasks, StartRunsUpToTheFirstWaitAndAWaitBegunInAFrameEndsInALaterOne) {
    MainLoop loop;
    std::vector<std::string> log;
    loop.start_task([](MainLoop& l, std::vector<std::string>& out) -> Task {
        out.push_back("start@" + std::to_string(l.frame_count()));
        co_await next_frame();
        out.push_back("resume@" + std::to_string(l.frame_count()));
    }(loop, log));
    EXPECT_EQ(log, (std::vector<std::string>{"start@0"}));
    loop.run_frame(0.016);
    loop.run_frame(0.016);
    // The second frame adds nothing: the task ended after its single wait, in frame 1.
    EXPECT_EQ(log, (std::vector<std::string>{"start@0", "resume@1"}));
}

Task sub_task(MainLoop& loop, std::vector<std::string>& log, int n) {
    // Destroyed after the last line of the body has run, so its entry follows the sub done entry,
    // and it comes before the caller goes on.
    Sentinel s{[&log] { log.push_back("sub locals gone"); }};
    co_await frames(n);
    log.push_back("sub done@" + std::to_string(loop.frame_count()));
}

TEST(Tasks, AwaitedSubTaskRunsInsideItsCaller) {
    MainLoop loop;
    std::vector<std::string> log;
    loop.start_task([](MainLoop& l, std::vector<std::string>& out) -> Task {
        // The sub-task starts at once and the caller stays suspended until it ends, then goes on
        // in that same frame without losing one in between.
        co_await sub_task(l, out, 2);
        out.push_back("caller on@" + std::to_string(l.frame_count()));
        co_await sub_task(l, out, 1);
        out.push_back("caller on@" + std::to_string(l.frame_count()));
    }(loop, log));
    loop.run_frames(5, 0.016);
    // The first sub-task begins at frame 0 and waits two frames, ending in frame 2. The second
    // begins in frame 2, as soon as the caller goes on, and its one-frame wait ends in frame 3.
    EXPECT_EQ(log, (std::vector<std::string>{"sub done@2", "sub locals gone", "caller on@2", "sub done@3",
                                             "sub locals gone", "caller on@3"}));
}

class TaskOwner : public Node {
public:
    using Node::Node;
    // Lives in the node, so it can be read only while the owner exists. After that the tests rely
    // on the log.
    int resumes = 0;
    // Has to be set before a task is started, since the coroutines below use it without a null
    // check, even while they are being torn down.
    std::vector<std::string>* log = nullptr;

    // A member coroutine reaches its fields through this after each wait, so its frame must not be
    // resumed once the node is gone. Starting it on the node itself ties the two lifetimes
    // together.
    Task every_frame() {
        Sentinel s{[this] { log->push_back("outer locals gone"); }};
        while (true) {
            co_await next_frame();
            ++resumes;
            log->push_back("resumed");  // outlives the owner, so a late resume shows
        }
    }
    // Suspends through inner(), so two coroutine frames are alive at once, each with its own
    // Sentinel. The log then shows the order in which they are destroyed.
    Task nested() {
        Sentinel s{[this] { log->push_back("outer locals gone"); }};
        co_await inner();
        ++resumes;
    }
    Task inner() {
        Sentinel s{[this] { log->push_back("inner locals gone"); }};
        co_await seconds(10.0);
        ++resumes;
    }
};

TEST(TaskOwnership, OwnerFreedMidWaitDestroysTheTaskAndNeverResumesIt) {
    MainLoop loop;
    std::vector<std::string> log;
    auto* owner = loop.root().add_child(std::make_unique<TaskOwner>("owner"));
    owner->log = &log;
    owner->start_task(owner->every_frame());
    // Becomes null when the node is destroyed. The raw owner pointer does not, so it must not be
    // used after the frame that frees the node.
    NodeHandle<TaskOwner> handle(owner);

    loop.run_frames(2, 0.1);
    EXPECT_EQ(owner->resumes, 2);

    owner->queue_free();
    EXPECT_EQ(log.size(), 2u);       // freed at the end of the frame, not now
    loop.run_frame(0.1);             // queued before this frame's task pass: not resumed
    EXPECT_EQ(handle.get(), nullptr);
    loop.run_frames(3, 0.1);
    // Frames 1 and 2 give one resumed entry each. Frame 3 gives none, only the teardown of the
    // locals.
    EXPECT_EQ(log, (std::vector<std::string>{"resumed", "resumed", "outer locals gone"}));
    // The scheduler must not keep an entry for the destroyed task, which would point at a
    // coroutine frame that no longer exists.
    EXPECT_EQ(loop.scheduler()->waiting_count(), 0u);
}

TEST(TaskOwnership, FreeingAParentEndsTheTasksOfItsSubtreeInnermostFrameFirst) {
    MainLoop loop;
    std::vector<std::string> log;
    auto* parent = loop.root().add_child(std::make_unique<Node>("parent"));
    auto* owner = parent->add_child(std::make_unique<TaskOwner>("owner"));
    owner->log = &log;
    // The task is started on the child, while the node freed below is its parent, so the end has
    // to reach down through the subtree.
    owner->start_task(owner->nested());
    loop.run_frames(2, 0.1);

    parent->queue_free();
    loop.run_frame(0.1);
    EXPECT_EQ(log, (std::vector<std::string>{"inner locals gone", "outer locals gone"}));
    // 200 frames of 0.1 s make 20 s, so a wait left behind in the scheduler would come due here
    // and resume a destroyed frame.
    loop.run_frames(200, 0.1);  // far past the 10 s wait
    EXPECT_EQ(loop.scheduler()->waiting_count(), 0u);
}

TEST(TaskOwnership, TaskThatFreesItsOwnerDirectlyEndsAtItsNextWait) {
    MainLoop loop;
    bool locals_gone = false;
    bool resumed_after = false;
    auto* owner = loop.root().add_child(std::make_unique<Node>("owner"));
    owner->start_task([](Node& root, Node* self, bool& gone, bool& after) -> Task {
        Sentinel s{[&gone] { gone = true; }};
        co_await next_frame();
        // remove_child() hands back the owning pointer and reset() destroys the node at once, with
        // no wait for the end of the frame. The coroutine frame has to outlive this, because its
        // code is still running. From here on self dangles, and the body uses only references to
        // the test's own variables.
        root.remove_child(self).reset();  // destroys the owner while this task runs
        co_await next_frame();
        after = true;
    }(loop.root(), owner, locals_gone, resumed_after));
    loop.run_frame(0.1);
    // Already true after frame 1: the task is torn down on reaching the second co_await, not a
    // frame later when that wait would have ended.
    EXPECT_TRUE(locals_gone);
    loop.run_frames(3, 0.1);
    EXPECT_FALSE(resumed_after);
}

TEST(TaskOwnership, TaskOfANodeOutsideTheTreeStartsWhenItEnters) {
    MainLoop loop;
    auto node = std::make_unique<Node>("later");
    int runs = 0;
    node->start_task([](int& n) -> Task {
        ++n;
        co_await next_frame();
        ++n;
    }(runs));
    // Unlike a task started on the loop, this one has not even run its first line, as a node
    // outside the tree has no loop to run on.
    EXPECT_EQ(runs, 0);
    loop.run_frame(0.1);
    loop.root().add_child(std::move(node));
    // add_child() itself runs the task up to its first wait, with no frame needed. The frame run
    // before it did not count towards that wait.
    EXPECT_EQ(runs, 1);
    loop.run_frame(0.1);
    EXPECT_EQ(runs, 2);
}

TEST(TaskOwnership, GroupAndLoopEndTheirTasksWhenTheyGo) {
    // Both flags are declared outside the loop's block, because the loop's task writes its flag
    // while the loop is being destroyed.
    bool group_task_gone = false;
    bool loop_task_gone = false;
    auto body = [](bool& gone) -> Task {
        Sentinel s{[&gone] { gone = true; }};
        co_await seconds(100.0);
    };
    {
        MainLoop loop;
        loop.start_task(body(loop_task_gone));
        {
            // Declared after the loop, so the group goes first, while the scheduler its task waits
            // in still exists.
            TaskGroup group;
            group.start(loop.scheduler(), body(group_task_gone));
            EXPECT_EQ(group.running_count(), 1u);
            loop.run_frame(0.1);
        }
        EXPECT_TRUE(group_task_gone);
        EXPECT_FALSE(loop_task_gone);
        loop.run_frame(0.1);
    }
    EXPECT_TRUE(loop_task_gone);
}

TEST(TaskErrors, AnErrorEndsOnlyItsTaskAndIsLogged) {
    MainLoop loop;
    std::vector<std::string> logged;
    // Set before the tasks start, since the last of them fails inside start_task() and is logged
    // there. The line is copied into a string because a string_view does not own its text.
    loop.set_log([&](std::string_view line) { logged.emplace_back(line); });
    int healthy = 0;
    bool thrower_locals_gone = false;
    loop.start_task([](int& n) -> Task {
        while (true) {
            co_await next_frame();
            ++n;
        }
    }(healthy));
    loop.start_task([](bool& gone) -> Task {
        Sentinel s{[&gone] { gone = true; }};
        co_await frames(2);
        throw std::runtime_error("chunk gone");
    }(thrower_locals_gone));
    // The co_return is never reached, but it makes the lambda a coroutine. Without it the call
    // would throw in the test itself, before start_task() was entered. As a coroutine it throws
    // inside the task, and the error stops there.
    loop.start_task([]() -> Task { throw 42; co_return; }());  // throws before any wait

    loop.run_frames(5, 0.1);
    EXPECT_EQ(healthy, 5);
    EXPECT_TRUE(thrower_locals_gone);
    ASSERT_EQ(logged.size(), 2u);
    // The entry of the task started last comes first, since it failed before any frame ran. A
    // thrown int is no std::exception and has no what() to show, hence the general wording.
    EXPECT_NE(logged[0].find("unknown error"), std::string::npos);
    EXPECT_NE(logged[1].find("chunk gone"), std::string::npos);
    // The one left waiting is the healthy task, which also resumed in frame 2, the frame in which
    // its neighbour threw.
    EXPECT_EQ(loop.scheduler()->waiting_count(), 1u);
}

TEST(TaskErrors, ErrorOfASubTaskReachesItsCaller) {
    MainLoop loop;
    std::string caught;
    loop.start_task([](std::string& out) -> Task {
        try {
            // The error comes out of the co_await expression, as it would from a plain call, so an
            // ordinary try around it catches it.
            co_await []() -> Task {
                co_await next_frame();
                throw std::runtime_error("inner");
            }();
        } catch (const std::exception& e) {
            out = e.what();
        }
        // Placed after the handler, because C++ does not allow co_await inside a catch block. The
        // error arrives in frame 1 and this wait ends in frame 2.
        co_await next_frame();
        out += "+on";
    }(caught));
    loop.run_frames(3, 0.1);
    EXPECT_EQ(caught, "inner+on");
}

TEST(SignalWait, ResumesInTheFrameAfterTheEmitWithItsArguments) {
    MainLoop loop;
    Signal<int, std::string> changed;
    Signal<> pinged;
    Signal<double> scaled;
    std::vector<std::string> log;
    loop.start_task([](MainLoop& l, Signal<int, std::string>& sig, std::vector<std::string>& out) -> Task {
        // A signal with several arguments gives a result that can be unpacked. The single-argument
        // signal further down gives the value itself.
        auto [n, text] = co_await wait_signal(sig);
        out.push_back(std::to_string(n) + text + "@" + std::to_string(l.frame_count()));
    }(loop, changed, log));
    loop.start_task([](MainLoop& l, Signal<>& sig, Signal<double>& s2, std::vector<std::string>& out) -> Task {
        co_await wait_signal(sig);
        out.push_back("ping@" + std::to_string(l.frame_count()));
        const double v = co_await wait_signal(s2);
        out.push_back("scale " + std::to_string(static_cast<int>(v)));
    }(loop, pinged, scaled, log));

    loop.run_frame(0.1);
    changed.emit(7, "a");  // between frames 1 and 2
    changed.emit(8, "b");  // the first emit is the one the wait saw
    pinged.emit();
    EXPECT_TRUE(log.empty());  // never inside emit()
    loop.run_frame(0.1);
    scaled.emit(3.0);  // the wait on it began during frame 2
    loop.run_frame(0.1);
    EXPECT_EQ(log, (std::vector<std::string>{"7a@2", "ping@2", "scale 3"}));
    // The wait's connection is gone once the wait is over, so tasks that wait repeatedly do not
    // pile up connections on the signal.
    EXPECT_EQ(changed.connection_count(), 0u);
}

TEST(SignalWait, OwnerOrSignalGoneWhileWaitingIsSafe) {
    MainLoop loop;
    Signal<int> sig;
    bool resumed = false;
    bool locals_gone = false;
    auto* owner = loop.root().add_child(std::make_unique<Node>("owner"));
    owner->start_task([](Signal<int>& s, bool& r, bool& gone) -> Task {
        Sentinel guard{[&gone] { gone = true; }};
        co_await wait_signal(s);
        r = true;
    }(sig, resumed, locals_gone));
    owner->queue_free();
    loop.run_frame(0.1);
    EXPECT_TRUE(locals_gone);
    // Destroying the suspended task also removes the connection its wait had made, so the emit
    // below finds nothing to call.
    EXPECT_EQ(sig.connection_count(), 0u);
    sig.emit(1);
    loop.run_frame(0.1);
    EXPECT_FALSE(resumed);

    // The signal going first leaves the task waiting, harmlessly.
    auto lonely = std::make_unique<Signal<int>>();
    bool second = false;
    loop.start_task([](Signal<int>& s, bool& r) -> Task {
        co_await wait_signal(s);
        r = true;
    }(*lonely, second));
    // The task's reference to the signal now dangles. It is not touched again, because the body
    // uses it only to begin the wait.
    lonely.reset();
    loop.run_frames(2, 0.1);
    EXPECT_FALSE(second);
}

}  // namespace
}  // namespace stratum
