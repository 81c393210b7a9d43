// A tower's level and picture.
#pragma once

#include <memory>
#include <string>

#include "battle/ActorParams.h"
#include "battle/BaseComponent.h"

class TowerAttrComponent : public BaseComponent {
public:
    explicit TowerAttrComponent(std::shared_ptr<TowerAttrParam> param);

    // Shows the level's picture and starts the view's animator: a new Zorbit (level 1) pops
    // in; a merged one shows the two Zorbits of the level below coming together.
    void OnAdd() override;

    std::int32_t GetLevel() const { return param->level; }
    // One level more: the shot's attack follows and the picture of the new level is shown.
    void LevelUp();

    // "image/tower/07" for level 7.
    static std::string SpritePath(int level);

    std::shared_ptr<TowerAttrParam> param;
};
