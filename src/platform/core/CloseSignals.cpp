#include "platform/core/CloseSignals.h"

#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <csignal>
#include <cstring>

namespace stratum {
namespace {

std::atomic<int> first{0};
std::atomic<int> count{0};
// Written from the handler, so a fixed buffer set before any signal can arrive.
char line_buffer[256];
std::size_t line_length = 0;
int line_fd = 1;

extern "C" void on_close_signal(int sig) {
    int expected = 0;
    first.compare_exchange_strong(expected, sig);
    if (count.fetch_add(1) > 0 && line_length > 0) {
        // write() is safe in a handler; a short write only shortens the line.
        [[maybe_unused]] const ssize_t n = ::write(line_fd, line_buffer, line_length);
    }
}

}  // namespace

void CloseSignals::install(const std::string& still_saving_line, int fd) {
    const std::size_t n = std::min(still_saving_line.size(), sizeof line_buffer - 2);
    std::memcpy(line_buffer, still_saving_line.data(), n);
    line_buffer[n] = '\n';
    line_length = n + 1;
    line_fd = fd;
    struct sigaction action {};
    action.sa_handler = on_close_signal;
    sigemptyset(&action.sa_mask);
    // Restarted calls: a signal during a file write must not fail the write.
    action.sa_flags = SA_RESTART;
    for (const int sig : {SIGINT, SIGTERM, SIGHUP}) sigaction(sig, &action, nullptr);
}

bool CloseSignals::requested() { return first.load() != 0; }

int CloseSignals::first_signal() { return first.load(); }

std::string CloseSignals::name(int sig) {
    switch (sig) {
    case SIGINT: return "SIGINT";
    case SIGTERM: return "SIGTERM";
    case SIGHUP: return "SIGHUP";
    default: return "signal " + std::to_string(sig);
    }
}

void CloseSignals::reset() {
    first.store(0);
    count.store(0);
}

}  // namespace stratum
