#pragma once
// Tween: moves values from one value to another over time, through setter
// callbacks, so that any property can be animated: reals, whole numbers
// (rounded), vectors and colours.
//
//   Tween* t = Tween::create(*label);               // a child of the label, bound to it
//   t->tween_property<int>([label](const int& s) { label->font_size = s; }, 40, 45, 0.5)
//    .tween_property<int>(...)                       // then the next step
//    .parallel().tween_property<Color>(...)          // alongside the step before
//    .set_loops(0);                                  // again and again
//
// Steps run one after the other; parallel() joins the next step to the one
// before, so they start together (the pair lasts as long as its longer
// step). Time left over when a step ends goes to the next one, so a sequence
// lasts the sum of its steps whatever the frame rate. A step reaches its end
// value exactly once its duration has passed. The form with a getter reads
// its start value when the step starts.
//
// The main loop drives a tween in the tree (process); advance() drives one
// by hand. A tween is bound to a node (by default its parent, when it enters
// the tree): once that node is gone or queued for deletion, the tween stops
// without calling its setters again. A finished or killed tween frees itself
// unless auto_free is off. `finished` is emitted once, after the last loop;
// a killed tween emits nothing.
#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Color.h"
#include "platform/core/Node.h"
#include "platform/core/NodeHandle.h"
#include "platform/core/Signal.h"
#include "platform/core/Vector2.h"
#include "platform/core/Ease.h"

namespace stratum {

namespace tween_detail {
// At t = 1 each gives `b` itself, not a rounding away from it.
inline double lerp(double a, double b, double t) { return t == 1.0 ? b : a + (b - a) * t; }
inline float lerp(float a, float b, double t) { return t == 1.0 ? b : static_cast<float>(a + (b - a) * t); }
inline int lerp(int a, int b, double t) { return static_cast<int>(std::lround(a + (static_cast<double>(b) - a) * t)); }
inline Vector2 lerp(Vector2 a, Vector2 b, double t) { return {lerp(a.x, b.x, t), lerp(a.y, b.y, t)}; }
inline Color lerp(const Color& a, const Color& b, double t) {
    return {lerp(a.r, b.r, t), lerp(a.g, b.g, t), lerp(a.b, b.b, t), lerp(a.a, b.a, t)};
}
}  // namespace tween_detail

template <class T>
concept Tweenable = requires(T a, T b, double t) {
    { tween_detail::lerp(a, b, t) } -> std::convertible_to<T>;
};

class Tween : public Node {
public:
    explicit Tween(std::string name = "Tween");

    // A new tween hanging under `owner` and bound to it.
    static Tween* create(Node& owner);

    template <Tweenable T>
    Tween& tween_property(std::function<void(const T&)> set, T from, T to, double duration, Ease curve = Ease::linear) {
        auto apply = [set = std::move(set), from, to](double k) {
            if (set) set(tween_detail::lerp(from, to, k));
        };
        return add_step(duration, curve, nullptr, std::move(apply));
    }

    template <Tweenable T>
    Tween& tween_property(std::function<T()> get, std::function<void(const T&)> set, T to, double duration,
                          Ease curve = Ease::linear) {
        auto from = std::make_shared<T>(to);
        auto start = [get = std::move(get), from] {
            if (get) *from = get();
        };
        auto apply = [set = std::move(set), from, to](double k) {
            if (set) set(tween_detail::lerp(*from, to, k));
        };
        return add_step(duration, curve, std::move(start), std::move(apply));
    }

    // A pause in the sequence.
    Tween& tween_interval(double seconds);
    // A call at that point of the sequence.
    Tween& tween_callback(std::function<void()> fn);
    // The next step starts together with the one added before it.
    Tween& parallel();
    // How many times the sequence runs; 0 for ever. 1 by default.
    Tween& set_loops(int loops);
    Tween& set_auto_free(bool on);
    // Stops the tween when `node` goes; null unbinds.
    Tween& bind_node(const Node* node);

    void kill();
    bool is_running() const { return state_ == State::running; }
    bool is_finished() const { return state_ == State::finished; }
    int get_loops_done() const { return loops_done_; }
    // Seconds one run of the sequence lasts.
    double get_duration() const;

    void advance(double dt);
    void process(double dt) override;

    Signal<> finished;

protected:
    void enter_tree() override;

private:
    enum class State { running, finished, killed };
    struct Step {
        double duration;
        Ease curve;
        std::function<void()> start;
        std::function<void(double)> apply;
    };

    Tween& add_step(double duration, Ease curve, std::function<void()> start, std::function<void(double)> apply);
    bool bound_gone() const;
    void end(State state);
    static double group_duration(const std::vector<Step>& group);

    std::vector<std::vector<Step>> groups_;
    std::vector<bool> done_;  // steps of the current group that reached their end
    bool join_next_ = false;
    std::size_t group_ = 0;
    double time_ = 0;
    bool group_started_ = false;
    int loops_ = 1;
    int loops_done_ = 0;
    State state_ = State::running;
    NodeHandle<Node> bound_;
    bool bound_set_ = false;
    bool auto_free_ = true;
};

}  // namespace stratum
