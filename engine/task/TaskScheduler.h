// TaskScheduler: runs the started tasks in the tasks phase and ends those whose owner is gone.
#pragma once

#include <coroutine>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/object/Ref.h"
#include "engine/task/Task.h"

namespace engine {

class AsyncOperation;
class Component;
class GameObject;

// What a suspended task waits for.
struct TaskWait {
    enum class Kind { None, Frame, Seconds, RealSeconds, Until, Operation };
    Kind kind = Kind::None;
    std::int64_t minFrame = 0;  // resume no earlier than this frame
    double until = 0.0;         // game or unscaled time
    std::function<bool()> predicate;
    std::shared_ptr<AsyncOperation> operation;
};

struct TaskEntry {
    std::uint64_t id = 0;
    Task::Handle root;
    std::coroutine_handle<> resumePoint;  // the innermost suspended coroutine
    TaskWait wait;
    Ref<GameObject> owner;
    Ref<Component> ownerComponent;  // when a component started it
    GameObject* ownerObject = nullptr;  // for its task count; valid while `owner` resolves
    bool running = false;
    bool stopRequested = false;
    bool done = false;
};

// Owned by the Application.
class TaskScheduler {
public:
    TaskScheduler();
    ~TaskScheduler();

    TaskHandle Start(GameObject* owner, Component* ownerComponent, Task task);
    void Stop(std::uint64_t id);
    bool IsRunning(std::uint64_t id) const;
    // Ends every task owned by the object (or any of its components).
    void StopOwnedBy(const GameObject* object);
    // Ends every task a component started.
    void StopOwnedBy(const Component* component);
    // The tasks phase: resumes every task whose wait is over (fixed range: tasks started
    // meanwhile wait for the next frame, apart from their first run).
    void ResumeReady();
    std::size_t runningCount() const;
    // Seconds of game time (or of the device's, for a wait in real seconds) until the first
    // task whose wait is only for time is due; 0 when some task waits for a frame, a condition
    // or an operation, which the next frame must look at; a negative number when none waits.
    double SecondsUntilDue() const;
    // Destroys every task (shutdown).
    void Clear();

    // The task being run right now (waits attach to it), or nullptr.
    static TaskEntry* Current() { return s_current; }

private:
    void Run(TaskEntry& entry);
    bool OwnerAlive(const TaskEntry& entry) const;
    bool Ready(const TaskEntry& entry) const;
    void Finish(TaskEntry& entry);
    void Compact();

    std::vector<std::unique_ptr<TaskEntry>> m_entries;
    // Each entry's owners, side by side in the entries' order: stopping an object's tasks
    // scans these, not every entry on the heap (a battle recycles dozens of objects a frame
    // among a thousand tasks).
    struct Owners {
        ObjectId object, component;
    };
    std::vector<Owners> m_owners;
    std::uint64_t m_nextId = 1;
    int m_walkDepth = 0;
    static inline TaskEntry* s_current = nullptr;
};

}  // namespace engine
