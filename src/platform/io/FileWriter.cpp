/*
 * Callers hand over bytes under a path, and one background thread writes them out in turn, with
 * the mutex released during the write itself. Under that mutex sit a queue of jobs and a map with
 * the newest bytes of each path. A job and its map entry carry the same ticket, so a finished
 * write can tell whether a later one has replaced it.
 */
#include "platform/io/FileWriter.h"

#include "platform/io/Files.h"

namespace stratum {

FileWriter::FileWriter() : FileWriter(WriteFunction{}) {}

FileWriter::FileWriter(WriteFunction write)
    : write_(write ? std::move(write)
                   : WriteFunction([](const std::string& path, const std::string& bytes) {
                         return write_file_atomic(path, bytes);
                     })) {
    thread_ = std::thread([this] { run(); });
}

FileWriter::~FileWriter() {
    {
        std::lock_guard lock(mutex_);
        // Set under the mutex, or the thread could test its wait condition, miss the change and
        // then sleep through the notify.
        stopping_ = true;
    }
    work_.notify_all();
    if (thread_.joinable()) thread_.join();
}

void FileWriter::queue(const std::string& path, std::string bytes) {
    auto shared = std::make_shared<const std::string>(std::move(bytes));
    {
        std::lock_guard lock(mutex_);
        const std::uint64_t ticket = ++next_ticket_;
        jobs_.push_back({path, shared, ticket});
        // Replaces an older entry, though its job still runs: with tickets 1 and 2 on one path,
        // finishing 1 leaves the entry alone and finishing 2 settles it.
        pending_[path] = {shared, ticket, false};
    }
    work_.notify_one();
}

std::optional<std::string> FileWriter::pending(const std::string& path) const {
    std::lock_guard lock(mutex_);
    const auto it = pending_.find(path);
    if (it == pending_.end()) return std::nullopt;
    return *it->second.bytes;
}

bool FileWriter::failed(const std::string& path) const {
    std::lock_guard lock(mutex_);
    const auto it = pending_.find(path);
    return it != pending_.end() && it->second.failed;
}

void FileWriter::forget(const std::string& path) {
    std::lock_guard lock(mutex_);
    const auto it = pending_.find(path);
    if (it != pending_.end() && it->second.failed) pending_.erase(it);
}

void FileWriter::forget_failed() {
    std::lock_guard lock(mutex_);
    std::erase_if(pending_, [](const auto& kv) { return kv.second.failed; });
}

void FileWriter::retry_failed() {
    {
        std::lock_guard lock(mutex_);
        for (auto& [path, p] : pending_) {
            if (!p.failed) continue;
            // Cleared so that a second call does not queue the same bytes twice.
            p.failed = false;
            p.ticket = ++next_ticket_;
            jobs_.push_back({path, p.bytes, p.ticket});
        }
    }
    work_.notify_one();
}

void FileWriter::wait_all() {
    std::unique_lock lock(mutex_);
    // An empty queue is not enough, since a job leaves it before its write starts.
    done_.wait(lock, [this] { return jobs_.empty() && !busy_; });
}

std::vector<std::string> FileWriter::take_failures() {
    std::lock_guard lock(mutex_);
    std::vector<std::string> out;
    out.swap(failures_);
    return out;
}

std::size_t FileWriter::queued() const {
    std::lock_guard lock(mutex_);
    return jobs_.size() + (busy_ ? 1 : 0);
}

void FileWriter::run() {
    std::unique_lock lock(mutex_);
    while (true) {
        work_.wait(lock, [this] { return stopping_ || !jobs_.empty(); });
        if (jobs_.empty()) {
            // Reached only with no jobs left, so stopping still drains the queue.
            if (stopping_) break;
            continue;
        }
        Job job = std::move(jobs_.front());
        jobs_.pop_front();
        busy_ = true;
        lock.unlock();
        const bool ok = write_(job.path, *job.bytes);
        lock.lock();
        busy_ = false;
        // Looked up only now, as the map may have changed while the mutex was free.
        const auto it = pending_.find(job.path);
        // Only the newest write of a path settles what is pending for it.
        if (it != pending_.end() && it->second.ticket == job.ticket) {
            if (ok) pending_.erase(it);
            else it->second.failed = true;
        }
        // Recorded even when a newer write has replaced this one.
        if (!ok) failures_.push_back(job.path);
        if (jobs_.empty()) done_.notify_all();
    }
    done_.notify_all();
}

}  // namespace stratum
