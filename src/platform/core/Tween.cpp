/*
 * Plays groups of steps in order, one group at a time, from advance(). add_step() fills groups_,
 * while group_, time_ and done_ record how far the current run has come, and end() is the one way
 * out of the running state. Setters, start functions and listeners may kill or free the tween, so
 * after calling one the code asks a NodeHandle whether the tween still exists before it reads a
 * member.
 */
#include "platform/core/Tween.h"

#include <algorithm>

#include "platform/core/Scheduler.h"

namespace stratum {

Tween::Tween(std::string name) : Node(std::move(name)) {}

Tween* Tween::create(Node& owner) {
    Tween* t = owner.add_child(std::make_unique<Tween>());
    t->bind_node(&owner);
    return t;
}

void Tween::enter_tree() {
    // A binding made earlier is kept; a tween without one, even if unbound with null, takes its
    // parent.
    if (!bound_set_ && get_parent()) bind_node(get_parent());
}

Tween& Tween::add_step(double duration, Ease curve, std::function<void()> start, std::function<void(double)> apply) {
    if (!std::isfinite(duration) || duration < 0) duration = 0;
    Step step{duration, curve, std::move(start), std::move(apply)};
    // With no group to join yet, a step after parallel() opens the first group itself.
    if (join_next_ && !groups_.empty()) groups_.back().push_back(std::move(step));
    else groups_.push_back({std::move(step)});
    join_next_ = false;
    return *this;
}

Tween& Tween::tween_interval(double seconds) { return add_step(seconds, Ease::linear, nullptr, nullptr); }

Tween& Tween::tween_callback(std::function<void()> fn) {
    // A zero-length step is over on its first pass, so fn runs once in each loop.
    return add_step(0, Ease::linear, nullptr, [fn = std::move(fn)](double) {
        if (fn) fn();
    });
}

Tween& Tween::parallel() {
    join_next_ = true;
    return *this;
}

Tween& Tween::set_loops(int loops) {
    loops_ = std::max(0, loops);
    return *this;
}

Tween& Tween::set_auto_free(bool on) {
    auto_free_ = on;
    return *this;
}

Tween& Tween::bind_node(const Node* node) {
    bound_ = node;
    // Remembers that a node was bound, so bound_gone() can tell a node that went away from none at
    // all.
    bound_set_ = node != nullptr;
    return *this;
}

double Tween::group_duration(const std::vector<Step>& group) {
    double d = 0;
    for (const Step& s : group) d = std::max(d, s.duration);
    return d;
}

double Tween::get_duration() const {
    double d = 0;
    for (const auto& g : groups_) d += group_duration(g);
    return d;
}

bool Tween::bound_gone() const {
    if (!bound_set_) return false;
    const Node* n = bound_.get();
    return !n || n->is_dying();
}

void Tween::end(State state) {
    if (state_ != State::running) return;
    // Set before the signal, so a listener that calls kill() finds the tween already ended and
    // changes nothing.
    state_ = state;
    const NodeHandle<Tween> self(this);
    if (state == State::finished) finished.emit();
    if (self && auto_free_ && !is_queued_for_deletion() && get_parent()) queue_free();
}

void Tween::kill() { end(State::killed); }

void Tween::process(double dt) { advance(dt); }

void Tween::advance(double dt) {
    if (state_ != State::running) return;
    if (bound_gone()) {
        end(State::killed);
        return;
    }
    if (groups_.empty()) {
        end(State::finished);
        return;
    }
    constexpr double eps = Scheduler::TIME_EPSILON;
    // A negative or non-finite dt counts as 0, which still starts the group and runs its
    // zero-length steps.
    double left = std::isfinite(dt) && dt > 0 ? dt : 0;
    const double run_length = get_duration();
    const NodeHandle<Tween> self(this);
    // A setter may kill the tween, free its node or run the loop; check after each call.
    auto still = [&] { return self && state_ == State::running && !bound_gone(); };
    while (true) {
        const std::vector<Step>& group = groups_[group_];
        if (!group_started_) {
            group_started_ = true;
            time_ = 0;
            done_.assign(group.size(), false);
            for (const Step& s : group) {
                if (s.start) s.start();
                if (!still()) return;
            }
        }
        time_ += left;
        left = 0;
        for (std::size_t i = 0; i < group.size(); ++i) {
            if (done_[i]) continue;
            const Step& s = group[i];
            // The tolerance absorbs rounding in the summed frame times. It also makes a zero
            // duration count as over, so the division below never has a zero divisor.
            const bool over = time_ + eps >= s.duration;
            if (over) done_[i] = true;
            if (s.apply) s.apply(over ? ease(s.curve, 1.0) : ease(s.curve, time_ / s.duration));
            if (!still()) return;
        }
        const double length = group_duration(group);
        if (time_ + eps < length) return;
        // Steps of 0.3 and 0.5 with dt 0.4: the first ends with 0.1 left, and the second starts at
        // 0.1. The tolerance can end a group slightly early, hence the floor of 0.
        left = std::max(0.0, time_ - length);
        group_started_ = false;
        if (++group_ < groups_.size()) continue;
        group_ = 0;
        ++loops_done_;
        if (loops_ > 0 && loops_done_ >= loops_) {
            end(State::finished);
            return;
        }
        // An endless run of nothing but calls would spin for ever inside one frame.
        if (run_length <= eps) return;
    }
}

}  // namespace stratum
