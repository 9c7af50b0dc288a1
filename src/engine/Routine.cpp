/*
 * Runs timed coroutines cooperatively, one step at a time. Start queues a task and runs its first
 * step; when the routine reaches a wait, await_suspend finds the current task through the two
 * file-level pointers and records there which coroutine to resume and when. Resume, called with a
 * kind of wait, steps the tasks that are due. Stopping only marks a task, and Sweep destroys the
 * marked ones once no step is on the stack, which `depth_` counts.
 */
#include "engine/Routine.h"

#include <algorithm>

namespace wimbly {

namespace {
RoutineTask* running = nullptr;
RoutineScheduler* runningScheduler = nullptr;
}  // namespace

RoutineTask* RoutineScheduler::Running() {
    return running;
}

void WaitAwaiter::await_suspend(std::coroutine_handle<> handle) {
    RoutineTask* task = running;
    if (!task) return;  // awaited outside a scheduler: the routine simply stays suspended
    task->leaf = handle;
    task->wait = std::move(wait);
    auto& scheduler = *runningScheduler;
    switch (task->wait.kind) {
        // A due time of 0 or more means that a timed wait has just ended. If it was due at 1.0 and
        // the frame noticed it at 1.016, Seconds(0.5f) now ends at 1.5, not 1.516.
        case Wait::Kind::GameTime: {
            const double from = task->dueGame >= 0 ? task->dueGame : scheduler.gameTime;
            task->wait.until = from + task->wait.seconds;
            break;
        }
        case Wait::Kind::RealTime: {
            const double from = task->dueReal >= 0 ? task->dueReal : scheduler.realTime;
            task->wait.until = from + task->wait.seconds;
            break;
        }
        default: break;
    }
    // Clearing both makes the link last for one wait: after a frame or condition wait, the next
    // timed wait counts from the clock again.
    task->dueGame = task->dueReal = -1;
}

RoutineScheduler::~RoutineScheduler() {
    for (auto& task : tasks_) {
        if (task->root) task->root.destroy();
    }
}

void RoutineScheduler::Start(const Component* owner, RoutineKey key, Routine routine) {
    auto task = std::make_unique<RoutineTask>();
    task->key = key;
    task->owner = owner;
    task->root = routine.Release();
    if (!task->root) return;
    task->leaf = task->root;
    RoutineTask& started = *task;
    tasks_.push_back(std::move(task));
    Run(started);
}

void RoutineScheduler::Run(RoutineTask& task) {
    RoutineTask* outerTask = running;
    RoutineScheduler* outerScheduler = runningScheduler;
    running = &task;
    runningScheduler = this;
    task.running = true;
    ++depth_;
    task.leaf.resume();
    --depth_;
    task.running = false;
    // Put back rather than cleared, since a step may start another routine and then go on to a
    // wait of its own.
    running = outerTask;
    runningScheduler = outerScheduler;
    if (task.root.done()) task.stopped = true;
    if (depth_ == 0) Sweep();
}

void RoutineScheduler::Stop(RoutineKey key) {
    for (auto& task : tasks_) {
        if (task->key == key) task->stopped = true;
    }
    if (depth_ == 0) Sweep();
}

void RoutineScheduler::StopAll(const Component* owner) {
    for (auto& task : tasks_) {
        if (task->owner == owner) task->stopped = true;
    }
    if (depth_ == 0) Sweep();
}

bool RoutineScheduler::IsRunning(RoutineKey key) const {
    return std::any_of(tasks_.begin(), tasks_.end(),
                       [&](const auto& task) { return task->key == key && !task->stopped; });
}

size_t RoutineScheduler::Count() const {
    return std::count_if(tasks_.begin(), tasks_.end(),
                         [](const auto& task) { return !task->stopped; });
}

bool RoutineScheduler::Due(const RoutineTask& task, Wait::Kind kind) const {
    if (task.stopped || task.running) return false;
    const Wait& wait = task.wait;
    if (kind == Wait::Kind::NextFrame) {
        // Each frame's update pass also checks the clocks and the conditions.
        switch (wait.kind) {
            case Wait::Kind::NextFrame: return true;
            // 0.1f is about 0.1000000015 as a double, so without the tolerance a clock at 0.1
            // would miss a wait begun at 0.
            case Wait::Kind::GameTime: return gameTime >= wait.until - kTimeTolerance;
            case Wait::Kind::RealTime: return realTime >= wait.until - kTimeTolerance;
            case Wait::Kind::Condition: return !wait.condition || wait.condition();
            default: return false;
        }
    }
    return wait.kind == kind;
}

void RoutineScheduler::Resume(Wait::Kind kind) {
    // Routines started during this pass wait for the next one, as the frame they were started in
    // has already run their first step.
    const size_t count = tasks_.size();
    // With the depth raised no step sweeps, so the list can grow but not shrink, and `i` stays on
    // the same task.
    ++depth_;
    for (size_t i = 0; i < count && i < tasks_.size(); ++i) {
        RoutineTask& task = *tasks_[i];
        if (!Due(task, kind)) continue;
        if (task.wait.kind == Wait::Kind::GameTime) task.dueGame = task.wait.until;
        if (task.wait.kind == Wait::Kind::RealTime) task.dueReal = task.wait.until;
        Run(task);
    }
    --depth_;
    if (depth_ == 0) Sweep();
}

void RoutineScheduler::Sweep() {
    // Destroying a routine runs the destructors of its locals, which may stop other routines;
    // take the finished ones out first so that the list is not changed while it is walked.
    std::vector<std::unique_ptr<RoutineTask>> finished;
    auto keep = std::stable_partition(tasks_.begin(), tasks_.end(),
                                      [](const auto& task) { return !task->stopped; });
    std::move(keep, tasks_.end(), std::back_inserter(finished));
    tasks_.erase(keep, tasks_.end());
    // Holding the depth up keeps a Stop made by one of these destructors from sweeping again; what
    // it marks stays in the list, never due, until the next sweep.
    ++depth_;
    for (auto& task : finished) {
        if (task->root) task->root.destroy();
    }
    --depth_;
}

}  // namespace wimbly
