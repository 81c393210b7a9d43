// The event bus's manager passes and connection tokens.
#include "core/EventManager.h"

#include <string>
#include <utility>

#include "engine/runtime/Log.h"

namespace Core::Events {
void Connection::Disconnect() {
    if (auto list = m_list.lock()) list->RemoveToken(m_token);
    m_list.reset();
    m_token = 0;
}

bool Connection::Connected() const {
    auto list = m_list.lock();
    return list && list->HasToken(m_token);
}

void EventManager::ReportUndeclared(EventType type, SignatureId raised, std::string (*describeRaised)()) {
    const std::string_view name = EventTypeName(type);
    if (name.empty()) return;
    const EventTypeInfo& declared = EventTypeCatalogue()[static_cast<std::size_t>(type)];
    if (declared.raise == raised) return;
    engine::Log::Error("EventManager: " + std::string(name) + " raised with (" + describeRaised() +
                       "); its handlers take (" + std::string(declared.arguments) + "): nothing receives it");
}

void EventManager::Init() {}

void EventManager::Update() {
    isHandlingQueue = true;
    // Taken out before delivery: a handler may queue more (delivered in this same drain) or
    // empty the bus.
    while (!paramsQueue.empty()) {
        std::unique_ptr<IHandlerEvent> record = std::move(paramsQueue.front());
        paramsQueue.pop_front();
        if (record) record->HandleEvent();
    }
    isHandlingQueue = false;
}

void EventManager::Destroy() {
    eventMap.clear();
    paramsQueue.clear();
    isHandlingQueue = false;
}

}  // namespace Core::Events
