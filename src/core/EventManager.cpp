// The event bus's manager passes and connection tokens.
#include "core/EventManager.h"

#include "engine/runtime/Application.h"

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
