/*
 * Each draw loads one atomic pointer and uses the installed source if set, otherwise a generator
 * private to the calling thread.
 */
#include "platform/util/RandomSource.h"

#include <atomic>

#include "platform/util/Random.h"

namespace stratum {

namespace {

std::atomic<RandomSource*> g_installed{nullptr};

Random& thread_generator() {
    // Seeded on the thread's first default draw; its state is never shared, so drawing needs no
    // lock.
    thread_local Random generator = Random::from_entropy();
    return generator;
}

}  // namespace

double randf() {
    if (RandomSource* s = g_installed.load(std::memory_order_acquire)) return s->randf();
    return thread_generator().randf();
}

std::int64_t randi_range(std::int64_t a, std::int64_t b) {
    if (RandomSource* s = g_installed.load(std::memory_order_acquire)) return s->randi_range(a, b);
    return thread_generator().randi_range(a, b);
}

// Release pairs with the acquire loads: a drawing thread sees everything written to the source
// before this store.
void set_gameplay_random_for_tests(RandomSource* source) { g_installed.store(source, std::memory_order_release); }

RandomSource* installed_gameplay_random() { return g_installed.load(std::memory_order_acquire); }

}  // namespace stratum
