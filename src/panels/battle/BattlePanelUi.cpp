// Shared steps of the battle screens.
#include "panels/battle/BattlePanelUi.h"

#include <algorithm>
#include <exception>
#include <string>

#include "battle/MiningComponent.h"
#include "core/BigInteger.h"
#include "core/BigNumber.h"
#include "data/MiningBossDataCom.h"
#include "data/PlayerData.h"
#include "data/SaveDataManager.h"
#include "data/TowerEndlessData.h"
#include "engine/runtime/Log.h"
#include "tables/Table_MiningFighting_bossData.h"
#include "engine/assets/Sprite.h"
#include "engine/object/RectTransform.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/Text.h"
#include "services/AdManager.h"
#include "ui/ResourceManager.h"
#include "ui/SoundManager.h"

namespace BattlePanelUi {

void PlaySound(const char* name) { SoundManager::Instance().PlaySound(name); }

void ShowAdvert(std::function<void()> reward) {
    AdManager& ads = AdManager::Instance();
    // The reward goes into the manager before the video is asked for, because a spent advert
    // ticket pays out at once and the callback must already be there. There is one slot, so a
    // second call replaces the first reward.
    ads.rewardCallback = std::move(reward);
    ads.ShowRewardVideo();
}

void SetText(engine::Text* text, const std::string& value) {
    if (text) text->SetText(value);
}

engine::Text* LabelOf(engine::GameObject* object) { return object ? object->GetComponent<engine::Text>() : nullptr; }

void SetActive(engine::GameObject* object, bool active) {
    // Compares with the object's own flag first, so screens can call this repeatedly and the
    // engine is reached only when the visibility changes.
    if (object && object->activeSelf() != active) object->SetActive(active);
}

void SetSprite(engine::Image* image, std::string_view path) {
    if (image) image->SetSprite(ResourceManager::Instance().Load<engine::Sprite>(path));
}

void RebuildLayout(engine::GameObject* object) {
    if (engine::RectTransform* rect = object ? object->rectTransform() : nullptr)
        engine::LayoutRebuilder::ForceRebuildLayoutImmediate(rect);
}

void PlaceInRow(engine::GameObject* button, bool alone, float pairedX) {
    engine::RectTransform* rect = button ? button->rectTransform() : nullptr;
    if (!rect) return;
    const engine::Vec2 at = rect->anchoredPosition();
    // Moves x alone and keeps the template's y: with pairedX = -150 and y = 40 the button lands at
    // (0, 40) when alone and at (-150, 40) beside its partner.
    rect->SetAnchoredPosition({alone ? 0.0f : pairedX, at.y});
}

void ShowBoard(engine::GameObject* cells, const BoardGrid& board) {
    if (!cells) return;
    for (int r = 0; r < kBoardSize; ++r)
        for (int c = 0; c < kBoardSize; ++c) {
            // Row by row order: r = 2, c = 3 is child 2 * 4 + 3 = 11. Reordering the children in
            // the template would show levels in the wrong cells.
            engine::GameObject* cell = cells->GetChild(static_cast<std::size_t>(r * kBoardSize + c));
            if (!cell) continue;
            const int level = board[r][c];
            if (level < 1) {
                cell->SetActive(false);
                continue;
            }
            // "image/tower/07" for level 7, "image/tower/12" for level 12.
            SetSprite(cell->GetComponent<engine::Image>(), PlayerData::GetTowerSpritePath(level));
        }
}

BoardGrid LoadSavedLineup() {
    const std::string text = SaveDataManager::LoadString(SaveKeys::Endless_towerArray_BestSave, "");
    try {
        // A result without a grid and an exception both end at the empty board below; the
        // exception alone leaves a warning.
        if (auto grid = BoardGrids::ParseBoard(text)) return *grid;
    } catch (const std::exception& e) {
        engine::Log::Warning(std::string("saved line-up cannot be read, shown empty: ") + e.what());
    }
    return BoardGrid{};
}

// Resolves the reward in three steps: stored cell to boss, boss to its type, type to a table row.
// Each failed step logs and returns before any label is written.
void ShowMiningRewards(engine::Text* gold, engine::Text* population, engine::Text* taps) {
    const MiningCell cell = MiningComponent::LoadBossPos();
    const MiningBossData* boss = MiningBossDataCom::Instance().FindBossAt(cell.x, cell.y);
    if (!boss) {
        engine::Log::Error("mining rewards: no boss at the stored cell (" + std::to_string(cell.x) + ", " +
                           std::to_string(cell.y) + ")");
        return;
    }
    const Table_MiningFighting_bossData::Data* row = nullptr;
    // The type is not used as the table's key here, so the rows are scanned and the first match
    // wins.
    for (const auto& [key, candidate] : Table_MiningFighting_bossData::Rows())
        if (candidate.bossType == boss->bossType) {
            row = &candidate;
            break;
        }
    if (!row) {
        engine::Log::Error("mining rewards: no boss row of type \"" + boss->bossType + "\"");
        return;
    }
    // Goods and amounts are parallel columns; the shorter one sets the limit, so three goods with
    // two amounts fill in two rewards.
    const std::size_t count = std::min(row->rewardGoods.size(), row->rewardAmounts.size());
    for (std::size_t i = 0; i < count; ++i) {
        const std::string& kind = row->rewardGoods[i];
        const std::string& amount = row->rewardAmounts[i];
        if (kind == "Gold") {
            BigInteger value;
            // An amount that does not parse as a number is shown as stored instead of being
            // dropped.
            SetText(gold, "X" + (BigInteger::TryParse(amount, value) ? BigNumber::Format(value) : amount));
        } else if (kind == "Population") {
            SetText(population, "X" + amount);
        } else if (kind == "Rap") {
            SetText(taps, "X" + amount);
        }
    }
}

}  // namespace BattlePanelUi
