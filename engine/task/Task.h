// Task: a C++20 coroutine run by the engine over frames, owned by a game object or
// component. It waits with co_await NextFrame(), WaitSeconds(s), WaitUntil(pred), an
// AsyncOperation, or another Task.
#pragma once

#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <type_traits>
#include <utility>

#include "engine/task/AsyncOperation.h"

namespace engine {

class GameObject;
class Component;
struct TaskEntry;

// A task runs as soon as it is started, up to its first wait, and then in the tasks phase
// of later frames (after Update, before LateUpdate). It ends silently when its owner is
// destroyed or deactivated; an exception escaping it is logged with the owner's path and
// ends that task only.
//
//   engine::Task LoadingPanel::Run() {
//       auto op = scenes.LoadSceneAsync("GameRoot");
//       op->allowSceneActivation = false;
//       while (m_bar < 1.0f) co_await engine::NextFrame();
//       op->allowSceneActivation = true;
//       co_await op;
//   }
//   StartTask(Run());
//
// Warning: a task's frame outlives the call that made it. Capture handles (Ref), not
// references to locals of the caller; `this` is safe only in a task owned by `this`.
class [[nodiscard]] Task {
public:
    struct promise_type;
    using Handle = std::coroutine_handle<promise_type>;

    struct promise_type {
        std::coroutine_handle<> continuation;  // the awaiting task, when nested
        std::exception_ptr error;

        Task get_return_object() { return Task(Handle::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        struct FinalAwaiter {
            bool await_ready() noexcept { return false; }
            std::coroutine_handle<> await_suspend(Handle h) noexcept {
                auto next = h.promise().continuation;
                return next ? next : std::noop_coroutine();
            }
            void await_resume() noexcept {}
        };
        FinalAwaiter final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { error = std::current_exception(); }
    };

    Task() = default;
    Task(Task&& other) noexcept : m_handle(std::exchange(other.m_handle, {})) {}
    Task& operator=(Task&& other) noexcept {
        if (this != &other) {
            Reset();
            m_handle = std::exchange(other.m_handle, {});
        }
        return *this;
    }
    ~Task() { Reset(); }

    bool valid() const { return static_cast<bool>(m_handle); }
    // Gives up ownership of the coroutine frame (the scheduler takes it).
    Handle Release() { return std::exchange(m_handle, {}); }

    // Awaiting a task runs it inside the awaiting one; its exception passes on to the awaiter.
    auto operator co_await() && noexcept {
        struct Awaiter {
            Handle child;
            bool await_ready() const noexcept { return !child || child.done(); }
            std::coroutine_handle<> await_suspend(std::coroutine_handle<> parent) noexcept {
                child.promise().continuation = parent;
                return child;
            }
            void await_resume() const {
                if (child && child.promise().error) std::rethrow_exception(child.promise().error);
            }
        };
        return Awaiter{m_handle};
    }

private:
    explicit Task(Handle h) : m_handle(h) {}
    void Reset() {
        if (m_handle) m_handle.destroy();
        m_handle = {};
    }
    Handle m_handle;
};

// Names a started task so it can be stopped. Outlives the task harmlessly.
class TaskHandle {
public:
    TaskHandle() = default;
    explicit TaskHandle(std::uint64_t id) : m_id(id) {}
    bool IsRunning() const;
    void Stop() const;
    std::uint64_t id() const { return m_id; }
    bool operator==(const TaskHandle&) const = default;

private:
    std::uint64_t m_id = 0;
};

// Starts a task owned by a game object (ends when it is destroyed or deactivated).
TaskHandle StartTask(GameObject* owner, Task task);

// --- waits ---

// Resumes in the tasks phase of the next frame.
struct NextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<> h) const;
    void await_resume() const noexcept {}
};

// Resumes once `seconds` of game time (scaled, stopped while paused) have passed; never in
// the frame it began.
struct WaitSeconds {
    explicit WaitSeconds(float s) : seconds(s) {}
    float seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<> h) const;
    void await_resume() const noexcept {}
};

// The same in unscaled time.
struct WaitSecondsRealtime {
    explicit WaitSecondsRealtime(float s) : seconds(s) {}
    float seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<> h) const;
    void await_resume() const noexcept {}
};

// Goes on at once when the predicate already holds, else in the first tasks phase where it
// does. The predicate is asked once per frame.
struct WaitUntil {
    explicit WaitUntil(std::function<bool()> p) : predicate(std::move(p)) {}
    std::function<bool()> predicate;
    bool await_ready() const { return predicate(); }
    void await_suspend(std::coroutine_handle<> h);
    void await_resume() const noexcept {}
};

// Goes on at once when the operation is already done, else in the first tasks phase after it
// completes (a scene switch completes at the end of a frame: the task goes on in the next).
struct OperationAwaiter {
    std::shared_ptr<AsyncOperation> operation;
    bool await_ready() const;
    void await_suspend(std::coroutine_handle<> h) const;
    void await_resume() const noexcept {}
};
inline OperationAwaiter operator co_await(std::shared_ptr<AsyncOperation> op) { return {std::move(op)}; }
template <class Op>
    requires std::is_base_of_v<AsyncOperation, Op> && (!std::is_same_v<Op, AsyncOperation>)
OperationAwaiter operator co_await(std::shared_ptr<Op> op) { return {std::move(op)}; }

}  // namespace engine
