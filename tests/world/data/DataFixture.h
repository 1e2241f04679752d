#pragma once
// A StaticLoad loaded from a data folder with its console lines captured, so a
// test sees every complaint the loading made.
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "world/StaticLoad.h"

namespace stratum::test {

// The small fixture data set of tests/fixtures/data.
inline std::string fixture_data_dir() {
    if (const char* env = std::getenv("STRATUM_TEST_FIXTURES"); env && *env) return std::string(env) + "/data";
    return (std::filesystem::path(__FILE__).parent_path() / "../../fixtures/data").lexically_normal().string();
}

struct LoadedData {
    std::unique_ptr<StaticLoad> sl = std::make_unique<StaticLoad>();
    std::vector<std::string> console;

    explicit LoadedData(const std::string& folder) {
        sl->console = [this](const std::string& line) { console.push_back(line); };
        sl->load_data_tables(folder);
    }
};

}  // namespace stratum::test
