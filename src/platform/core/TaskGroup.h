#pragma once
// The tasks of one owner. Destroying the group (or cancel_all) ends them all:
// their frames are destroyed, their locals' destructors run, and none of them
// is resumed again. Every node has one; any other owner (a scene service, a
// test) can hold its own.
#include <cstddef>
#include <memory>
#include <vector>

#include "platform/core/Task.h"

namespace stratum {

class Scheduler;

class TaskGroup {
public:
    TaskGroup() = default;
    ~TaskGroup();
    TaskGroup(const TaskGroup&) = delete;
    TaskGroup& operator=(const TaskGroup&) = delete;

    // Starts `task` on `scheduler` now: it runs up to its first wait. With an
    // owner node, the task is not resumed once that node is queued for deletion.
    void start(const std::shared_ptr<Scheduler>& scheduler, Task task, NodeId owner = {});
    void cancel_all();
    // Tasks started here that have not ended.
    std::size_t running_count() const;

private:
    std::vector<std::shared_ptr<TaskState>> tasks_;
};

}  // namespace stratum
