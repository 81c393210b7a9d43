// AsyncOperation: work that finishes in a later frame (a scene load, an HTTP request);
// tasks await it, others watch its progress or take a completion callback.
#pragma once

#include <functional>
#include <vector>

namespace engine {

// Completed on the main thread only. Producers derive from it to carry their result.
class AsyncOperation {
public:
    using Callback = std::function<void(AsyncOperation&)>;

    AsyncOperation() = default;
    virtual ~AsyncOperation() = default;
    AsyncOperation(const AsyncOperation&) = delete;
    AsyncOperation& operator=(const AsyncOperation&) = delete;

    bool isDone() const { return m_done; }
    // 0..1. A scene load held back stops at 0.9 until activation is allowed.
    float progress() const { return m_progress; }

    // Scene loads: false holds the switch back once the scene is ready (progress 0.9).
    bool allowSceneActivation = true;

    // Runs once at completion (at once when already done). Exceptions are logged.
    void OnCompleted(Callback callback);

    // --- producers ---
    void SetProgress(float progress) { m_progress = progress; }
    // Marks done (progress 1) and runs the callbacks. A second call does nothing.
    void Complete();

private:
    bool m_done = false;
    float m_progress = 0.0f;
    std::vector<Callback> m_callbacks;
};

}  // namespace engine
