/*
 * Claims a randomly named folder by creating it.
 */
#include "support/TempDir.h"

#include <random>
#include <system_error>

namespace stratum::test {

TempDir::TempDir() {
    std::random_device rd;
    for (;;) {
        auto candidate = std::filesystem::temp_directory_path() /
                         ("stratum-test-" + std::to_string(rd()) + std::to_string(rd()));
        std::error_code ec;
        // True only when this call made the folder, so a name already taken leads to a new draw
        // and two fixtures cannot share one.
        if (std::filesystem::create_directory(candidate, ec)) {
            path_ = candidate;
            return;
        }
    }
}

TempDir::~TempDir() {
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
}

}  // namespace stratum::test
