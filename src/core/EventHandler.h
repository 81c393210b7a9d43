// A handler of the event bus and of listener lists: a callable bound to one owner and one
// member function (or a lambda with its own token), comparable so that it can be removed,
// and holding a weak handle of its owner so that it is never called once the owner is gone.
#pragma once

#include <array>
#include <concepts>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <typeinfo>

#include "core/OwnerHandle.h"
#include "core/TypeName.h"

namespace Core::Events {

// The type a handler takes for an argument of type T: the decayed type, with text literals
// and C strings taken as std::string (so that `Dispatch(e, "abc")` reaches handlers of text).
template <class T>
struct EventArgType {
    using type = std::decay_t<T>;
};
template <>
struct EventArgType<const char*> {
    using type = std::string;
};
template <>
struct EventArgType<char*> {
    using type = std::string;
};
template <class T>
using EventArg = typename EventArgType<std::decay_t<T>>::type;

// Identity of a handler type (its result and argument list), compared as an address.
using SignatureId = const void*;
template <class Sig>
struct SignatureTag {
    static constexpr char id = 0;
};
template <class Sig>
inline constexpr SignatureId kSignatureOf = &SignatureTag<Sig>::id;

namespace detail {
std::uint64_t NextHandlerToken();

// A member-function pointer kept as bytes, so that handlers of any owner class compare.
using MethodBytes = std::array<unsigned char, 2 * sizeof(void*)>;
template <class M>
MethodBytes ToBytes(M method) {
    static_assert(sizeof(M) <= sizeof(MethodBytes), "member function pointer too large");
    MethodBytes bytes{};
    std::memcpy(bytes.data(), &method, sizeof(M));
    return bytes;
}
template <class M>
M FromBytes(const MethodBytes& bytes) {
    M method;
    std::memcpy(&method, bytes.data(), sizeof(M));
    return method;
}
}  // namespace detail

template <class Sig>
class EventHandler;

// Handlers take their arguments by value or by const reference; a handler with a result
// (R not void) can be subscribed but no raise ever reaches it.
template <class R, class... Args>
class EventHandler<R(Args...)> {
public:
    using Function = std::function<R(const Args&...)>;

    EventHandler() = default;

    // owner->method. Two bindings are equal when owner and method are the same.
    // Warning: an owner that is not an engine object has no weak handle; it must unsubscribe
    // before it is deleted (in its destructor at the latest).
    template <class Owner, class C, class MR, class... P>
        requires std::derived_from<Owner, C>
    static EventHandler Bind(Owner* owner, MR (C::*method)(P...)) {
        return BindMethod<Owner, C, decltype(method), P...>(owner, method);
    }
    template <class Owner, class C, class MR, class... P>
        requires std::derived_from<Owner, C>
    static EventHandler Bind(Owner* owner, MR (C::*method)(P...) const) {
        return BindMethod<Owner, C, decltype(method), P...>(owner, method);
    }

    // A callable with a token of its own: equal only to copies of itself. With an owner, it is
    // skipped once the owner is gone, like a member binding.
    static EventHandler FromFunction(Function function, OwnerHandle owner = {}) {
        EventHandler h;
        h.m_function = std::make_shared<const Function>(std::move(function));
        h.m_token = detail::NextHandlerToken();
        h.m_owner = std::move(owner);
        h.m_call = [](const EventHandler& self, const Args&... args) -> R { return (*self.m_function)(args...); };
        return h;
    }

    R operator()(const Args&... args) const { return m_call(*this, args...); }
    explicit operator bool() const { return m_call != nullptr; }

    // False once the owner's weak handle has turned null; always true without a handle.
    bool OwnerAlive() const { return m_owner.Alive(); }
    // Non-zero for callables made by FromFunction.
    std::uint64_t Token() const { return m_token; }

    bool operator==(const EventHandler& other) const {
        if (m_token != 0 || other.m_token != 0) return m_token == other.m_token;
        return m_object == other.m_object && m_call == other.m_call && m_method == other.m_method;
    }

    // How the handler appears in logs: the owner's class and address, or the lambda's token.
    std::string Text() const {
        if (m_token != 0) return "function #" + std::to_string(m_token);
        char address[2 * sizeof(void*) + 3];
        std::snprintf(address, sizeof address, "%p", m_object);
        return (m_ownerType ? TypeName(*m_ownerType) : std::string("?")) + " at " + address;
    }

private:
    template <class Owner, class C, class M, class... P>
    static EventHandler BindMethod(Owner* owner, M method) {
        static_assert(std::is_same_v<void(std::decay_t<P>...), void(Args...)>,
                      "the method's parameters must be the handler's argument types");
        EventHandler h;
        if (!owner) return h;  // an empty handler: subscribing it is refused
        C* object = owner;
        h.m_object = object;
        h.m_ownerType = &typeid(Owner);
        h.m_method = detail::ToBytes(method);
        h.m_owner = OwnerHandle::Of(owner);
        h.m_call = &InvokeMethod<C, M>;
        return h;
    }

    // One invoker per (class, method type), not per owner type, so that a binding made through
    // a derived pointer equals one made through the class that declares the method.
    template <class C, class M>
    static R InvokeMethod(const EventHandler& self, const Args&... args) {
        C* target = static_cast<C*>(self.m_object);
        if constexpr (std::is_void_v<R>) (target->*detail::FromBytes<M>(self.m_method))(args...);
        else return static_cast<R>((target->*detail::FromBytes<M>(self.m_method))(args...));
    }

    using Call = R (*)(const EventHandler&, const Args&...);

    void* m_object = nullptr;
    Call m_call = nullptr;
    detail::MethodBytes m_method{};
    std::uint64_t m_token = 0;
    std::shared_ptr<const Function> m_function;
    const std::type_info* m_ownerType = nullptr;
    OwnerHandle m_owner;
};

}  // namespace Core::Events
