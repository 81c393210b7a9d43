// The lazily created, process-wide single instance of a plain class: every manager of the
// registry and the player's data and progress records are reached through one of these.
#pragma once

#include <atomic>
#include <mutex>
#include <type_traits>

// Use: `class PlayerData : public TSingleton<PlayerData> { friend class TSingleton<PlayerData>;
// PlayerData(); ... };` A derived class has exactly one constructor, private and without
// parameters, so nothing but Instance() can make one; a class that breaks the rule does not
// build. Instance() runs only the constructor: a manager's Init is called later by the
// registry, never here.
template <class T>
class TSingleton {
public:
    TSingleton(const TSingleton&) = delete;
    TSingleton& operator=(const TSingleton&) = delete;

    // T's only instance, created on first use. Safe from any thread: creation happens once,
    // under T's own lock. A constructor that throws leaves no instance; the next read tries
    // again.
    static T& Instance() {
        static_assert(!std::is_default_constructible_v<T>,
                      "The constructor for a TSingleton class must be private and take no parameters.");
        T* instance = s_instance.load(std::memory_order_acquire);
        if (instance) return *instance;
        std::lock_guard lock(s_lock);
        instance = s_instance.load(std::memory_order_relaxed);
        if (!instance) {
            instance = new T();
            s_instance.store(instance, std::memory_order_release);
        }
        return *instance;
    }

    // True once Instance() has created T.
    static bool HasInstance() { return s_instance.load(std::memory_order_acquire) != nullptr; }

    // Deletes the instance so that the next Instance() builds a fresh one.
    // Warning: for test teardown only; every reference to the old instance dangles afterwards.
    static void ResetInstanceForTests() {
        std::lock_guard lock(s_lock);
        delete s_instance.exchange(nullptr, std::memory_order_acq_rel);
    }

protected:
    TSingleton() = default;
    ~TSingleton() = default;

private:
    static inline std::atomic<T*> s_instance{nullptr};
    static inline std::mutex s_lock;
};
