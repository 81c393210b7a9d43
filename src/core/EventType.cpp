// The event catalogue as data, for logs and for checking the numbering: made from the one
// declaration of every event in the header.
#include "core/EventType.h"

#include <array>

namespace Core::Events {
namespace {

// Left undefined, so a catalogue signature that fits none of the specialisations below stops the
// build.
template <class Sig>
struct Declared;
template <>
struct Declared<NotUsed> {
    static std::string Arguments() { return "not used"; }
    static constexpr SignatureId kRaise = nullptr;
};
template <class... Args>
struct Declared<void(Args...)> {
    static std::string Arguments() { return DescribeArguments<Args...>(); }
    static constexpr SignatureId kRaise = kSignatureOf<void(Args...)>;
};
// A handler with a result: subscribed, never reached by a raise.
template <class R, class... Args>
    requires(!std::is_void_v<R>)
struct Declared<R(Args...)> {
    // The result follows the argument words: bool(std::string) reads "text, returns bool".
    static std::string Arguments() { return Declared<void(Args...)>::Arguments() + ", returns " + ArgumentWord<R>::Text(); }
    static constexpr SignatureId kRaise = nullptr;
};

struct Catalogue {
    std::array<std::string, kEventTypeCount> arguments;
    std::array<EventTypeInfo, kEventTypeCount> rows;

    // Each row's argument view points into this object's own arguments array, so the text is
    // stored before its row is built. A copied Catalogue would have rows viewing the original's
    // strings.
    Catalogue() {
        std::size_t i = 0;
#define ZORBITS_EVENT_ROW(name, number, signature)                                                          \
    arguments[i] = Declared<signature>::Arguments();                                                       \
    rows[i] = EventTypeInfo{EventType::name, #name, arguments[i], Declared<signature>::kRaise};            \
    ++i;
        ZORBITS_EVENT_CATALOGUE(ZORBITS_EVENT_ROW)
#undef ZORBITS_EVENT_ROW
    }
};

const Catalogue& TheCatalogue() {
    static const Catalogue catalogue;
    return catalogue;
}

// A gap or repeat breaks the count: after 4, a 6 meets next == 5 and the result stays false. Rows
// are filled in list order, so this check is what lets an event's value serve as its row index.
constexpr bool NumberedInOrder() {
    int next = 0;
    bool inOrder = true;
#define ZORBITS_EVENT_NUMBER(name, number, signature) inOrder = inOrder && number == next++;
    ZORBITS_EVENT_CATALOGUE(ZORBITS_EVENT_NUMBER)
#undef ZORBITS_EVENT_NUMBER
    return inOrder;
}
static_assert(NumberedInOrder(), "the catalogue lists every value once, in numbering order");

}  // namespace

std::span<const EventTypeInfo> EventTypeCatalogue() { return TheCatalogue().rows; }

std::string_view EventTypeName(EventType type) {
    const auto index = static_cast<std::int32_t>(type);
    // Tested while still signed, since -1 cast to size_t would become a huge index.
    if (index < 0 || index >= kEventTypeCount) return {};
    return TheCatalogue().rows[static_cast<std::size_t>(index)].name;
}

}  // namespace Core::Events
