// The event bus: the publish-and-subscribe seam between subsystems. Third manager of the
// registry; its Update delivers the raises queued since the last frame.
#pragma once

#include <concepts>
#include <cstdint>
#include <deque>
#include <initializer_list>
#include <memory>
#include <string>
#include <type_traits>
#include <typeinfo>
#include <unordered_map>
#include <utility>
#include <vector>

#include "core/EventParams.h"
#include "core/EventType.h"
#include "core/IManager.h"
#include "core/TSingleton.h"
#include "core/TinyEvent.h"

namespace Core::Events {

// A lambda subscription's token. Disconnect() unsubscribes it; it is safe to call after the
// bus emptied itself or when the subscription is already gone.
class Connection {
public:
    Connection() = default;
    Connection(std::weak_ptr<TinyEventBase> list, std::uint64_t token) : m_list(std::move(list)), m_token(token) {}

    void Disconnect();
    bool Connected() const;

private:
    std::weak_ptr<TinyEventBase> m_list;
    std::uint64_t m_token = 0;
};

// Owns a Connection and disconnects it when destroyed or reassigned: a member of the
// subscriber, so that the subscription ends with it.
class ScopedConnection {
public:
    ScopedConnection() = default;
    ScopedConnection(Connection connection) : m_connection(std::move(connection)) {}  // NOLINT
    ScopedConnection(ScopedConnection&& other) noexcept : m_connection(std::exchange(other.m_connection, {})) {}
    ScopedConnection& operator=(ScopedConnection&& other) noexcept {
        if (this != &other) {
            m_connection.Disconnect();
            m_connection = std::exchange(other.m_connection, {});
        }
        return *this;
    }
    ScopedConnection(const ScopedConnection&) = delete;
    ScopedConnection& operator=(const ScopedConnection&) = delete;
    ~ScopedConnection() { m_connection.Disconnect(); }

    void Disconnect() { m_connection.Disconnect(); }
    bool Connected() const { return m_connection.Connected(); }

private:
    Connection m_connection;
};

// A subscriber's connections as one member: assigning a new set ends the old one first in
// effect (the old connections are disconnected by the assignment), Clear() ends them all, and
// they all end with the member. Written in braces, the subscriptions are made left to right,
// and their handlers run in that order (in parentheses the order of the calls is the
// compiler's choice).
//   m_subscriptions = Subscriptions{bus.Subscribe<EventType::UI_OnCoinUpdate>(this, &Hud::OnCoin),
//                                   bus.Subscribe<EventType::UI_OnDpsUpdate>(this, &Hud::OnDps)};
class Subscriptions {
public:
    Subscriptions() = default;
    template <class... C>
        requires(std::same_as<std::decay_t<C>, Connection> && ...)
    explicit Subscriptions(C&&... connections) {
        m_connections.reserve(sizeof...(C));
        (m_connections.emplace_back(std::forward<C>(connections)), ...);
    }
    Subscriptions(Subscriptions&&) noexcept = default;
    Subscriptions& operator=(Subscriptions&& other) noexcept {
        if (this != &other) m_connections = std::move(other.m_connections);
        return *this;
    }

    void Add(Connection connection) { m_connections.emplace_back(std::move(connection)); }
    void Clear() { m_connections.clear(); }
    bool Empty() const { return m_connections.empty(); }

private:
    std::vector<ScopedConnection> m_connections;
};

namespace detail {
template <class F>
struct CallableSignature : CallableSignature<decltype(&F::operator())> {};
template <class C, class R, class... P>
struct CallableSignature<R (C::*)(P...) const> {
    using type = R(std::decay_t<P>...);
};
template <class C, class R, class... P>
struct CallableSignature<R (C::*)(P...)> {
    using type = R(std::decay_t<P>...);
};
template <class T>
inline constexpr bool kIsEventHandler = false;
template <class Sig>
inline constexpr bool kIsEventHandler<EventHandler<Sig>> = true;

template <class F>
concept ListenerCallable = !std::is_member_function_pointer_v<std::decay_t<F>> &&
                           !kIsEventHandler<std::decay_t<F>> && requires { &std::decay_t<F>::operator(); };

// An argument as the handlers take it: itself when its type already is that type, else
// converted (a text literal becomes a std::string).
template <class T>
decltype(auto) AsEventArg(const T& value) {
    if constexpr (std::is_same_v<std::decay_t<T>, EventArg<T>>) return (value);
    else return EventArg<T>(value);
}
}  // namespace detail

// The game's own libraries are built with ZORBITS_GAME_LIBRARY and deprecation as an error:
// there the forms with the event as a run-time value do not build, so every raise and
// subscription of the game is checked against its event's declaration.
#ifdef ZORBITS_GAME_LIBRARY
#define ZORBITS_GENERIC_EVENT_FORM \
    [[deprecated("the game raises and subscribes through the checked forms (Dispatch<EventType::...>)")]]
#else
#define ZORBITS_GENERIC_EVENT_FORM
#endif

// Use from other subsystems: the checked forms, with the event as a template argument. A raise
// or a handler whose argument types are not the event's declared ones (core/EventType.h) does
// not build.
//   auto& bus = Core::Events::EventManager::Instance();
//   m_onLevel = bus.Subscribe<EventType::UI_OnLevelUpdate>(this, &MainPanel::OnLevelUpdate);  // (int, bool)
//   m_subscriptions = Subscriptions{bus.Subscribe<...>(...), bus.Subscribe<...>(...)};
//   bus.Dispatch<EventType::UI_OnLevelUpdate>(level, true);
//   bus.DispatchQueued<EventType::UI_OnSyncHp>(hp, maxHp, fraction);                  // next Update
//   m_conn = bus.AddListener<EventType::UI_OnCoinUpdate>([] { ... });                 // ScopedConnection
// A subscriber keeps its connections as ScopedConnection members, so that they end with it.
// The forms with the event as a run-time value stay for what is generic: there a raise reaches
// only the handlers whose argument types are exactly its own, in the same order (a double does
// not reach a float handler, an int64_t not an int handler), and a mismatch is found only at
// run time. Handlers take arguments by value or const reference. Everything runs on the main
// thread.
// The checked forms and the bus itself are built over the generic forms.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wdeprecated-declarations"
class EventManager final : public TSingleton<EventManager>,
                           public IManager,
                           public IInit,
                           public IUpdate,
                           public IDestroy {
    friend class TSingleton<EventManager>;

public:
    // --- checked forms: the event is a template argument, its declaration checks the types ---

    template <EventType E, class Owner, class C, class R, class... P>
        requires std::derived_from<Owner, C> && HandledBy<E, R(std::decay_t<P>...)>
    Connection Subscribe(Owner* owner, R (C::*method)(P...)) {
        return Subscribe(E, owner, method);
    }
    template <EventType E, class Owner, class C, class R, class... P>
        requires std::derived_from<Owner, C> && HandledBy<E, R(std::decay_t<P>...)>
    Connection Subscribe(Owner* owner, R (C::*method)(P...) const) {
        return Subscribe(E, owner, method);
    }
    template <EventType E, class Owner, class C, class R, class... P>
        requires std::derived_from<Owner, C> && HandledBy<E, R(std::decay_t<P>...)>
    bool AddListener(Owner* owner, R (C::*method)(P...)) {
        return AddListener(E, owner, method);
    }
    template <EventType E, detail::ListenerCallable F>
        requires HandledBy<E, typename detail::CallableSignature<std::decay_t<F>>::type>
    Connection AddListener(F&& function) {
        return AddListener(E, std::forward<F>(function));
    }
    template <EventType E, class Owner, detail::ListenerCallable F>
        requires HandledBy<E, typename detail::CallableSignature<std::decay_t<F>>::type>
    Connection AddListener(Owner* owner, F&& function) {
        return AddListener(E, owner, std::forward<F>(function));
    }
    template <EventType E, class Owner, class C, class R, class... P>
        requires std::derived_from<Owner, C> && HandledBy<E, R(std::decay_t<P>...)>
    void RemoveListener(Owner* owner, R (C::*method)(P...)) {
        RemoveListener(E, owner, method);
    }
    template <EventType E, class... Ts>
        requires RaisableWith<E, Ts...>
    void Dispatch(const Ts&... args) {
        Dispatch(E, args...);
    }
    template <EventType E, class... Ts>
        requires RaisableWith<E, Ts...>
    void DispatchQueued(const Ts&... args) {
        DispatchQueued(E, args...);
    }

    // --- generic forms: the event is a run-time value ---

    // Subscribes owner->method to an event; false (and an error logged) when the same owner
    // and method are subscribed already. The handler type is the method's argument list.
    template <class Owner, class C, class R, class... P>
        requires std::derived_from<Owner, C>
    ZORBITS_GENERIC_EVENT_FORM bool AddListener(EventType type, Owner* owner, R (C::*method)(P...)) {
        return AddListener(type, EventHandler<R(std::decay_t<P>...)>::Bind(owner, method));
    }
    template <class Owner, class C, class R, class... P>
        requires std::derived_from<Owner, C>
    ZORBITS_GENERIC_EVENT_FORM bool AddListener(EventType type, Owner* owner, R (C::*method)(P...) const) {
        return AddListener(type, EventHandler<R(std::decay_t<P>...)>::Bind(owner, method));
    }
    template <class Sig>
    ZORBITS_GENERIC_EVENT_FORM bool AddListener(EventType type, const EventHandler<Sig>& handler) {
        return ListFor<Sig>(type)->AddListener(handler);
    }

    // Subscribes a lambda (with a fixed argument list); the returned token unsubscribes it.
    // With an owner, the lambda is skipped once the owner is destroyed.
    template <detail::ListenerCallable F>
    ZORBITS_GENERIC_EVENT_FORM Connection AddListener(EventType type, F&& function) {
        return Connect(type, std::forward<F>(function), OwnerHandle{});
    }
    template <class Owner, detail::ListenerCallable F>
    ZORBITS_GENERIC_EVENT_FORM Connection AddListener(EventType type, Owner* owner, F&& function) {
        return Connect(type, std::forward<F>(function), OwnerHandle::Of(owner));
    }

    // Subscribes owner->method and returns its connection, for a ScopedConnection member of
    // the owner. The handler type is the method's argument list; the same method may be
    // subscribed twice (each connection ends its own).
    template <class Owner, class C, class R, class... P>
        requires std::derived_from<Owner, C>
    ZORBITS_GENERIC_EVENT_FORM Connection Subscribe(EventType type, Owner* owner, R (C::*method)(P...)) {
        return SubscribeMethod<R, std::decay_t<P>...>(type, owner, method);
    }
    template <class Owner, class C, class R, class... P>
        requires std::derived_from<Owner, C>
    ZORBITS_GENERIC_EVENT_FORM Connection Subscribe(EventType type, Owner* owner, R (C::*method)(P...) const) {
        return SubscribeMethod<R, std::decay_t<P>...>(type, owner, method);
    }

    template <class Owner, class C, class R, class... P>
        requires std::derived_from<Owner, C>
    ZORBITS_GENERIC_EVENT_FORM void RemoveListener(EventType type, Owner* owner, R (C::*method)(P...)) {
        RemoveListener(type, EventHandler<R(std::decay_t<P>...)>::Bind(owner, method));
    }
    template <class Owner, class C, class R, class... P>
        requires std::derived_from<Owner, C>
    ZORBITS_GENERIC_EVENT_FORM void RemoveListener(EventType type, Owner* owner, R (C::*method)(P...) const) {
        RemoveListener(type, EventHandler<R(std::decay_t<P>...)>::Bind(owner, method));
    }
    template <class Sig>
    ZORBITS_GENERIC_EVENT_FORM void RemoveListener(EventType type, const EventHandler<Sig>& handler) {
        if (auto* list = FindList<Sig>(type)) list->RemoveListener(handler);
    }

    // Raises an event at once: its handlers run before this returns. Never throws.
    template <class... Ts>
    ZORBITS_GENERIC_EVENT_FORM void Dispatch(EventType type, const Ts&... args) {
        static_assert(sizeof...(Ts) <= 4, "events carry at most four arguments");
        using Sig = void(EventArg<Ts>...);
        CheckArguments<Ts...>(type);
        auto it = eventMap.find(type);
        if (it == eventMap.end()) return;
        if (std::shared_ptr<TinyEventBase> list = Find(it->second, kSignatureOf<Sig>))
            static_cast<TinyEvent<Sig>&>(*list).Dispatch(detail::AsEventArg(args)...);
    }

    // Raises an event in the bus's next Update, with copies of the arguments. Handlers
    // subscribed after this call but before delivery are called; nothing is queued when the
    // event has no handler of these argument types at the time of the raise.
    template <class... Ts>
    ZORBITS_GENERIC_EVENT_FORM void DispatchQueued(EventType type, const Ts&... args) {
        static_assert(sizeof...(Ts) <= 4, "events carry at most four arguments");
        using Sig = void(EventArg<Ts>...);
        CheckArguments<Ts...>(type);
        auto it = eventMap.find(type);
        if (it == eventMap.end()) return;
        if (std::shared_ptr<TinyEventBase> list = Find(it->second, kSignatureOf<Sig>))
            paramsQueue.push_back(std::make_unique<EventParams<EventArg<Ts>...>>(
                std::static_pointer_cast<TinyEvent<Sig>>(list), type, EventArg<Ts>(args)...));
    }

    // Manager passes: Init does nothing (the bus works before its turn); Update delivers the
    // queue, including records queued by the handlers it calls; Destroy drops every listener
    // list and every pending record.
    void Init() override;
    void Update() override;
    void Destroy() override;

    // Records waiting for the next Update.
    std::size_t QueuedCount() const { return paramsQueue.size(); }
    bool IsHandlingQueue() const { return isHandlingQueue; }


private:
    EventManager() = default;

    // A raise whose arguments differ from the event's declared list reaches no handler: in
    // debug builds every such raise is reported, not dropped without a word.
    template <class... Ts>
    static void CheckArguments([[maybe_unused]] EventType type) {
#ifndef NDEBUG
        ReportUndeclared(type, kSignatureOf<void(EventArg<Ts>...)>, &DescribeArguments<EventArg<Ts>...>);
#endif
    }
    static void ReportUndeclared(EventType type, SignatureId raised, std::string (*describeRaised)());

    using Lists = std::vector<std::shared_ptr<TinyEventBase>>;

    static std::shared_ptr<TinyEventBase> Find(const Lists& lists, SignatureId signature) {
        for (const auto& list : lists)
            if (list->Signature() == signature) return list;
        return nullptr;
    }

    template <class Sig>
    TinyEvent<Sig>* FindList(EventType type) {
        auto it = eventMap.find(type);
        if (it == eventMap.end()) return nullptr;
        return static_cast<TinyEvent<Sig>*>(Find(it->second, kSignatureOf<Sig>).get());
    }

    // The listener list of an event and handler type, created on first subscription and kept
    // (even when emptied) until Destroy.
    template <class Sig>
    std::shared_ptr<TinyEvent<Sig>> ListFor(EventType type) {
        Lists& lists = eventMap[type];
        if (auto list = Find(lists, kSignatureOf<Sig>)) return std::static_pointer_cast<TinyEvent<Sig>>(list);
        auto list = std::make_shared<TinyEvent<Sig>>();
        lists.push_back(list);
        return list;
    }

    template <class R, class... Args, class Owner, class Method>
    Connection SubscribeMethod(EventType type, Owner* owner, Method method) {
        if (!owner) return {};
        using Handler = EventHandler<R(Args...)>;
        auto handler = Handler::FromFunction(
            [owner, method](const Args&... args) -> R { return (owner->*method)(args...); }, OwnerHandle::Of(owner));
        std::shared_ptr<TinyEvent<R(Args...)>> list = ListFor<R(Args...)>(type);
        list->AddListener(handler);
        return Connection(list, handler.Token());
    }

    template <class F>
    Connection Connect(EventType type, F&& function, OwnerHandle owner) {
        using Sig = typename detail::CallableSignature<std::decay_t<F>>::type;
        auto handler = EventHandler<Sig>::FromFunction(std::forward<F>(function), std::move(owner));
        std::shared_ptr<TinyEvent<Sig>> list = ListFor<Sig>(type);
        list->AddListener(handler);
        return Connection(list, handler.Token());
    }

    std::unordered_map<EventType, Lists> eventMap;
    std::deque<std::unique_ptr<IHandlerEvent>> paramsQueue;
    bool isHandlingQueue = false;
};
#pragma GCC diagnostic pop

}  // namespace Core::Events
