// Out-of-line parts of the listener lists: logging and handler identity.
#include "core/TinyEvent.h"

#include <atomic>

#include "engine/runtime/Log.h"

namespace Core::Events {

void TinyEventBase::ReportError(const std::string& message) { engine::Log::Error(message); }

void TinyEventBase::ReportException(const std::exception* e) {
    if (e) engine::Log::Exception(*e, "TinyEvent.Dispatch");
    else engine::Log::Exception("unknown exception", "TinyEvent.Dispatch");
}

namespace detail {

std::uint64_t NextHandlerToken() {
    static std::atomic<std::uint64_t> next{0};
    return ++next;
}

}  // namespace detail
}  // namespace Core::Events
