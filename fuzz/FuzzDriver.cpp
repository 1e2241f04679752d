// Our own driver of a fuzz target, for builds without clang's libFuzzer:
//   fuzz_<reader> <corpus folder or file>... [--runs N] [--seed S]
//     runs every seed, then N inputs (default 4000) made from them by
//     deterministic mutations (bit flips, bytes and lengths at their edges,
//     cuts, copies, splices); the same S gives the same inputs.
//   fuzz_<reader> --write-seeds <folder>
//     writes the seeds our own code makes for this reader.
// A sanitizer report ends the run; the input that caused it is kept as
// ./fuzz-crash-<n> first.
#include <algorithm>
#include <csignal>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "FuzzTarget.h"

// The sanitizer runtime, when there is one, calls us back before it ends the run.
#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define STRATUM_FUZZ_DEATH_CALLBACK 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__)
#define STRATUM_FUZZ_DEATH_CALLBACK 1
#endif
#ifdef STRATUM_FUZZ_DEATH_CALLBACK
#include <sanitizer/common_interface_defs.h>
#endif

namespace {

// xorshift64*: small, and the same on every compiler.
struct Rng {
    std::uint64_t s;
    std::uint64_t next() {
        s ^= s >> 12;
        s ^= s << 25;
        s ^= s >> 27;
        return s * 0x2545F4914F6CDD1DULL;
    }
    std::size_t below(std::size_t n) { return n == 0 ? 0 : static_cast<std::size_t>(next() % n); }
};

constexpr std::size_t kMaxInput = 1u << 16;

const std::string* g_current = nullptr;
unsigned long g_run = 0;

void keep_current_input() {
    if (g_current == nullptr) return;
    const std::string name = "fuzz-crash-" + std::to_string(g_run);
    std::ofstream(name, std::ios::binary).write(g_current->data(), static_cast<std::streamsize>(g_current->size()));
    std::fprintf(stderr, "input of run %lu kept as %s\n", g_run, name.c_str());
}

// Without a sanitizer: a failed check or a fault keeps the input the same way
// (a diagnostic only, so not strictly what a signal handler may do), then the
// signal ends the run as it would have.
[[maybe_unused]] void on_fatal_signal(int sig) {
    keep_current_input();
    std::signal(sig, SIG_DFL);
    std::raise(sig);
}

void run_one(const std::string& input) {
    g_current = &input;
    LLVMFuzzerTestOneInput(reinterpret_cast<const std::uint8_t*>(input.data()), input.size());
    g_current = nullptr;
}

void put_be32(std::string& s, std::size_t at, std::uint32_t v) {
    for (int i = 0; i < 4 && at + static_cast<std::size_t>(i) < s.size(); ++i)
        s[at + static_cast<std::size_t>(i)] = static_cast<char>((v >> (24 - 8 * i)) & 0xFF);
}

std::string mutate(const std::vector<std::string>& corpus, Rng& rng) {
    std::string s = corpus[rng.below(corpus.size())];
    static const std::uint32_t edges[] = {0, 1, 0x7F, 0x80, 0xFF, 0x7FFF, 0xFFFF, 0x7FFFFFFF, 0x80000000u, 0xFFFFFFFFu};
    static const char* const texts[] = {"\"", "=", "[", "]", "\n", "\\u", "\xff", "\xc3", "-1", "1e999",
                                        "9223372036854775808", "null", "\x00", "{", "\xdb"};
    const std::size_t steps = 1 + rng.below(4);
    for (std::size_t k = 0; k < steps; ++k) {
        const std::size_t at = rng.below(s.size() + 1);
        switch (rng.below(8)) {
            case 0:
                if (!s.empty()) s[rng.below(s.size())] ^= static_cast<char>(1u << rng.below(8));
                break;
            case 1:
                if (!s.empty()) s[rng.below(s.size())] = static_cast<char>(rng.next());
                break;
            case 2:
                if (!s.empty()) put_be32(s, rng.below(s.size()), edges[rng.below(std::size(edges))]);
                break;
            case 3:
                s.insert(at, std::string(1 + rng.below(8), static_cast<char>(rng.next())));
                break;
            case 4:
                if (at < s.size()) s.erase(at, 1 + rng.below(std::min<std::size_t>(s.size() - at, 64)));
                break;
            case 5:
                if (!s.empty()) {
                    const std::size_t from = rng.below(s.size());
                    const std::size_t len = 1 + rng.below(std::min<std::size_t>(s.size() - from, 32));
                    s.insert(at, s.substr(from, len));
                }
                break;
            case 6: {
                const std::string& other = corpus[rng.below(corpus.size())];
                const std::size_t from = rng.below(other.size() + 1);
                s = s.substr(0, at) + other.substr(from);
                break;
            }
            default: {
                const char* t = texts[rng.below(std::size(texts))];
                s.insert(at, t[0] == '\0' ? std::string(1, '\0') : std::string(t));
                break;
            }
        }
        if (s.size() > kMaxInput) s.resize(kMaxInput);
    }
    return s;
}

bool read_whole(const std::filesystem::path& p, std::string& out) {
    std::ifstream in(p, std::ios::binary);
    if (!in) return false;
    out.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return true;
}

int usage(const char* self) {
    std::fprintf(stderr, "usage: %s <corpus folder or file>... [--runs N] [--seed S]\n       %s --write-seeds <folder>\n",
                 self, self);
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
#ifdef STRATUM_FUZZ_DEATH_CALLBACK
    __sanitizer_set_death_callback(keep_current_input);
#else
    for (const int sig : {SIGABRT, SIGSEGV, SIGILL, SIGFPE, SIGBUS}) std::signal(sig, on_fatal_signal);
#endif
    if (argc == 3 && std::strcmp(argv[1], "--write-seeds") == 0) {
        std::filesystem::create_directories(argv[2]);
        const auto seeds = stratum::fuzz::make_seeds();
        for (std::size_t i = 0; i < seeds.size(); ++i) {
            const auto path = std::filesystem::path(argv[2]) / ("seed-" + std::to_string(i));
            std::ofstream(path, std::ios::binary).write(seeds[i].data(), static_cast<std::streamsize>(seeds[i].size()));
        }
        std::printf("%zu seeds written to %s\n", seeds.size(), argv[2]);
        return 0;
    }
    unsigned long runs = 4000;
    std::uint64_t seed = 0x5EED5EEDULL;
    std::vector<std::string> corpus;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if ((arg == "--runs" || arg == "--seed") && i + 1 < argc) {
            const unsigned long long v = std::strtoull(argv[++i], nullptr, 0);
            if (arg == "--runs") runs = static_cast<unsigned long>(v);
            else seed = v == 0 ? 1 : v;
            continue;
        }
        const std::filesystem::path p(arg);
        std::string bytes;
        if (std::filesystem::is_directory(p)) {
            std::vector<std::filesystem::path> files;
            for (const auto& e : std::filesystem::directory_iterator(p))
                if (e.is_regular_file()) files.push_back(e.path());
            std::sort(files.begin(), files.end());  // the same order everywhere
            for (const auto& f : files)
                if (read_whole(f, bytes)) corpus.push_back(bytes);
        } else if (read_whole(p, bytes)) {
            corpus.push_back(bytes);
        } else {
            return usage(argv[0]);
        }
    }
    if (corpus.empty()) return usage(argv[0]);

    for (const std::string& input : corpus) run_one(input);
    Rng rng{seed};
    for (g_run = 1; g_run <= runs; ++g_run) run_one(mutate(corpus, rng));
    std::printf("%s: %zu seeds and %lu mutated inputs, no fault\n", argv[0], corpus.size(), runs);
    return 0;
}
