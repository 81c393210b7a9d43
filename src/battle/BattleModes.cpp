// BattleModes: the boss node, backgrounds, endless bosses and skill offers of the modes.
#include "battle/BattleModes.h"

#include <any>
#include <cstdio>

#include "battle/BattleScreen.h"
#include "battle/BattleSkillSystem.h"
#include "core/EventManager.h"
#include "data/BattleFormular.h"
#include "engine/assets/Sprite.h"
#include "engine/object/GameObject.h"
#include "engine/runtime/Log.h"
#include "engine/ui/Image.h"
#include "ui/ResourceManager.h"
#include "ui/UIManager.h"

using Core::Events::EventManager;
using Core::Events::EventType;

namespace BattleModes {

engine::Vec2 BossNodePosition() {
    BattleScreen* screen = BattleScreen::GetOpen();
    engine::GameObject* node = screen ? screen->GetBossNode() : nullptr;
    return node ? node->transform().localPosition() : engine::Vec2{};
}

void SetChapterBackground(const std::string& name) {
    BattleScreen* screen = BattleScreen::GetOpen();
    engine::Image* image = screen ? screen->ChapterBackground() : nullptr;
    // Without an open screen the function ends before the load, so no picture is made that nothing
    // would show.
    if (!image) return;
    // The old picture goes before the new one is made (two screen-sized pictures at once
    // were the battle's peak of memory); nothing is drawn in between.
    image->SetSprite(nullptr);
    // A background that is not a sprite leaves the image empty; the level runs on.
    image->SetSprite(ResourceManager::Instance().Load<engine::Sprite>("image/bg/" + name));
}

void SetEndlessBackground(int level) {
    // Levels cycle through the pictures G1 to G4: level 3 gives 3, level 4 gives 4 and level 5
    // gives 1 again.
    const int k = level % 4 == 0 ? 4 : level % 4;
    BattleScreen* screen = BattleScreen::GetOpen();
    engine::GameObject* object = screen ? screen->EndlessBackground() : nullptr;
    engine::Image* image = object ? object->GetComponent<engine::Image>() : nullptr;
    // The screen, its background object and that object's Image component can each be absent;
    // every case ends here with nothing changed.
    if (!image) return;
    image->SetSprite(ResourceManager::Instance().Load<engine::Sprite>("image/bg/G" + std::to_string(k)));
}

std::string EndlessBossName(int level) {
    const int m = level % 6 == 0 ? 6 : level % 6;
    char name[16];
    // The number is padded to two digits, so level 9 leaves the remainder 3 and becomes "C03".
    std::snprintf(name, sizeof name, "C%02d", m);
    return name;
}

// The current and the full hit points come in separately, so a boss can enter the field already
// damaged.
MonsterParam EndlessBoss(int level, const BigInteger& hp, const BigInteger& maxHp) {
    MonsterParam boss;
    boss.moveParam->position = BossNodePosition();
    boss.attrParam->infinite = true;
    boss.attrParam->hp = hp;
    boss.attrParam->maxHp = maxHp;
    boss.coin = 0;
    boss.kjCoin = 0;
    boss.bossName = EndlessBossName(level);
    // Built from bossName, so it has to follow the line that sets the name.
    boss.imagePath = "image/monster/" + boss.bossName;
    boss.sizeGrade = "B";
    return boss;
}

std::vector<int> TakeOfferCards(int selectLevel, bool ranked) {
    std::optional<std::vector<int>> cards = BattleFormular::LoadCards();
    // Only an absent offer leads to a draw; a stored list is kept as it is, even an empty one.
    if (!cards) cards = BattleSkillSystem::Skills->RandomSkill(selectLevel, ranked, kOfferCards);
    if (!cards) cards = std::vector<int>{};
    BattleFormular::SaveCards(cards);
    return *cards;
}

bool OpenOfferDialog(const std::vector<int>& cards, const std::function<std::vector<int>()>& draw,
                     const UICallback& onClosed) {
    UIManager& ui = UIManager::Instance();
    // The list travels inside std::any as std::vector<int>, and the receiver must cast it back to
    // exactly that type.
    if (ui.OpenUI(kSkillSelectDialog, onClosed, UIArgs{std::any(cards)})) return true;
    // Cards stored by another mode or an older table: shown, they would fail on every start.
    engine::Log::Warning("BattleModes: the stored skill offer cannot be shown; a new one is drawn");
    // The store has to be emptied before draw runs: TakeOfferCards prefers stored cards and would
    // return the rejected ones again.
    BattleFormular::SaveCards(std::nullopt);
    return ui.OpenUI(kSkillSelectDialog, onClosed, UIArgs{std::any(draw())}) != nullptr;
}

void OpenSkillOffer(int selectLevel, bool ranked, void (*closed)()) {
    EventManager::Instance().Dispatch<EventType::Battle_GameLoopStop>(true);
    const auto draw = [selectLevel, ranked] { return TakeOfferCards(selectLevel, ranked); };
    // A callback passed in replaces the default one, so it must itself send the event that lets
    // the loop run again.
    const UICallback onClosed = closed ? closed : &OnSkillDialogClosed;
    // When no dialog opened, nothing will ever close one, so the callback is run by hand;
    // otherwise the loop stopped above would stay stopped.
    if (!OpenOfferDialog(draw(), draw, onClosed)) onClosed();
}

void OfferSkillsIfPending(int selectLevel, bool ranked) {
    if (BattleFormular::GetSkillSelectable() == 0) return;
    // Any nonzero value becomes 1 before the dialog opens; opening the offer does not use up the
    // choice.
    BattleFormular::SetSkillSelectable(1);
    OpenSkillOffer(selectLevel, ranked);
}

void OnSkillDialogClosed() { EventManager::Instance().Dispatch<EventType::Battle_GameLoopStop>(false); }

}  // namespace BattleModes
