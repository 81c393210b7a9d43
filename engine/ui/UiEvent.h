// UiEvent: the listener list of a widget (a button's click, a toggle's or slider's value
// change, an input field's end of edit): called in the order added.
#pragma once

#include <cstdint>
#include <cstring>
#include <exception>
#include <functional>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/object/Object.h"
#include "engine/object/Ref.h"
#include "engine/runtime/Log.h"

namespace engine {

// A listener added with an owner and a member function can be removed by the same pair
// (handlers are comparable) and is skipped once its owner is destroyed. Listeners added
// while the event runs wait for the next Invoke; removed ones are skipped at once. An
// exception from a listener is logged and ends only that listener.
template <class... Args>
class UiEvent {
public:
    using Listener = std::function<void(Args...)>;
    using ListenerId = std::uint64_t;

    ListenerId AddListener(Listener listener) {
        m_entries.push_back(Entry{++m_nextId, std::move(listener), {}, {}, false});
        return m_nextId;
    }
    // owner->method(args...) while owner lives.
    template <class T>
        requires std::is_base_of_v<Object, T>
    ListenerId AddListener(T* owner, void (T::*method)(Args...)) {
        Ref<T> ref(owner);
        Entry e{++m_nextId, [ref, method](Args... args) {
                    if (T* o = ref.Get()) (o->*method)(std::forward<Args>(args)...);
                }, owner ? owner->id() : ObjectId{}, MethodKey(method), true};
        m_entries.push_back(std::move(e));
        return m_nextId;
    }
    void RemoveListener(ListenerId id) {
        for (auto& e : m_entries)
            if (e.id == id) e.removed = true;
        Compact();
    }
    // Removes the most recently added listener equal to (owner, method).
    template <class T>
    void RemoveListener(T* owner, void (T::*method)(Args...)) {
        const std::string key = MethodKey(method);
        const ObjectId oid = owner ? owner->id() : ObjectId{};
        for (auto it = m_entries.rbegin(); it != m_entries.rend(); ++it)
            if (it->comparable && !it->removed && it->owner == oid && it->method == key) {
                it->removed = true;
                break;
            }
        Compact();
    }
    void RemoveAllListeners() {
        for (auto& e : m_entries) e.removed = true;
        Compact();
    }
    std::size_t listenerCount() const {
        std::size_t n = 0;
        for (const auto& e : m_entries) n += e.removed ? 0 : 1;
        return n;
    }

    void Invoke(Args... args) {
        const std::size_t count = m_entries.size();
        ++m_depth;
        for (std::size_t i = 0; i < count && i < m_entries.size(); ++i) {
            if (m_entries[i].removed) continue;
            Listener call = m_entries[i].call;  // a listener may remove itself
            try {
                call(args...);
            } catch (const std::exception& e) {
                Log::Exception(e, "UI event listener");
            } catch (...) {
                Log::Exception("unknown exception", "UI event listener");
            }
        }
        --m_depth;
        Compact();
    }

    // Copies carry no listeners: a cloned widget starts with the listeners its template
    // binds, not those of the original.
    UiEvent() = default;
    UiEvent(const UiEvent&) {}
    UiEvent& operator=(const UiEvent&) { return *this; }

private:
    struct Entry {
        ListenerId id;
        Listener call;
        ObjectId owner;
        std::string method;
        bool comparable;
        bool removed = false;
    };
    template <class M>
    static std::string MethodKey(M method) {
        std::string key(sizeof(M), '\0');
        std::memcpy(key.data(), &method, sizeof(M));
        return key;
    }
    void Compact() {
        if (m_depth > 0) return;
        std::erase_if(m_entries, [](const Entry& e) { return e.removed; });
    }

    std::vector<Entry> m_entries;
    ListenerId m_nextId = 0;
    int m_depth = 0;
};

}  // namespace engine
