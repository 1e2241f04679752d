#include "platform/core/TaskGroup.h"

#include <algorithm>

#include "platform/core/Scheduler.h"

namespace stratum {

TaskGroup::~TaskGroup() { cancel_all(); }

void TaskGroup::start(const std::shared_ptr<Scheduler>& scheduler, Task task, NodeId owner) {
    std::erase_if(tasks_, [](const std::shared_ptr<TaskState>& t) { return t->is_finished(); });
    if (!task.is_valid()) return;
    // Registered before it runs, so a task that ends its own group is cancelled too.
    auto state = std::make_shared<TaskState>(scheduler, owner);
    tasks_.push_back(state);
    std::move(task).start_in(state);
}

void TaskGroup::cancel_all() {
    // Destructors of the tasks' locals may start new tasks here; end those too.
    for (int round = 0; round < 16 && !tasks_.empty(); ++round) {
        std::vector<std::shared_ptr<TaskState>> batch;
        batch.swap(tasks_);
        for (auto& t : batch) t->cancel();
    }
    tasks_.clear();
}

std::size_t TaskGroup::running_count() const {
    return static_cast<std::size_t>(
        std::count_if(tasks_.begin(), tasks_.end(), [](const auto& t) { return !t->is_finished(); }));
}

}  // namespace stratum
