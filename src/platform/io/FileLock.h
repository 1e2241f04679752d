#pragma once
// FileLock: an exclusive advisory lock on a file (flock), held while the
// object lives. The kernel drops it when the process ends in any way, a kill
// or a crash included, so a lock is never left standing. Two openers conflict
// even within one process, since each opens the file anew.
#include <string>

namespace stratum {

class FileLock {
public:
    enum class Result {
        locked,        // this object holds the lock
        held_elsewhere,  // another opener holds it
        unavailable,   // the file could not be opened or made (a read-only folder)
    };

    FileLock() = default;
    ~FileLock();
    FileLock(FileLock&& other) noexcept;
    FileLock& operator=(FileLock&& other) noexcept;
    FileLock(const FileLock&) = delete;
    FileLock& operator=(const FileLock&) = delete;

    // Takes the lock on `path` (made when missing) without waiting. Any lock
    // this object held before is released first.
    Result acquire(const std::string& path);
    void release();
    bool held() const { return fd_ >= 0; }

private:
    int fd_ = -1;
};

}  // namespace stratum
