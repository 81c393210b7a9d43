// Sequence: tweens and callbacks laid out on one timeline and played as one tween.
#pragma once

#include <memory>
#include <vector>

#include "engine/anim/Tween.h"

namespace engine {

// Duties: own its tweens; start each one when the timeline reaches it (so it reads its start
// values then); play them forwards, or backwards for yoyo loops; rewind them for restarting
// loops. Endless tweens cannot be placed in a sequence (they play one loop). The timeline
// is linear unless an ease is set on the sequence itself.
class Sequence final : public Tween {
public:
    Sequence() { ease = Ease::Linear; }

    // At the end of the timeline (after the tween's own delay).
    void Append(std::unique_ptr<Tween> tween);
    // At the start of the last appended tween (or interval).
    void Join(std::unique_ptr<Tween> tween);
    // At `at` seconds.
    void Insert(double at, std::unique_ptr<Tween> tween);
    void AppendInterval(double seconds);
    // Moves everything later by `seconds`.
    void PrependInterval(double seconds);
    void AppendCallback(Callback callback);
    void InsertCallback(double at, Callback callback);

    std::size_t ItemCount() const { return m_items.size(); }

protected:
    void Render(float e, int loop) override;
    void Rewind() override;

private:
    struct Item {
        double start = 0.0;
        std::unique_ptr<Tween> tween;  // or a callback
        Callback callback;
    };
    void Place(double at, std::unique_ptr<Tween> tween);
    void Forward(double from, double to);
    void Backward(double from, double to);
    void RewindChildren();

    std::vector<Item> m_items;
    double m_lastStart = 0.0;  // where Join places
    double m_time = -1.0;      // timeline position last rendered; < 0 before the first
    int m_loop = 0;
};

}  // namespace engine
