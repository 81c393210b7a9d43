// The records of queued raises: the event type, the listener list to call and copies of the
// argument values, delivered by the event bus in its next per-frame pass.
#pragma once

#include <memory>
#include <tuple>
#include <utility>

#include "core/EventType.h"
#include "core/TinyEvent.h"

namespace Core::Events {

// Delivers a record.
class IHandlerEvent {
public:
    virtual ~IHandlerEvent() = default;
    virtual void HandleEvent() = 0;
};

// The event type a record carries.
class IGetEventType {
public:
    virtual ~IGetEventType() = default;
    virtual EventType GetEventType() const = 0;
};

// A queued raise with zero to four arguments. The values are copies taken at the raise (a big
// integer changed by its owner afterwards is delivered as it was); the listener list is
// shared with the bus and called in its state at delivery, so handlers removed in between
// are not called and handlers added in between are.
template <class... Args>
class EventParams final : public IHandlerEvent, public IGetEventType {
public:
    static_assert(sizeof...(Args) <= 4, "events carry at most four arguments");
    using List = TinyEvent<void(Args...)>;

    EventParams(std::shared_ptr<List> tinyEvent, EventType evtType, Args... values)
        : evtType(evtType), tinyEvent(std::move(tinyEvent)), values(std::move(values)...) {}

    void HandleEvent() override {
        if (!tinyEvent) return;
        std::apply([this](const Args&... v) { tinyEvent->Dispatch(v...); }, values);
    }
    EventType GetEventType() const override { return evtType; }

    const EventType evtType;
    const std::shared_ptr<List> tinyEvent;
    const std::tuple<Args...> values;  // value1 to value4, in argument order
};

}  // namespace Core::Events
