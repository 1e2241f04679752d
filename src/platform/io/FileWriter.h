#pragma once
// FileWriter: one thread that writes files handed to it, in the order they
// were handed, each atomically and flushed (write_file_atomic), so that the
// main loop never waits for a disk. The main loop makes the bytes (the world
// must not change under the encoder) and queues them; failures come back to
// it through take_failures(), never as a call from the writer's thread.
//
// Until a write is done, pending() gives its bytes: a file read back while
// its write waits must read what was queued, never the older file on disk. A
// write that failed keeps its bytes there (held) until forget() or a retry
// writes them.
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace stratum {

class FileWriter {
public:
    // Writes one file; true when it is on disk. The default is write_file_atomic.
    using WriteFunction = std::function<bool(const std::string& path, const std::string& bytes)>;

    FileWriter();
    explicit FileWriter(WriteFunction write);
    // Writes everything still queued, then stops the thread.
    ~FileWriter();
    FileWriter(const FileWriter&) = delete;
    FileWriter& operator=(const FileWriter&) = delete;

    void queue(const std::string& path, std::string bytes);
    // The bytes of the newest write to `path` not on disk yet (queued, being
    // written, or failed and held); nothing when the file on disk is current.
    std::optional<std::string> pending(const std::string& path) const;
    // Whether the newest write to `path` failed (its bytes are held).
    bool failed(const std::string& path) const;
    // Drops what is held for `path` after a failure (the caller has the data again).
    void forget(const std::string& path);
    // Drops everything held after failures (the world they belong to is left).
    void forget_failed();
    // Queues again every held write that failed.
    void retry_failed();
    // Until every queued write is done (written or failed).
    void wait_all();
    // The paths whose writes failed since the last call, in the order they failed.
    std::vector<std::string> take_failures();
    std::size_t queued() const;

private:
    struct Job {
        std::string path;
        std::shared_ptr<const std::string> bytes;
        std::uint64_t ticket = 0;
    };
    struct Pending {
        std::shared_ptr<const std::string> bytes;
        std::uint64_t ticket = 0;
        bool failed = false;
    };
    void run();

    WriteFunction write_;
    mutable std::mutex mutex_;
    std::condition_variable work_, done_;
    std::deque<Job> jobs_;
    bool busy_ = false;
    bool stopping_ = false;
    std::uint64_t next_ticket_ = 0;
    std::map<std::string, Pending> pending_;
    std::vector<std::string> failures_;
    std::thread thread_;
};

}  // namespace stratum
