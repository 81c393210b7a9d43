// What the battle needs of the screen it is played on: the layers its actors are drawn in, the
// board's layout, the boss's node and the backgrounds. The battle screen sits above the battle,
// so it lends itself through this interface while it is open.
#pragma once

#include "core/Seam.h"
#include "engine/runtime/Math.h"

namespace engine {
class GameObject;
class Image;
}  // namespace engine

class BattleScreen {
public:
    // Finds the open battle screen; bound by the start-up wiring to the screens.
    class Locator {
    public:
        virtual ~Locator() = default;
        virtual BattleScreen* FindOpen() = 0;
    };
    static inline Seam<Locator> Screens{"BattleScreen::Screens"};

    // The open battle screen, or nullptr.
    static BattleScreen* GetOpen() { return Screens->FindOpen(); }

    virtual engine::GameObject* MonsterLayer() const = 0;
    virtual engine::GameObject* TowerLayer() const = 0;
    virtual engine::GameObject* BulletLayer() const = 0;
    virtual engine::GameObject* GetBossNode() const = 0;
    // The chapter background and the endless modes' background object.
    virtual engine::Image* ChapterBackground() const = 0;
    virtual engine::GameObject* EndlessBackground() const = 0;
    // The board: the cell of row r and column c lies at (origin.x + c × size.x, origin.y −
    // r × size.y) in the coordinates of the tower layer.
    virtual engine::Vec2 GetGridOrigin() = 0;
    virtual engine::Vec2 GetCellSize() const = 0;

protected:
    ~BattleScreen() = default;
};
