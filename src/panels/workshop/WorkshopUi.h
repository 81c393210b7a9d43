// Small shared steps of the workshop screens: coins per hour and per second as the mine
// shows them, the factory's display name, and a Zorbit's name and picture.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/object/GameObject.h"
#include "engine/object/Ref.h"

#include "tables/Table_factory.h"
#include "ui/panels/BaseUI.h"

namespace WorkshopUi {

// "14.4K/h": the whole rate times 3600, as a big number.
std::string PerHour(std::int64_t perSecond);
// "4/s".
std::string PerSecond(std::int64_t perSecond);
// A decimal amount as a big number ("1.2M").
std::string Coins(std::int64_t amount);
// The factory's name from the factory table ("" for an unknown number).
std::string FactoryName(int id);
// The Zorbit kind's name from the unit table ("" for an unknown kind).
std::string ZorbitName(int type);
// "image/tower/3": the Zorbit kind's picture.
std::string ZorbitIcon(int type);
// "image/workshop/factory2".
std::string FactoryIcon(int id);
// The opening argument `i` as an int (0 when absent or of another type).
int IntArg(const UIArgs& args, std::size_t i);
// The factory's row of that level; nullptr beyond the table.
const Table_factory::Data* LevelRow(int id, int level);
// Coins one worker of the kind adds to a factory, per second (0 for an unknown kind).
std::int64_t WorkerOutput(int type);

// Instantiates the template under `parent` until `list` holds `count` entries, each the
// component T of a new object; false (logged) when the template is missing or lacks T.
// Entries already there are kept, so a list is built once and then shown or hidden.
engine::GameObject* InstantiateAt(std::string_view templatePath, engine::GameObject* parent);
template <class T>
bool GrowList(std::vector<engine::Ref<T>>& list, std::size_t count, std::string_view templatePath,
              engine::GameObject* parent) {
    while (list.size() < count) {
        engine::GameObject* entry = InstantiateAt(templatePath, parent);
        T* item = entry ? entry->GetComponent<T>() : nullptr;
        if (!item) return false;
        list.emplace_back(item);
    }
    return true;
}

}  // namespace WorkshopUi
