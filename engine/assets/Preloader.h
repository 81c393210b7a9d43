// Preloader: resources a screen about to open will need, loaded a few at a time at the end of
// frames, so that the frame opening the screen does not stall on templates read and pictures
// and sounds made for the first time.
#pragma once

#include <cstddef>
#include <deque>
#include <string>
#include <typeindex>
#include <utility>

#include "engine/runtime/FrameSystem.h"

namespace engine {

class Preloader final : public FrameSystem {
public:
    static constexpr FramePhase kPhases[] = {FramePhase::EndOfFrame};
    // Loading time given to one frame; one resource is always loaded whole, however long.
    static constexpr double kBudgetSeconds = 0.004;

    const char* Name() const override { return "Preloader"; }
    void OnFrame(FramePhase phase) override;

    template <class T>
    void Add(std::string path) {
        Add(typeid(T), std::move(path));
    }
    void Add(std::type_index type, std::string path);
    // The template, then the pictures and animator controllers its components name.
    void AddTemplate(std::string path);
    // Loads what is queued until `seconds` have gone, or all of it (a negative time).
    void Load(double seconds);
    std::size_t pending() const { return m_queue.size(); }

private:
    struct Entry {
        std::type_index type;
        std::string path;
        bool expand = false;  // a template whose named resources join the queue
    };
    void LoadOne(Entry entry);
    std::deque<Entry> m_queue;
};

}  // namespace engine
