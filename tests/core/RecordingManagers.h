// Recording fake managers for the registry: every pass a fake takes part in writes
// "<name>.<pass>" into one journal, and the registry reads its table from them.
#pragma once

#include <memory>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "core/IManager.h"
#include "core/RootManager.h"

namespace recording {

using Journal = std::vector<std::string>;

// Every fake writes "<name>.<pass>" into one shared journal.
struct Recorder {
    std::string name;
    Journal* journal = nullptr;
    std::string throwIn;  // the pass that throws, if any
    void Note(const char* pass) {
        journal->push_back(name + "." + pass);
        if (throwIn == pass) throw std::runtime_error(name + " failed in " + pass);
    }
};

struct AfterInit : IOnAllManagerInit, virtual Recorder {
    void OnAllManagerInit() override { Note("OnAllManagerInit"); }
};
struct Late : ILateUpdate, virtual Recorder {
    void LateUpdate() override { Note("LateUpdate"); }
};
struct Focused : IFocus, virtual Recorder {
    void Focus() override { Note("Focus"); }
};
struct BeforeDestroy : IBeforeAllManagerDestroy, virtual Recorder {
    void BeforeAllManagerDestroy() override { Note("BeforeAllManagerDestroy"); }
};

template <class... Parts>
struct Fake final : IManager, IInit, IUpdate, IDestroy, virtual Recorder, Parts... {
    void Init() override { Note("Init"); }
    void Update() override { Note("Update"); }
    void Destroy() override { Note("Destroy"); }
};

class RecordingRegistry {
public:
    // A fresh registry afterwards: the fakes die with their table.
    ~RecordingRegistry() {
        RootManager::ResetInstanceForTests();
        RootManager::AllManagersInitialised = false;
    }

    // Adds a fake to the table; it is created (and "created" journalled) only when the
    // registry first reads its instance.
    template <class... Parts>
    void Add(std::string name, std::string throwIn = {}) {
        auto holder = std::make_shared<std::unique_ptr<Fake<Parts...>>>();
        m_owned.push_back(holder);
        m_table.push_back(ManagerSlot{name, [this, holder, name, throwIn]() -> IManager* {
                                          if (!*holder) {
                                              journal.push_back(name + ".created");
                                              *holder = std::make_unique<Fake<Parts...>>();
                                              (*holder)->name = name;
                                              (*holder)->journal = &journal;
                                              (*holder)->throwIn = throwIn;
                                          }
                                          return holder->get();
                                      }});
        root.SetManagerTable(m_table);
    }

    Journal Take() { return std::exchange(journal, {}); }

    RootManager& root = RootManager::Instance();
    Journal journal;

private:
    std::vector<ManagerSlot> m_table;
    std::vector<std::shared_ptr<void>> m_owned;
};

}  // namespace recording
