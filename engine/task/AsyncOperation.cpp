/*
 * Runs each completion callback once, either from Complete or straight away when it is registered
 * late.
 */
#include "engine/task/AsyncOperation.h"

#include <exception>

#include "engine/runtime/Log.h"

namespace engine {
namespace {

// Catching per callback lets the remaining ones run after one throws.
void RunGuarded(const AsyncOperation::Callback& callback, AsyncOperation& op) {
    try {
        callback(op);
    } catch (const std::exception& e) {
        Log::Exception(e, "AsyncOperation completion");
    } catch (...) {
        Log::Exception("unknown exception", "AsyncOperation completion");
    }
}

}  // namespace

void AsyncOperation::OnCompleted(Callback callback) {
    if (!callback) return;
    if (m_done) RunGuarded(callback, *this);
    else m_callbacks.push_back(std::move(callback));
}

void AsyncOperation::Complete() {
    if (m_done) return;
    m_done = true;
    m_progress = 1.0f;
    // Moved out first, so a callback that calls OnCompleted can't change the list being walked.
    auto callbacks = std::move(m_callbacks);
    m_callbacks.clear();
    for (const auto& cb : callbacks) RunGuarded(cb, *this);
}

}  // namespace engine
