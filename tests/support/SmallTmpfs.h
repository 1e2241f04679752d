#pragma once
// A small tmpfs mounted on a fresh folder, for tests of a full or read-only
// data folder on a real file system. Only a process allowed to mount gets one
// (mounted() says so; the test skips otherwise). Unmounted when it goes.
#include <cstddef>
#include <filesystem>
#include <string>

namespace stratum::test {

class SmallTmpfs {
public:
    SmallTmpfs(const std::filesystem::path& where, std::size_t bytes);
    ~SmallTmpfs();
    SmallTmpfs(const SmallTmpfs&) = delete;
    SmallTmpfs& operator=(const SmallTmpfs&) = delete;

    bool mounted() const { return mounted_; }
    const std::filesystem::path& path() const { return path_; }
    // Remounts read-only or writable again; false when that failed.
    bool set_read_only(bool read_only);
    // Fills the free space with one file, so the next write finds the disk full.
    void fill();
    void unfill();

private:
    std::filesystem::path path_;
    std::size_t bytes_;
    bool mounted_ = false;
};

}  // namespace stratum::test
