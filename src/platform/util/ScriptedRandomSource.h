#pragma once
// A gameplay random source that replays chosen values, for tests that must
// force a chance draw. While it lives it is the installed source; on
// destruction the source installed before it comes back.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/util/RandomSource.h"

namespace stratum {

class ScriptedRandomSource : public RandomSource {
public:
    // randf() returns `reals` in turn and randi_range() returns `wholes` in
    // turn, each list starting over when used up. An empty list gives 0.0,
    // or the lower bound for whole numbers.
    explicit ScriptedRandomSource(std::vector<double> reals, std::vector<std::int64_t> wholes = {});
    ~ScriptedRandomSource() override;
    ScriptedRandomSource(const ScriptedRandomSource&) = delete;
    ScriptedRandomSource& operator=(const ScriptedRandomSource&) = delete;

    double randf() override;
    // The scripted value, clamped into the asked range.
    std::int64_t randi_range(std::int64_t a, std::int64_t b) override;

    // How many draws were made, so a test can tell that a path drew nothing.
    std::size_t real_draws() const { return real_draws_; }
    std::size_t whole_draws() const { return whole_draws_; }

private:
    std::vector<double> reals_;
    std::vector<std::int64_t> wholes_;
    std::size_t real_draws_ = 0;
    std::size_t whole_draws_ = 0;
    RandomSource* previous_ = nullptr;
};

}  // namespace stratum
