/*
 * Runs coroutine tasks for game objects: Start gives a task its first run at once, and ResumeReady
 * later resumes each one whose wait is over. Both go through Run, which logs an uncaught exception
 * and hands ended or ownerless tasks to Finish. Finish destroys the coroutine but leaves its entry
 * in place, marked done, so that indices stay valid during a walk; Compact drops such entries once
 * the outermost walk ends. m_entries and m_owners are parallel arrays and must change together.
 */
#include "engine/task/TaskScheduler.h"

#include <algorithm>
#include <exception>

#include "engine/object/Component.h"
#include "engine/object/GameObject.h"
#include "engine/runtime/Log.h"
#include "engine/runtime/Time.h"
#include "engine/task/AsyncOperation.h"

namespace engine {
namespace {

// Prefers the component that started the task; the refs may no longer resolve by the time an error
// is logged.
std::string OwnerName(const TaskEntry& e) {
    if (Component* c = e.ownerComponent.Get()) return c->DebugName();
    if (GameObject* o = e.owner.Get()) return o->Path();
    return "a destroyed object";
}

}  // namespace

TaskScheduler::TaskScheduler() = default;

TaskScheduler::~TaskScheduler() { Clear(); }

// Refuses an invalid task, or an owner that is missing, destroyed or inactive, with an empty
// handle. The handle of an accepted task may already be finished on return, when the task ended
// without waiting.
TaskHandle TaskScheduler::Start(GameObject* owner, Component* ownerComponent, Task task) {
    if (!task.valid()) return {};
    if (!owner || owner->IsDestroyed() || (ownerComponent && ownerComponent->IsDestroyed())) return {};
    if (!owner->activeInHierarchy()) {
        Log::Warning("StartTask: \"" + owner->Path() + "\" is inactive; the task does not run");
        return {};
    }
    auto entry = std::make_unique<TaskEntry>();
    entry->id = m_nextId++;
    entry->root = task.Release();
    entry->resumePoint = entry->root;
    entry->owner = Ref<GameObject>(owner);
    entry->ownerComponent = Ref<Component>(ownerComponent);
    entry->ownerObject = owner;
    ++owner->m_taskCount;
    TaskEntry& e = *entry;
    m_entries.push_back(std::move(entry));
    // Must come before Run: the task may start another one at once, and its pair would otherwise
    // land at this entry's index.
    m_owners.push_back({e.owner.id(), e.ownerComponent.id()});
    // Like a direct call: it runs now, up to its first wait.
    Run(e);
    return TaskHandle(e.id);
}

void TaskScheduler::Run(TaskEntry& e) {
    e.running = true;
    // Runs nest when a task starts another, so the outer task becomes current again afterwards.
    TaskEntry* previous = s_current;
    s_current = &e;
    e.resumePoint.resume();
    s_current = previous;
    // Cleared before the checks below, since Finish only records a request while the entry is
    // running.
    e.running = false;

    // A finished root is still suspended at its end, so its promise can be read here before Finish
    // destroys the frame.
    if (e.root.done()) {
        if (auto error = e.root.promise().error) {
            try {
                std::rethrow_exception(error);
            } catch (const std::exception& ex) {
                Log::Exception(ex, "task of " + OwnerName(e));
            } catch (...) {
                Log::Exception("unknown exception", "task of " + OwnerName(e));
            }
        }
        Finish(e);
    } else if (e.stopRequested || !OwnerAlive(e)) {
        // A stop asked for during the run takes effect here, at the first suspension.
        Finish(e);
    } else if (e.wait.kind == TaskWait::Kind::None) {
        // Suspended on something that is not an engine wait: look again next frame.
        e.wait.kind = TaskWait::Kind::Frame;
        e.wait.minFrame = Time::frameCount() + 1;
    }
}

// An inactive owner counts as gone, so deactivating an object ends its tasks rather than pausing
// them. A null component id means that no component started the task; a set id that no longer
// resolves means that its component is gone.
bool TaskScheduler::OwnerAlive(const TaskEntry& e) const {
    GameObject* owner = e.owner.Get();
    if (!owner || !owner->activeInHierarchy()) return false;
    return e.ownerComponent.id().IsNull() || e.ownerComponent.Get() != nullptr;
}

bool TaskScheduler::Ready(const TaskEntry& e) const {
    const TaskWait& w = e.wait;
    // The frame limit applies to every kind of wait, even one whose time or condition is already
    // met.
    if (Time::frameCount() < w.minFrame) return false;
    switch (w.kind) {
        case TaskWait::Kind::None:
        case TaskWait::Kind::Frame: return true;
        case TaskWait::Kind::Seconds: return Time::timeAsDouble() >= w.until;
        case TaskWait::Kind::RealSeconds: return static_cast<double>(Time::realtimeSinceStartup()) >= w.until;
        // An empty predicate is never ready, whereas a missing operation below counts as done.
        case TaskWait::Kind::Until: return w.predicate && w.predicate();
        case TaskWait::Kind::Operation: return !w.operation || w.operation->isDone();
    }
    return true;
}

void TaskScheduler::Finish(TaskEntry& e) {
    if (e.done) return;
    if (e.running) {
        // A task cannot free its own frame while it runs; it ends at its next wait.
        e.stopRequested = true;
        return;
    }
    // Set before the frame is destroyed, so a destructor in it that stops this same task returns
    // at the check above.
    e.done = true;
    if (GameObject* owner = e.owner.Get()) --owner->m_taskCount;
    e.wait = TaskWait{};
    auto root = std::exchange(e.root, {});
    if (root) root.destroy();
}

void TaskScheduler::Stop(std::uint64_t id) {
    for (auto& e : m_entries)
        if (e->id == id) Finish(*e);
}

// False as soon as a stop is requested, even while the task is still executing; an unknown id also
// gives false.
bool TaskScheduler::IsRunning(std::uint64_t id) const {
    for (const auto& e : m_entries)
        if (e->id == id) return !e->done && !e->stopRequested;
    return false;
}

// Tasks started by a component carry their object's id too, so this ends both kinds.
void TaskScheduler::StopOwnedBy(const GameObject* object) {
    const ObjectId id = object->id();
    // By index: a frame's destructor may start another task meanwhile.
    for (std::size_t i = 0; i < m_owners.size(); ++i)
        if (m_owners[i].object == id) Finish(*m_entries[i]);
}

void TaskScheduler::StopOwnedBy(const Component* component) {
    const ObjectId id = component->id();
    for (std::size_t i = 0; i < m_owners.size(); ++i)
        if (m_owners[i].component == id) Finish(*m_entries[i]);
}

void TaskScheduler::ResumeReady() {
    ++m_walkDepth;
    // Taken once, so entries appended during the walk are left for the next one. Entries live on
    // the heap, so the reference below survives a growing vector.
    const std::size_t n = m_entries.size();
    for (std::size_t i = 0; i < n; ++i) {
        TaskEntry& e = *m_entries[i];
        if (e.done) continue;
        if (e.stopRequested || !OwnerAlive(e)) {
            Finish(e);
            continue;
        }
        bool ready = false;
        try {
            ready = Ready(e);
        } catch (const std::exception& ex) {
            Log::Exception(ex, "task of " + OwnerName(e) + " (wait condition)");
            Finish(e);
            continue;
        }
        if (ready) Run(e);
    }
    --m_walkDepth;
    if (m_walkDepth == 0) Compact();
}

// Closes the gaps in place and keeps the order. With entries A, B, C and B done, C moves to index
// 1 in both arrays, kept ends at 2, and the resize drops the tail.
void TaskScheduler::Compact() {
    std::size_t kept = 0;
    for (std::size_t i = 0; i < m_entries.size(); ++i) {
        if (m_entries[i]->done) continue;
        if (kept != i) {
            m_entries[kept] = std::move(m_entries[i]);
            m_owners[kept] = m_owners[i];
        }
        ++kept;
    }
    m_entries.resize(kept);
    m_owners.resize(kept);
}

double TaskScheduler::SecondsUntilDue() const {
    // Negative means nothing found yet. Waits of 2.5 and 0.8 seconds give 0.8; an overdue wait is
    // raised to 0, which ends the search as nothing can be sooner.
    double soonest = -1.0;
    for (const auto& e : m_entries) {
        if (e->done) continue;
        const TaskWait& w = e->wait;
        // A wait for time is due at its time (never before the next frame, which is the
        // soonest anything is looked at); any other wait at the next frame.
        double left = 0.0;
        if (w.kind == TaskWait::Kind::Seconds) left = w.until - Time::timeAsDouble();
        else if (w.kind == TaskWait::Kind::RealSeconds) left = w.until - static_cast<double>(Time::realtimeSinceStartup());
        left = std::max(left, 0.0);
        if (soonest < 0 || left < soonest) soonest = left;
        if (soonest == 0.0) break;
    }
    return soonest;
}

// Done entries can linger until the next Compact, so the size of the list would count too many.
std::size_t TaskScheduler::runningCount() const {
    return static_cast<std::size_t>(std::count_if(m_entries.begin(), m_entries.end(), [](const auto& e) { return !e->done; }));
}

void TaskScheduler::Clear() {
    // Frames are freed one by one; a destructor in a frame may start or stop tasks meanwhile.
    for (int pass = 0; pass < 4 && !m_entries.empty(); ++pass) {
        // Moved to a local list so that tasks started by destructors go into the emptied member
        // and are picked up by the next pass.
        auto entries = std::move(m_entries);
        m_entries.clear();
        m_owners.clear();
        for (auto& e : entries) {
            e->running = false;
            Finish(*e);
        }
    }
    m_entries.clear();
    m_owners.clear();
}

}  // namespace engine
