/*
 * Turns each co_await into a wait record on the running task's entry, and routes starting,
 * stopping and querying tasks to the current application's scheduler.
 */
#include "engine/task/Task.h"

#include <stdexcept>

#include "engine/runtime/Application.h"
#include "engine/runtime/Time.h"
#include "engine/task/TaskScheduler.h"

namespace engine {
namespace {

// The wait is recorded on the task being run; a co_await outside a started task has nobody
// to resume it, so it fails inside the coroutine instead of hanging it forever.
TaskEntry& Waiting(std::coroutine_handle<> h) {
    TaskEntry* entry = TaskScheduler::Current();
    if (!entry) throw std::logic_error("co_await in a task that was not started with StartTask");
    // In nested tasks this is the innermost coroutine, while the entry belongs to the started one.
    entry->resumePoint = h;
    entry->wait = TaskWait{};
    // A wait begun in frame 7 gets 8.
    entry->wait.minFrame = Time::frameCount() + 1;
    return *entry;
}

}  // namespace

bool TaskHandle::IsRunning() const {
    Application* app = Application::Current();
    return app && m_id != 0 && app->tasks().IsRunning(m_id);
}

void TaskHandle::Stop() const {
    if (Application* app = Application::Current(); app && m_id != 0) app->tasks().Stop(m_id);
}

TaskHandle StartTask(GameObject* owner, Task task) {
    Application* app = Application::Current();
    // Without an application the task is destroyed unrun, and the handle's id of 0 never counts as
    // running.
    if (!app) return {};
    return app->tasks().Start(owner, nullptr, std::move(task));
}

void NextFrame::await_suspend(std::coroutine_handle<> h) const { Waiting(h).wait.kind = TaskWait::Kind::Frame; }

void WaitSeconds::await_suspend(std::coroutine_handle<> h) const {
    TaskEntry& e = Waiting(h);
    e.wait.kind = TaskWait::Kind::Seconds;
    // An absolute deadline: 2.5 seconds asked at 10.0 gives 12.5.
    e.wait.until = Time::timeAsDouble() + seconds;
}

void WaitSecondsRealtime::await_suspend(std::coroutine_handle<> h) const {
    TaskEntry& e = Waiting(h);
    e.wait.kind = TaskWait::Kind::RealSeconds;
    e.wait.until = static_cast<double>(Time::realtimeSinceStartup()) + seconds;
}

void WaitUntil::await_suspend(std::coroutine_handle<> h) {
    TaskEntry& e = Waiting(h);
    e.wait.kind = TaskWait::Kind::Until;
    e.wait.predicate = predicate;
}

// A null operation counts as done, so awaiting the result of loading an unknown scene goes
// straight on.
bool OperationAwaiter::await_ready() const { return !operation || operation->isDone(); }

void OperationAwaiter::await_suspend(std::coroutine_handle<> h) const {
    TaskEntry& e = Waiting(h);
    e.wait.kind = TaskWait::Kind::Operation;
    e.wait.operation = operation;
    // Lifts the next-frame minimum set by Waiting.
    e.wait.minFrame = 0;
}

}  // namespace engine
