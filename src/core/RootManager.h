// The manager registry: finds the managers once at start-up and runs their passes, always
// in the fixed order of the manager table.
#pragma once

#include <concepts>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "core/IManager.h"
#include "core/Seam.h"
#include "core/TSingleton.h"

// One row of the manager table: a name for logs and the manager's instance, created by the
// first call (so a manager is created only when its turn in the initialisation pass comes).
struct ManagerSlot {
    std::string name;
    std::function<IManager*()> instance;

    // The row of a TSingleton manager. Every manager takes part in Init, Update and Destroy.
    template <class T>
    static ManagerSlot Of(std::string name) {
        static_assert(std::derived_from<T, TSingleton<T>> && std::derived_from<T, IManager>,
                      "a manager derives from TSingleton of itself and implements IManager");
        static_assert(std::derived_from<T, IInit> && std::derived_from<T, IUpdate> && std::derived_from<T, IDestroy>,
                      "every manager implements IInit, IUpdate and IDestroy");
        return ManagerSlot{std::move(name), [] { return static_cast<IManager*>(&T::Instance()); }};
    }
};

// The game's own table, which names managers of every layer above the registry's: declared
// here, given by the start-up wiring.
class ManagerTable {
public:
    virtual ~ManagerTable() = default;
    virtual std::vector<ManagerSlot> Slots() const = 0;
};

// Exceptions: one thrown by a manager's Init or Destroy passes to the caller (start-up or
// shutdown stops there); one thrown in OnAllManagerInit or BeforeAllManagerDestroy is logged
// and the pass goes on; one thrown in Update, LateUpdate or Focus is logged and ends that
// pass for the frame (the next frame starts again from the first manager).
class RootManager final : public TSingleton<RootManager>, public IManager, public IInit, public IUpdate, public IDestroy {
    friend class TSingleton<RootManager>;

public:
    // True from the start of the after-initialisation pass to the end of DestroyAll.
    static inline bool AllManagersInitialised = false;

    // Creates and initialises each manager of the table in order (a manager joins the list
    // once its Init has returned, before the next one is created), then runs OnAllManagerInit.
    // Run again, it adds nobody twice and initialises nobody twice, but runs the
    // after-initialisation pass again.
    void InitAllManagers();
    void UpdateAll();
    void LateUpdateAll();
    // Focus regained: Focus on every manager that implements IFocus; focus lost: nothing.
    void FocusAll(bool hasFocus);
    // BeforeAllManagerDestroy, then Destroy on every manager in order, then an empty list.
    void DestroyAll();

    void OnAllManagerInit();
    void BeforeAllManagerDestroy();

    // The registry's own passes are the registry passes; it is never in its own list.
    void Init() override { InitAllManagers(); }
    void Update() override { UpdateAll(); }
    void Destroy() override { DestroyAll(); }

    // The game's own table (bound by the start-up wiring), used unless a table was injected.
    static inline Seam<ManagerTable> GameTable{"RootManager::GameTable"};

    // Replaces the manager table (tests inject recording managers); ResetManagerTable goes
    // back to the game's fixed table. Takes effect at the next InitAllManagers.
    void SetManagerTable(std::vector<ManagerSlot> table) { m_table = std::move(table); }
    void ResetManagerTable() { m_table.reset(); }
    // Forgets the registered managers and any injected table without calling them, as a new
    // process starts; the managers themselves are reset by their own layers.
    void ResetState() {
        managers.clear();
        m_table.reset();
    }

    // The registered managers, in pass order.
    std::vector<IManager*> Managers() const;
    std::size_t Count() const { return managers.size(); }

private:
    RootManager() = default;

    // A registered manager with its interfaces looked up once, so that the frame passes cast
    // nothing.
    struct Entry {
        std::string name;
        IManager* manager = nullptr;
        IInit* init = nullptr;
        IOnAllManagerInit* onAllManagerInit = nullptr;
        IUpdate* update = nullptr;
        ILateUpdate* lateUpdate = nullptr;
        IFocus* focus = nullptr;
        IBeforeAllManagerDestroy* beforeDestroy = nullptr;
        IDestroy* destroy = nullptr;
    };

    bool Holds(const IManager* manager) const;
    template <class Call>
    bool Guarded(const char* pass, std::size_t index, Call&& call);
    std::string Where(const char* pass, std::size_t index) const;

    std::vector<Entry> managers;
    std::optional<std::vector<ManagerSlot>> m_table;
};
