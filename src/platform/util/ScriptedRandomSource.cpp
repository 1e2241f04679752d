/*
 * Replays two lists as the game's chance draws for as long as the object lives, restoring the
 * previous source afterwards, so nested instances must end in reverse order.
 */
#include "platform/util/ScriptedRandomSource.h"

#include <utility>

namespace stratum {

ScriptedRandomSource::ScriptedRandomSource(std::vector<double> reals, std::vector<std::int64_t> wholes)
    : reals_(std::move(reals)), wholes_(std::move(wholes)), previous_(installed_gameplay_random()) {
    set_gameplay_random_for_tests(this);
}

ScriptedRandomSource::~ScriptedRandomSource() { set_gameplay_random_for_tests(previous_); }

double ScriptedRandomSource::randf() {
    const std::size_t n = real_draws_++;
    // The list repeats: with two values, the third draw (n = 2) gives reals_[0] again.
    return reals_.empty() ? 0.0 : reals_[n % reals_.size()];
}

std::int64_t ScriptedRandomSource::randi_range(std::int64_t a, std::int64_t b) {
    const std::size_t n = whole_draws_++;
    const std::int64_t lo = a < b ? a : b;
    const std::int64_t hi = a < b ? b : a;
    if (wholes_.empty()) return lo;
    const std::int64_t v = wholes_[n % wholes_.size()];
    // Keeps the result within the caller's bounds: a scripted 9 for 1 to 6 gives 6.
    return v < lo ? lo : (v > hi ? hi : v);
}

}  // namespace stratum
