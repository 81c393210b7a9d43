// The event catalogue as data, for logs and for checking the numbering: made from the one
// declaration of every event in the header.
#include "core/EventType.h"

#include <array>

namespace Core::Events {
namespace {

// How the catalogue writes an argument type: the foundation's types by these words, the
// enumerations and records of other subsystems by their own names.
template <class T>
struct ArgumentWord;  // a type without a word here does not build into the catalogue
#define ZORBITS_ARGUMENT_WORD(type, word)                 \
    template <>                                           \
    struct ArgumentWord<type> {                           \
        static std::string Text() { return word; }       \
    };
ZORBITS_ARGUMENT_WORD(bool, "bool")
ZORBITS_ARGUMENT_WORD(std::int32_t, "int")
ZORBITS_ARGUMENT_WORD(std::int64_t, "64-bit integer")
ZORBITS_ARGUMENT_WORD(float, "float")
ZORBITS_ARGUMENT_WORD(double, "double")
ZORBITS_ARGUMENT_WORD(std::string, "text")
ZORBITS_ARGUMENT_WORD(nlohmann::json, "JSON")
ZORBITS_ARGUMENT_WORD(BigInteger, "big integer")
ZORBITS_ARGUMENT_WORD(std::vector<int>, "int array")
ZORBITS_ARGUMENT_WORD(engine::Vec2, "2-D vector")
ZORBITS_ARGUMENT_WORD(engine::Vec2i, "2-D integer vector")
ZORBITS_ARGUMENT_WORD(engine::KeyCode, "key code")
ZORBITS_ARGUMENT_WORD(TechniqueType, "TechniqueType")
ZORBITS_ARGUMENT_WORD(RankEndlessTechniqueType, "RankEndlessTechniqueType")
ZORBITS_ARGUMENT_WORD(FunctionType, "FunctionType")
ZORBITS_ARGUMENT_WORD(Achieve, "Achieve")
ZORBITS_ARGUMENT_WORD(RuntimeFactoryData, "RuntimeFactoryData")
ZORBITS_ARGUMENT_WORD(RankEndlessGroupRankingList, "RankEndlessGroupRankingList")
#undef ZORBITS_ARGUMENT_WORD

// Either of several kinds: "A or B".
template <class... Kinds>
struct ArgumentWord<std::variant<Kinds...>> {
    static std::string Text() {
        std::string words;
        ((words += (words.empty() ? "" : " or ") + ArgumentWord<Kinds>::Text()), ...);
        return words;
    }
};

template <class Sig>
struct Declared;
template <>
struct Declared<NotUsed> {
    static std::string Arguments() { return "not used"; }
    static constexpr SignatureId kRaise = nullptr;
};
template <class... Args>
struct Declared<void(Args...)> {
    static std::string Arguments() {
        std::string words;
        ((words += (words.empty() ? "" : ", ") + ArgumentWord<Args>::Text()), ...);
        return words.empty() ? "none" : words;
    }
    static constexpr SignatureId kRaise = kSignatureOf<void(Args...)>;
};
// A handler with a result: subscribed, never reached by a raise.
template <class R, class... Args>
    requires(!std::is_void_v<R>)
struct Declared<R(Args...)> {
    static std::string Arguments() { return Declared<void(Args...)>::Arguments() + ", returns " + ArgumentWord<R>::Text(); }
    static constexpr SignatureId kRaise = nullptr;
};

struct Catalogue {
    std::array<std::string, kEventTypeCount> arguments;
    std::array<EventTypeInfo, kEventTypeCount> rows;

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
    if (index < 0 || index >= kEventTypeCount) return {};
    return TheCatalogue().rows[static_cast<std::size_t>(index)].name;
}

}  // namespace Core::Events
