// PlayerSetPanel: the rows and the two ways out.
#include "panels/progression/PlayerSetPanel.h"

#include "battle/BattleManager.h"
#include "battle/ChapterComponent.h"
#include "battle/EndlessComponent.h"
#include "battle/RankEndlessComponent.h"
#include "battle/TowerActor.h"
#include "core/BigNumber.h"
#include "core/EventManager.h"
#include "data/TechniqueData.h"
#include "engine/assets/Template.h"
#include "engine/object/ComponentDescriptor.h"
#include "engine/object/RectTransform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "panels/battle/Tower_Dps_UI.h"
#include "panels/progression/keJiIocn.h"
#include "ui/ProgressionUi.h"
#include "ui/ResourceManager.h"
#include "ui/SoundManager.h"
#include "ui/UIManager.h"

using namespace ProgressionUi;

void PlayerSetPanel::Describe(engine::ComponentDescriptor& d) {
    d.Ref("overBtn", &PlayerSetPanel::overBtn)
        .Ref("breakBtn", &PlayerSetPanel::breakBtn)
        .Ref("breakBtn2", &PlayerSetPanel::breakBtn2)
        .Ref("DpsText", &PlayerSetPanel::DpsText)
        .Ref("towerDpsRoot", &PlayerSetPanel::towerDpsRoot)
        .Ref("duqiPanel", &PlayerSetPanel::duqiPanel)
        .Ref("kejiIconCom", &PlayerSetPanel::kejiIconCom)
        .Ref("sound_Toggle", &PlayerSetPanel::sound_Toggle)
        .Ref("music_Toggle", &PlayerSetPanel::music_Toggle);
}

// The first mode component found decides, in the order chapter, endless, ranked endless. With none
// of them set the result is 0, so the mining fight is confirmed like a chapter.
int PlayerSetPanel::ModeNumber() {
    const BattleManager& battle = BattleManager::Instance();
    if (battle.chapterComponent) return 0;
    if (battle.endlessComponent) return 1;
    if (battle.rankEndlessComponent) return 2;
    return 0;  // the mining fight
}

void PlayerSetPanel::Start() {
    SoundManager::Instance().PlaySound(kButtonSound);
    BindClick(overBtn, this, &PlayerSetPanel::TouchGameOverBtn);
    BindClick(breakBtn, this, &PlayerSetPanel::TouchBreakBtn);
    BindClick(breakBtn2, this, &PlayerSetPanel::TouchBreakBtn);
    BindAudioSwitches(sound_Toggle.Get(), music_Toggle.Get());
    const BattleManager& battle = BattleManager::Instance();
    SetText(DpsText, BigNumber::Format(battle.GetTotalDps()));
    // Without the row template or the root the tower rows are left out, but the rest of the panel
    // is still set up.
    auto row = ResourceManager::Instance().Load<engine::Template>(kTowerRowPath);
    if (row && towerDpsRoot.Get()) {
        for (const auto& tower : battle.towerList) {
            // The tower list can hold empty entries; they get no row.
            if (!tower) continue;
            engine::GameObject* entry = engine::Instantiate(*row, towerDpsRoot.Get());
            if (auto* ui = entry ? entry->GetComponent<Tower_Dps_UI>() : nullptr) ui->setData(*tower);
        }
    }
    // Laid out only after the rows exist, so that their size is taken into account.
    RebuildLayout(duqiPanel.Get());
    // Ranked endless is the one mode with a tech list, so it fills that list and keeps the
    // template's frame. The other modes go on to resize the frame and hide the tech block.
    if (battle.rankEndlessComponent) {
        setKejiLv();
        return;
    }
    engine::GameObject* root = towerDpsRoot.Get();
    // The frame is the third parent above the tower rows. Each step is checked, so a shallower
    // hierarchy leaves the frame as it is; moving towerDpsRoot in the template would resize a
    // different object.
    engine::GameObject* frame = root && root->parent() && root->parent()->parent() ? root->parent()->parent()->parent() : nullptr;
    if (frame) {
        if (engine::RectTransform* rt = frame->rectTransform()) rt->SetSizeDelta({506.0f, 637.6f});
        if (auto* image = frame->GetComponent<engine::Image>()) image->SetColor(engine::Color::White());
    }
    engine::GameObject* techs = kejiIconCom.Get();
    // Two parents above the icon list sits the block to hide; switching off kejiIconCom alone
    // would leave its surroundings visible.
    if (techs && techs->parent() && techs->parent()->parent()) techs->parent()->parent()->SetActive(false);
}

void PlayerSetPanel::setKejiLv() {
    auto row = ResourceManager::Instance().Load<engine::Template>(kTechRowPath);
    if (!row || !kejiIconCom.Get()) return;
    // Adds one icon for each tech with a level above zero. It clears nothing first, so a second
    // call would add the icons again; Start calls it once.
    for (const auto& [type, level] : TechniqueData::Instance().RankLevels()) {
        if (level <= 0) continue;
        engine::GameObject* entry = engine::Instantiate(*row, kejiIconCom.Get());
        if (auto* icon = entry ? entry->GetComponent<keJiIocn>() : nullptr) icon->Load(type);
    }
}

void PlayerSetPanel::TouchGameOverBtn() {
    SoundManager::Instance().PlaySound(kButtonSound);
    // Only opens the confirmation, handing it the mode number. No resume event is sent on this
    // path, so this panel leaves the battle paused behind it.
    UIManager::Instance().OpenUI("gameOverTipsPanel", nullptr, {ModeNumber()});
    Close(true);
}

void PlayerSetPanel::TouchBreakBtn() {
    SoundManager::Instance().PlaySound(kButtonSound);
    // Both continue buttons end here. The false lifts the pause, and it must be sent by this
    // handler, since closing through TouchGameOverBtn sends nothing of the kind.
    Core::Events::EventManager::Instance().Dispatch<Core::Events::EventType::Battle_GameLoopStop>(false);
    Close(true);
}
