// Preloader: resources a screen about to open will need, loaded a few at a time at the end of
// frames, so that the frame opening the screen does not stall on templates read and pictures
// and sounds made for the first time.
#pragma once

#include <cstddef>
#include <cstdint>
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
    // Frames that work asked for while nothing was queued waits: it is asked for when a screen
    // opens, and the opening's own frames (the switch, then its components' first frame) are
    // the heaviest there are.
    static constexpr int kSettleFrames = 2;
    // How often the cache's pictures that nothing shows are trimmed (Resources::TrimPictures).
    static constexpr int kTrimEveryFrames = 30;

    const char* Name() const override { return "Preloader"; }
    void OnFrame(FramePhase phase) override;
    bool HasWorkUnderWay() const override { return !m_queue.empty(); }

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
    // Queues without making the queue wait (a template's resources join it as it loads).
    void Enqueue(std::type_index type, std::string path);
    // Called before work is queued from outside: an idle queue waits kSettleFrames.
    void NoteAsked();
    void LoadOne(Entry entry);
    std::deque<Entry> m_queue;
    std::int64_t m_readyFrame = 0;  // the first frame that loads
};

}  // namespace engine
