// Tweens on the main loop: end values at their durations, sequences and
// parallel steps, loops, and stopping when their node goes.
#include <gtest/gtest.h>

#include <cmath>

#include "platform/core/MainLoop.h"
#include "platform/core/Node2D.h"
#include "platform/core/Ease.h"
#include "platform/core/Tween.h"

namespace stratum {
namespace {

constexpr double kFrame = 1.0 / 60;

class Tweens : public ::testing::Test {
protected:
    // The body runs after loop has been built, so the root exists by then. The tree owns the node,
    // and the raw pointer is valid only until the node is freed.
    Tweens() { node = loop.root().add_child(std::make_unique<Node2D>("Target")); }
    MainLoop loop;
    Node2D* node = nullptr;
};

TEST_F(Tweens, ReachesItsEndValueExactlyAtItsDurationAndThenFrees) {
    std::vector<double> seen;
    Tween* t = Tween::create(*node);
    t->tween_property<double>([&](const double& v) { seen.push_back(v); }, 0.0, 0.3, 0.5);
    // The tween frees itself when done, which leaves t dangling, so the last check asks the handle
    // instead.
    NodeHandle<Tween> handle(t);
    int finished = 0;
    t->finished.connect([&] { ++finished; });

    loop.run_frames(29, kFrame);
    // 29 frames are 0.483 s, just short of the end, with one setter call in each frame.
    ASSERT_EQ(seen.size(), 29u);
    EXPECT_LT(seen.back(), 0.3);
    EXPECT_EQ(finished, 0);
    loop.run_frame(kFrame);  // 30 frames of 1/60 s: 0.5 s
    ASSERT_EQ(seen.size(), 30u);
    // Compared exactly, not nearly: the last call must pass the end value itself. 1/60 has no
    // exact binary form, so the summed time may miss 0.5 by a rounding error, and that must
    // neither delay the end by a frame nor leave the value a little off.
    EXPECT_EQ(seen.back(), 0.3);
    EXPECT_EQ(finished, 1);
    for (std::size_t i = 1; i < seen.size(); ++i) EXPECT_NEAR(seen[i] - seen[i - 1], 0.01, 1e-9);  // linear
    loop.run_frames(3, kFrame);
    EXPECT_EQ(seen.size(), 30u);
    EXPECT_FALSE(handle);
}

TEST_F(Tweens, StopsWithoutAnotherCallOnceItsNodeIsQueuedForDeletion) {
    int calls = 0;
    Tween* t = Tween::create(*node);
    // The callback writes to the node, so a call after the node is freed would write to dead
    // memory. That is why the count has to stay at 10.
    t->tween_property<Vector2>([&](const Vector2& p) { ++calls, node->position = p; }, {0, 0}, {100, 0}, 1.0);
    NodeHandle<Tween> handle(t);
    loop.run_frames(10, kFrame);
    EXPECT_EQ(calls, 10);
    node->queue_free();
    loop.run_frames(5, kFrame);
    EXPECT_EQ(calls, 10);
    EXPECT_FALSE(handle);
}

TEST_F(Tweens, BoundToAnotherNodeItStopsWhenThatOneGoes) {
    auto* other = loop.root().add_child(std::make_unique<Node2D>("Other"));
    NodeHandle<Node2D> other_handle(other);
    int calls = 0;
    // Created on the root, which stays alive throughout, so only the binding to other can end this
    // tween.
    Tween* t = Tween::create(loop.root());
    t->bind_node(other).tween_property<float>([&](const float&) { ++calls; }, 0.f, 1.f, 1.0);
    NodeHandle<Tween> handle(t);
    loop.run_frames(3, kFrame);
    other->queue_free();
    loop.run_frames(3, kFrame);
    EXPECT_EQ(calls, 3);
    EXPECT_FALSE(handle);
}

TEST_F(Tweens, SequencesCarryLeftoverTimeAndGetterStepsStartFromTheCurrentValue) {
    // The pulse of a title: to 45 in 0.5 s, to 35 in 1 s, to 40 in 0.5 s.
    int size = 40;
    // A getter in place of a start value: it is read when its step begins, so the second step
    // starts from 45 and the third from 35, though size was 40 when the steps were added.
    std::function<int()> get = [&] { return size; };
    std::function<void(const int&)> set = [&](const int& v) { size = v; };
    Tween* t = Tween::create(*node);
    // Keeps the tween alive after its end, so that is_finished() can still be asked at the bottom.
    t->set_auto_free(false);
    t->tween_property<int>(get, set, 45, 0.5).tween_property<int>(get, set, 35, 1.0).tween_property<int>(get, set, 40, 0.5);
    EXPECT_DOUBLE_EQ(t->get_duration(), 2.0);
    t->advance(0.25);
    EXPECT_EQ(size, 43);  // 40 + 5 * 0.5, rounded
    // 0.25 s finish the first step and the other 0.25 s go to the second: 45 - 10 * 0.25 = 42.5,
    // rounded to 43. The leftover must not be lost at the step's end.
    t->advance(0.5);      // 0.25 into the second step: from 45 a quarter of the way to 35
    EXPECT_EQ(size, 43);
    t->advance(0.75);
    EXPECT_EQ(size, 35);
    t->advance(0.7);      // 0.2 past the end of the whole sequence
    EXPECT_EQ(size, 40);
    EXPECT_TRUE(t->is_finished());
}

TEST_F(Tweens, ParallelStepsStartTogetherAndTheLongerDecidesWhenTheNextBegins) {
    double a = 0, b = 0;
    bool after = false;
    Tween* t = Tween::create(*node);
    // parallel() joins the next step to the one before it, so both numbers run from time 0. The
    // callback after them is a new step and waits for the longer one.
    t->tween_property<double>([&](const double& v) { a = v; }, 0.0, 1.0, 1.0)
        .parallel()
        .tween_property<double>([&](const double& v) { b = v; }, 0.0, 1.0, 0.5)
        .tween_callback([&] { after = true; });
    t->advance(0.5);
    EXPECT_DOUBLE_EQ(a, 0.5);
    EXPECT_EQ(b, 1.0);
    EXPECT_FALSE(after);
    t->advance(0.5);
    EXPECT_EQ(a, 1.0);
    // The callback runs within the same advance() that completes the 1.0 s step.
    EXPECT_TRUE(after);
}

TEST_F(Tweens, LoopsRunTheSequenceAgainAndEndlessOnesNeverFinish) {
    int callbacks = 0;
    Tween* counted = Tween::create(*node);
    // One loop is 0.1 s, so three loops end after the third advance. The other seven must add
    // neither a callback nor a second finish.
    counted->set_auto_free(false).tween_interval(0.1).tween_callback([&] { ++callbacks; }).set_loops(3);
    int finished = 0;
    counted->finished.connect([&] { ++finished; });
    for (int i = 0; i < 10; ++i) counted->advance(0.1);
    EXPECT_EQ(callbacks, 3);
    EXPECT_EQ(finished, 1);

    int pulses = 0;
    Tween* endless = Tween::create(*node);
    // Zero loops means without end. 10 s over a sequence of 0.5 s makes 20 runs within a single
    // advance().
    endless->set_loops(0).tween_interval(0.5).tween_callback([&] { ++pulses; });
    endless->advance(10.0);  // a long frame runs every loop it covers
    EXPECT_EQ(pulses, 20);
    EXPECT_TRUE(endless->is_running());

    // Only calls, endlessly: one run a frame, never a spin.
    int spins = 0;
    Tween* calls_only = Tween::create(*node);
    // This sequence takes no time at all, so leftover time can never run out and cannot end the
    // looping. Each advance() therefore has to stop after one run.
    calls_only->set_loops(0).tween_callback([&] { ++spins; });
    calls_only->advance(kFrame);
    calls_only->advance(kFrame);
    EXPECT_EQ(spins, 2);
}

TEST_F(Tweens, AKilledTweenCallsNothingMoreAndTellsNoFinish) {
    Color c;
    bool finished = false;
    Tween* t = Tween::create(*node);
    t->tween_property<Color>([&](const Color& v) { c = v; }, Color(1, 1, 1, 1), Color(1, 1, 1, 0), 1.0);
    t->finished.connect([&] { finished = true; });
    t->advance(0.25);
    EXPECT_FLOAT_EQ(c.a, 0.75f);
    // kill() only queues the tween for deletion. No frame runs afterwards, so t still exists and
    // can be advanced and asked below.
    t->kill();
    t->advance(1.0);
    EXPECT_FLOAT_EQ(c.a, 0.75f);
    EXPECT_FALSE(finished);
    EXPECT_TRUE(t->is_queued_for_deletion());
}

TEST(EaseCurves, StartAtZeroEndAtOneAndBendTheRightWay) {
    const Ease all[] = {Ease::linear,   Ease::quad_in,  Ease::quad_out, Ease::quad_in_out,  Ease::cubic_in, Ease::cubic_out,
                        Ease::cubic_in_out, Ease::sine_in, Ease::sine_out, Ease::sine_in_out, Ease::back_out};
    for (Ease e : all) {
        EXPECT_NEAR(ease(e, 0), 0, 1e-12) << static_cast<int>(e);
        EXPECT_NEAR(ease(e, 1), 1, 1e-12) << static_cast<int>(e);
        EXPECT_NEAR(ease(e, -3), 0, 1e-12) << static_cast<int>(e);  // held to 0 .. 1
        EXPECT_NEAR(ease(e, 7), 1, 1e-12) << static_cast<int>(e);
    }
    EXPECT_LT(ease(Ease::quad_in, 0.5), 0.5);
    EXPECT_GT(ease(Ease::quad_out, 0.5), 0.5);
    // The in-out curve is symmetric, so it passes through the middle at half time, while quad_in
    // lies below that point and quad_out above it.
    EXPECT_NEAR(ease(Ease::cubic_in_out, 0.5), 0.5, 1e-12);
    EXPECT_GT(ease(Ease::back_out, 0.8), 1.0);  // it overshoots on the way
}

}  // namespace
}  // namespace stratum
