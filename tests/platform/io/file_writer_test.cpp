/*
 * Runs FileWriter against an in-memory disk to check write order, read-back of waiting bytes,
 * failures and closing. Paths and bytes go in through queue, pass through the function FakeDisk
 * hands out, and land in written. That function runs on another thread, so wait_all or the
 * writer's closing must come before a test reads written or changes refused_paths without the
 * mutex.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>
#include <condition_variable>
#include <mutex>
#include <string>
#include <vector>

#include "platform/io/FileWriter.h"

namespace stratum {
namespace {

// A disk that records what reached it, may refuse some paths, and can be
// held shut so that writes wait in the queue.
struct FakeDisk {
    std::mutex m;
    std::condition_variable cv;
    bool open = true;
    std::vector<std::pair<std::string, std::string>> written;
    std::vector<std::string> refused_paths;
    FileWriter::WriteFunction function() {
        // The function keeps a pointer to this struct, so the tests declare the disk before the
        // writer and the writer is destroyed first.
        return [this](const std::string& path, const std::string& bytes) {
            std::unique_lock lock(m);
            // Waiting gives up the mutex, so release can take it and set open while a write is
            // stopped here.
            cv.wait(lock, [this] { return open; });
            for (const auto& r : refused_paths)
                if (r == path) return false;
            written.emplace_back(path, bytes);
            return true;
        };
    }
    void hold() {
        std::lock_guard lock(m);
        open = false;
    }
    void release() {
        {
            std::lock_guard lock(m);
            open = true;
        }
        cv.notify_all();
    }
};

TEST(FileWriter, WritesInTheOrderQueued) {
    FakeDisk disk;
    FileWriter writer(disk.function());
    for (const char* step : {"a:1", "b:1", "a:2", "c:1", "b:2"}) {
        // Splits a step at its colon: "a:1" queues the bytes "1" for the path "a".
        const std::string s(step);
        writer.queue(s.substr(0, 1), s.substr(2));
    }
    writer.wait_all();
    const std::vector<std::pair<std::string, std::string>> want = {
        {"a", "1"}, {"b", "1"}, {"a", "2"}, {"c", "1"}, {"b", "2"}};
    EXPECT_EQ(disk.written, want);
    EXPECT_EQ(writer.queued(), 0u);
    EXPECT_TRUE(writer.take_failures().empty());
}

TEST(FileWriter, AWaitingWriteIsReadBackFromTheQueue) {
    FakeDisk disk;
    FileWriter writer(disk.function());
    disk.hold();
    writer.queue("chunk", "old");
    writer.queue("chunk", "new");
    // Whatever the disk holds, the newest queued bytes are what the file is.
    EXPECT_EQ(writer.pending("chunk"), "new");
    EXPECT_FALSE(writer.pending("other"));
    disk.release();
    writer.wait_all();
    EXPECT_FALSE(writer.pending("chunk")) << "on disk now: read the file";
    // Both writes arrive: queuing the same path again does not replace the earlier entry.
    ASSERT_EQ(disk.written.size(), 2u);
    EXPECT_EQ(disk.written.back().second, "new");
}

TEST(FileWriter, AFailureIsReportedAndItsBytesHeldUntilRetried) {
    FakeDisk disk;
    disk.refused_paths = {"full"};
    FileWriter writer(disk.function());
    writer.queue("ok", "1");
    writer.queue("full", "data");
    writer.wait_all();
    EXPECT_EQ(writer.take_failures(), std::vector<std::string>{"full"});
    EXPECT_TRUE(writer.take_failures().empty()) << "reported once";
    EXPECT_TRUE(writer.failed("full"));
    EXPECT_EQ(writer.pending("full"), "data");
    // Space freed: the retry puts it on disk.
    disk.refused_paths.clear();
    writer.retry_failed();
    writer.wait_all();
    EXPECT_FALSE(writer.failed("full"));
    EXPECT_FALSE(writer.pending("full"));
    EXPECT_EQ(disk.written.back(), (std::pair<std::string, std::string>{"full", "data"}));
    // forget drops what a failure held.
    disk.refused_paths = {"full"};
    writer.queue("full", "again");
    writer.wait_all();
    writer.forget("full");
    EXPECT_FALSE(writer.pending("full"));
}

TEST(FileWriter, WaitAndCloseFinishEveryQueuedWrite) {
    FakeDisk disk;
    {
        FileWriter writer(disk.function());
        disk.hold();
        for (int i = 0; i < 50; ++i) writer.queue("f" + std::to_string(i), "x");
        EXPECT_GT(writer.queued(), 0u);
        std::atomic<bool> waited{false};
        std::thread waiter([&] {
            writer.wait_all();
            waited = true;
        });
        // Gives the waiter time to return too early if wait_all ignored the shut disk.
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        EXPECT_FALSE(waited.load()) << "the wait ended with writes still queued";
        disk.release();
        waiter.join();
        EXPECT_EQ(disk.written.size(), 50u);
        disk.hold();
        writer.queue("last", "y");
        // The disk has to open before the scope ends, or the closing writer would wait for it
        // forever.
        disk.release();
    }  // closing writes what is left
    EXPECT_EQ(disk.written.back().first, "last");
}

}  // namespace
}  // namespace stratum
