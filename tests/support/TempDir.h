#pragma once
#include <filesystem>
#include <string>

namespace stratum::test {

// A fresh folder under the system temp dir, removed with everything in it when
// the fixture goes. Each test gets its own, so suites can run in parallel.
class TempDir {
public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    const std::filesystem::path& path() const { return path_; }
    std::filesystem::path operator/(const std::string& rel) const { return path_ / rel; }

private:
    std::filesystem::path path_;
};

}  // namespace stratum::test
