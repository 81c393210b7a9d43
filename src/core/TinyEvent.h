// The listener list of one event and one handler type: add, remove and dispatch that stay
// safe while handlers subscribe, unsubscribe or raise events during a dispatch of the list.
#pragma once

#include <cstddef>
#include <cstdint>
#include <exception>
#include <memory>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "core/EventHandler.h"

namespace Core::Events {

// What the event bus and connection tokens need of a listener list without knowing its
// handler type.
class TinyEventBase {
public:
    explicit TinyEventBase(SignatureId signature) : m_signature(signature) {}
    virtual ~TinyEventBase() = default;
    TinyEventBase(const TinyEventBase&) = delete;
    TinyEventBase& operator=(const TinyEventBase&) = delete;

    SignatureId Signature() const { return m_signature; }
    // Unsubscribes the callable with this token (see EventHandler::FromFunction).
    virtual void RemoveToken(std::uint64_t token) = 0;
    virtual bool HasToken(std::uint64_t token) const = 0;

protected:
    // Duplicate subscriptions and handler exceptions are logged, never thrown.
    static void ReportError(const std::string& message);
    static void ReportException(const std::exception* e);

private:
    SignatureId m_signature;
};

template <class Sig>
class TinyEvent;

// Changes made while a dispatch runs wait until the outermost dispatch of the list ends, and
// then apply in the order they were made; so the walk never sees its list shift, a handler
// added during a dispatch is first called by the next one, and a handler removed during a
// dispatch is not called again, not even later in that same walk (its owner may be gone).
template <class R, class... Args>
class TinyEvent<R(Args...)> final : public TinyEventBase {
public:
    using Handler = EventHandler<R(Args...)>;

    TinyEvent() : TinyEventBase(kSignatureOf<R(Args...)>) {}

    // False (and an error logged) when an equal handler is already subscribed, counting the
    // changes still waiting for the end of a running dispatch.
    bool AddListener(const Handler& handler) {
        if (!handler) return false;
        if (m_dispatchDepth == 0) PruneDead();
        if (IsSubscribed(handler)) {
            ReportError("The TinyEvent already has the del : " + handler.Text());
            return false;
        }
        if (m_dispatchDepth > 0) m_pendingAdds.push_back(handler);
        else m_delegates.push_back(Slot{handler});
        return true;
    }

    // Removing a handler that is not subscribed does nothing.
    void RemoveListener(const Handler& handler) {
        for (auto it = m_pendingAdds.begin(); it != m_pendingAdds.end(); ++it) {
            if (*it == handler) {
                m_pendingAdds.erase(it);
                return;
            }
        }
        for (std::size_t i = 0; i < m_delegates.size(); ++i) {
            if (m_delegates[i].removed || !(m_delegates[i].handler == handler)) continue;
            if (m_dispatchDepth > 0) {
                m_delegates[i].removed = true;
                m_hasRemoved = true;
            } else {
                m_delegates.erase(m_delegates.begin() + static_cast<std::ptrdiff_t>(i));
            }
            return;
        }
    }

    // Calls every subscribed handler in subscription order. A handler that throws is logged and
    // ends this dispatch (the handlers after it are not called); the dispatch itself never
    // throws. Handlers whose owner is gone are skipped and dropped.
    void Dispatch(const Args&... args) {
        ++m_dispatchDepth;
        try {
            for (std::size_t i = 0; i < m_delegates.size(); ++i) {
                Slot& slot = m_delegates[i];
                if (slot.removed) continue;
                if (!slot.handler.OwnerAlive()) {
                    slot.removed = true;
                    m_hasRemoved = true;
                    continue;
                }
                slot.handler(args...);
            }
        } catch (const std::exception& e) {
            ReportException(&e);
        } catch (...) {
            ReportException(nullptr);
        }
        if (--m_dispatchDepth == 0) ApplyPending();
    }

    // Forgets every handler, including changes still waiting for a dispatch to end.
    void Clear() {
        m_pendingAdds.clear();
        if (m_dispatchDepth == 0) {
            m_delegates.clear();
            m_hasRemoved = false;
            return;
        }
        for (Slot& slot : m_delegates) slot.removed = true;
        m_hasRemoved = true;
    }

    // Subscribed handlers, counting changes that wait for a running dispatch to end.
    std::size_t Count() const {
        std::size_t n = m_pendingAdds.size();
        for (const Slot& slot : m_delegates)
            if (!slot.removed) ++n;
        return n;
    }
    bool Contains(const Handler& handler) const { return IsSubscribed(handler); }
    int DispatchDepth() const { return m_dispatchDepth; }

    void RemoveToken(std::uint64_t token) override {
        if (token == 0) return;
        if (const Handler* h = FindToken(token)) RemoveListener(Handler(*h));
    }
    bool HasToken(std::uint64_t token) const override { return token != 0 && FindToken(token) != nullptr; }

private:
    struct Slot {
        Handler handler;
        bool removed = false;
    };

    bool IsSubscribed(const Handler& handler) const {
        for (const Slot& slot : m_delegates)
            if (!slot.removed && slot.handler == handler && slot.handler.OwnerAlive()) return true;
        for (const Handler& pending : m_pendingAdds)
            if (pending == handler) return true;
        return false;
    }

    const Handler* FindToken(std::uint64_t token) const {
        for (const Slot& slot : m_delegates)
            if (!slot.removed && slot.handler.Token() == token) return &slot.handler;
        for (const Handler& pending : m_pendingAdds)
            if (pending.Token() == token) return &pending;
        return nullptr;
    }

    // Handlers of destroyed owners would otherwise block a new owner at the same address.
    void PruneDead() {
        for (Slot& slot : m_delegates)
            if (!slot.removed && !slot.handler.OwnerAlive()) {
                slot.removed = true;
                m_hasRemoved = true;
            }
        ApplyPending();
    }

    void ApplyPending() {
        if (m_hasRemoved) {
            std::erase_if(m_delegates, [](const Slot& slot) { return slot.removed; });
            m_hasRemoved = false;
        }
        for (Handler& h : m_pendingAdds) m_delegates.push_back(Slot{std::move(h)});
        m_pendingAdds.clear();
    }

    std::vector<Slot> m_delegates;
    std::vector<Handler> m_pendingAdds;
    int m_dispatchDepth = 0;
    bool m_hasRemoved = false;
};

}  // namespace Core::Events
