// The workshop screens' shared formatting.
#include "panels/workshop/WorkshopUi.h"

#include <any>
#include <climits>
#include <cstdio>

#include "core/BigInteger.h"
#include "core/BigNumber.h"
#include "economy/Mining.h"
#include "engine/assets/Template.h"
#include "engine/runtime/Log.h"
#include "tables/Table_factoryStatic.h"
#include "tables/Table_factoryZorbit.h"
#include "tables/Table_zorbitStatic.h"
#include "ui/ResourceManager.h"

namespace WorkshopUi {

// Turns rates, amounts and table numbers into the texts, picture paths and rows that the workshop
// screens share. The functions keep no state, and table lookups answer an unknown number with an
// empty text, 0 or nullptr, so callers can draw without checking first.
std::string PerHour(std::int64_t perSecond) {
    return BigNumber::Format(BigInteger(Mining::PerHour(perSecond))) + "/h";
}

std::string PerSecond(std::int64_t perSecond) { return BigNumber::Format(BigInteger(perSecond)) + "/s"; }

std::string Coins(std::int64_t amount) { return BigNumber::Format(BigInteger(amount)); }

std::string FactoryName(int id) {
    const auto* row = Table_factoryStatic::Rows().Find(id);
    return row ? row->name : std::string();
}

std::string ZorbitName(int type) {
    const auto* row = Table_zorbitStatic::Rows().Find(type);
    return row ? row->name : std::string();
}

std::string ZorbitIcon(int type) {
    char path[32];
    // The number is padded to two digits: kind 3 gives "image/tower/03". The 12-character prefix
    // and the longest int fit in the 32 bytes.
    std::snprintf(path, sizeof path, "image/tower/%02d", type);
    return path;
}

std::string FactoryIcon(int id) { return "image/workshop/factory" + std::to_string(id); }

int IntArg(const UIArgs& args, std::size_t i) {
    if (i >= args.size()) return 0;
    // The pointer form of any_cast gives null for another type instead of throwing.
    if (const int* v = std::any_cast<int>(&args[i])) return *v;
    return 0;
}

const Table_factory::Data* LevelRow(int id, int level) {
    // The level is checked before a key is made from it.
    if (level < 1 || level > Table_factory::kLevelsPerFactory) return nullptr;
    return Table_factory::Rows().Find(Table_factory::KeyOf(id, level));
}

engine::GameObject* InstantiateAt(std::string_view templatePath, engine::GameObject* parent) {
    auto found = ResourceManager::Instance().Load<engine::Template>(templatePath);
    // A missing template and a null parent both end in the logged error below.
    engine::GameObject* object = found && parent ? engine::Instantiate(*found, parent) : nullptr;
    if (!object) engine::Log::Error("workshop: nothing built from \"" + std::string(templatePath) + "\"");
    return object;
}

std::int64_t WorkerOutput(int type) {
    const auto* row = Table_factoryZorbit::Rows().Find(type);
    return row ? row->workerOutput : 0;
}

}  // namespace WorkshopUi
