// The event bus's manager passes and connection tokens.
#include "core/EventManager.h"

#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/BigInteger.h"
#include "core/TypeName.h"
#include "engine/input/Input.h"
#include "engine/runtime/Math.h"
#include "engine/runtime/Application.h"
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

namespace {

std::string WordFor(const std::type_info& type) {
    static const std::pair<const std::type_info*, const char*> kWords[] = {
        {&typeid(bool), "bool"},
        {&typeid(std::int32_t), "int"},
        {&typeid(std::int64_t), "64-bit integer"},
        {&typeid(float), "float"},
        {&typeid(double), "double"},
        {&typeid(std::string), "text"},
        {&typeid(nlohmann::json), "JSON"},
        {&typeid(BigInteger), "big integer"},
        {&typeid(std::vector<int>), "int array"},
        {&typeid(engine::Vec2), "2-D vector"},
        {&typeid(engine::Vec2i), "2-D integer vector"},
        {&typeid(engine::KeyCode), "key code"},
    };
    for (const auto& [info, word] : kWords)
        if (*info == type) return word;
    return ShortTypeName(type);  // another subsystem's enumeration or record, by its own name
}

}  // namespace

std::string EventManager::DescribeArguments(std::initializer_list<const std::type_info*> types) {
    std::string words;
    for (const std::type_info* type : types) words += (words.empty() ? "" : ", ") + WordFor(*type);
    return words.empty() ? "none" : words;
}

void EventManager::ReportUndeclared(EventType type, SignatureId raised,
                                    std::initializer_list<const std::type_info*> types) {
    const std::string_view name = EventTypeName(type);
    if (name.empty()) return;
    const EventTypeInfo& declared = EventTypeCatalogue()[static_cast<std::size_t>(type)];
    if (declared.raise == raised) return;
    engine::Log::Error("EventManager: " + std::string(name) + " raised with (" + DescribeArguments(types) +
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
