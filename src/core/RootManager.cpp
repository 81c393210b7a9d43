// The registry's passes over the managers.
#include "core/RootManager.h"

#include <exception>
#include <stdexcept>

#include "engine/runtime/Log.h"

// The name is read after the call: the call may have emptied the list.
template <class Call>
bool RootManager::Guarded(const char* pass, std::size_t index, Call&& call) {
    // Turns an exception into a logged false and leaves the choice to the caller: the frame passes
    // stop on false, the two notification passes ignore it.
    try {
        call();
        return true;
    } catch (const std::exception& e) {
        engine::Log::Exception(e, Where(pass, index));
    } catch (...) {
        engine::Log::Exception("unknown exception", Where(pass, index));
    }
    return false;
}

std::string RootManager::Where(const char* pass, std::size_t index) const {
    // If an Update at index 2 empties the list, the size is 0 and the label becomes
    // "RootManager.UpdateAll: ?" instead of reading past the end.
    return std::string("RootManager.") + pass + ": " + (index < managers.size() ? managers[index].name : "?");
}

bool RootManager::Holds(const IManager* manager) const {
    for (const Entry& e : managers)
        if (e.manager == manager) return true;
    return false;
}

void RootManager::InitAllManagers() {
    // A copy, so that an Init which injects or resets the table does not disturb the loop in
    // progress.
    const std::vector<ManagerSlot> table = m_table ? *m_table : GameTable->Slots();
    for (const ManagerSlot& slot : table) {
        IManager* manager = slot.instance ? slot.instance() : nullptr;
        // Compared by address, so a manager listed in two rows, or met again on a second run,
        // joins only once.
        if (!manager || Holds(manager)) continue;
        Entry entry;
        entry.name = slot.name;
        entry.manager = manager;
        // An interface the manager lacks gives nullptr. The passes test the optional ones before
        // calling; the required three are checked just below.
        entry.init = dynamic_cast<IInit*>(manager);
        entry.onAllManagerInit = dynamic_cast<IOnAllManagerInit*>(manager);
        entry.update = dynamic_cast<IUpdate*>(manager);
        entry.lateUpdate = dynamic_cast<ILateUpdate*>(manager);
        entry.focus = dynamic_cast<IFocus*>(manager);
        entry.beforeDestroy = dynamic_cast<IBeforeAllManagerDestroy*>(manager);
        entry.destroy = dynamic_cast<IDestroy*>(manager);
        // Repeats at run time the check ManagerSlot::Of makes when building, for rows put together
        // by hand. It throws before Init, so the rejected manager never joins the list.
        if (!entry.init || !entry.update || !entry.destroy)
            throw std::logic_error("manager " + slot.name + " does not implement IInit, IUpdate and IDestroy");
        entry.init->Init();
        // Reached only when Init returned: a manager whose Init threw gets no passes, while those
        // before it stay registered.
        managers.push_back(std::move(entry));
    }
    OnAllManagerInit();
}

void RootManager::OnAllManagerInit() {
    // Set before the loop, so a manager reading the flag inside its own OnAllManagerInit already
    // sees true.
    AllManagersInitialised = true;
    for (std::size_t i = 0; i < managers.size(); ++i) {
        IOnAllManagerInit* manager = managers[i].onAllManagerInit;
        if (manager) Guarded("OnAllManagerInit", i, [manager] { manager->OnAllManagerInit(); });
    }
}

void RootManager::UpdateAll() {
    for (std::size_t i = 0; i < managers.size(); ++i) {
        // The pointer is copied out of the entry, so the call does not depend on the list's
        // storage. The loop checks the size again each turn and ends if the call emptied the list.
        IUpdate* update = managers[i].update;
        if (!Guarded("UpdateAll", i, [update] { update->Update(); })) return;
    }
}

void RootManager::LateUpdateAll() {
    for (std::size_t i = 0; i < managers.size(); ++i) {
        ILateUpdate* late = managers[i].lateUpdate;
        if (late && !Guarded("LateUpdateAll", i, [late] { late->LateUpdate(); })) return;
    }
}

void RootManager::FocusAll(bool hasFocus) {
    if (!hasFocus) return;
    for (std::size_t i = 0; i < managers.size(); ++i) {
        IFocus* focus = managers[i].focus;
        if (focus && !Guarded("FocusAll", i, [focus] { focus->Focus(); })) return;
    }
}

void RootManager::BeforeAllManagerDestroy() {
    for (std::size_t i = 0; i < managers.size(); ++i) {
        IBeforeAllManagerDestroy* manager = managers[i].beforeDestroy;
        if (manager) Guarded("BeforeAllManagerDestroy", i, [manager] { manager->BeforeAllManagerDestroy(); });
    }
}

void RootManager::DestroyAll() {
    BeforeAllManagerDestroy();
    // Not guarded: an exception leaves at once, with the list still filled and
    // AllManagersInitialised still true.
    for (std::size_t i = 0; i < managers.size(); ++i) managers[i].destroy->Destroy();
    managers.clear();
    AllManagersInitialised = false;
}

std::vector<IManager*> RootManager::Managers() const {
    std::vector<IManager*> out;
    out.reserve(managers.size());
    for (const Entry& e : managers) out.push_back(e.manager);
    return out;
}
