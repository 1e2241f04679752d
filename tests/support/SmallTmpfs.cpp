/*
 * Mounts a tmpfs of a given size and makes it full, free or read-only through plain system calls.
 * The constructor's mount result is kept, and both the remount and the destructor act only after a
 * mount that worked.
 */
#include "support/SmallTmpfs.h"

#include <fcntl.h>
#include <sys/mount.h>
#include <unistd.h>

#include <system_error>
#include <vector>

namespace stratum::test {

SmallTmpfs::SmallTmpfs(const std::filesystem::path& where, std::size_t bytes) : path_(where), bytes_(bytes) {
    std::error_code ec;
    std::filesystem::create_directories(path_, ec);
    const std::string options = "size=" + std::to_string(bytes_) + ",mode=0755";
    mounted_ = ::mount("tmpfs", path_.c_str(), "tmpfs", 0, options.c_str()) == 0;
}

SmallTmpfs::~SmallTmpfs() {
    if (mounted_) ::umount2(path_.c_str(), MNT_DETACH);
}

bool SmallTmpfs::set_read_only(bool read_only) {
    if (!mounted_) return false;
    const std::string options = "size=" + std::to_string(bytes_);
    // Leaving MS_RDONLY out of a remount is what makes the folder writable again.
    const unsigned long flags = MS_REMOUNT | (read_only ? MS_RDONLY : 0);
    return ::mount("tmpfs", path_.c_str(), "tmpfs", flags, options.c_str()) == 0;
}

void SmallTmpfs::fill() {
    const std::string filler = (path_ / "filler").string();
    const int fd = ::open(filler.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
    if (fd < 0) return;
    std::vector<char> block(4096, 'f');
    // Blocks of 4096 bytes fill most of it quickly; a short write is still above zero, so the loop
    // ends once write fails.
    while (::write(fd, block.data(), block.size()) > 0) {
    }
    // Then byte by byte, so not even a small write fits.
    while (::write(fd, block.data(), 1) > 0) {
    }
    ::close(fd);
}

void SmallTmpfs::unfill() {
    std::error_code ec;
    std::filesystem::remove(path_ / "filler", ec);
}

}  // namespace stratum::test
