// GameOverPanel: showing the result and collecting it.
#include "panels/battle/GameOverPanel.h"

#include "core/BigNumber.h"
#include "core/EventManager.h"
#include "data/PlayerData.h"
#include "data/SaveDataManager.h"
#include "engine/object/ComponentDescriptor.h"
#include "engine/object/RectTransform.h"
#include "panels/battle/BattlePanelUi.h"
#include "services/AdManager.h"
#include "ui/sound/AudioPlayManager.h"

using Core::Events::EventManager;
using Core::Events::EventType;
using namespace BattlePanelUi;

namespace {
// Shows how a chapter run ended and pays what it collected. Opening stores both amounts in the
// panel, and the two buttons pay from those stored copies: the leave button once, the advert
// callback twice. Both routes also end the chapter, save and close the panel.
constexpr engine::Color kWinColour{254.0f / 255.0f, 242.0f / 255.0f, 196.0f / 255.0f, 1.0f};
constexpr engine::Color kLossColour{200.0f / 255.0f, 200.0f / 255.0f, 200.0f / 255.0f, 1.0f};
}  // namespace

void GameOverPanel::Describe(engine::ComponentDescriptor& d) {
    d.Ref("ADBtn", &GameOverPanel::ADBtn)
        .Ref("breakBtn", &GameOverPanel::breakBtn)
        .Ref("goldText", &GameOverPanel::goldText)
        .Ref("kj_goldText", &GameOverPanel::kj_goldText)
        .Ref("overUI", &GameOverPanel::overUI)
        .Ref("tips", &GameOverPanel::tips)
        .Ref("tips_D", &GameOverPanel::tips_D);
}

void GameOverPanel::OnUICreate() {
    BindClick(ADBtn, this, &GameOverPanel::ad);
    BindClick(breakBtn, this, &GameOverPanel::TouchOverBtn);
    // Read once at creation, before OnUIOpen can move the button; reading it at each opening could
    // pick up an already shifted place.
    if (engine::GameObject* b = breakBtn.Get(); b && b->rectTransform()) m_breakX = b->rectTransform()->anchoredPosition().x;
    AdManager::Instance().LoadRewardVideo(AdType::DoubleReward);
}

void GameOverPanel::OnUIOpen(UICallback, UIArgs args) {
    const bool won = ArgAt<bool>(args, 0, "GameOverPanel");
    const BigInteger coins = ArgAt<BigInteger>(args, 2, "GameOverPanel");
    const BigInteger techCoins = ArgAt<BigInteger>(args, 3, "GameOverPanel");
    PlaySound(kButtonSound);
    AudioPlayManager::Stop();
    if (won) {
        // The sprite, titles and colour are set in both branches, so nothing from an earlier
        // opening shows through.
        SetSprite(overUI, "image/chengg");
        SetText(tips, kWinTitle);
        SetText(tips_D, kWinTitle);
        if (engine::Text* title = tips.Get()) title->SetColor(kWinColour);
        PlaySound("胜利");
    } else {
        PlaySound("失败");
        SetText(tips_D, kLossTitle);
        SetText(tips, kLossTitle);
        if (engine::Text* title = tips.Get()) title->SetColor(kLossColour);
        SetSprite(overUI, "image/失败");
    }
    SetLabel(goldText, BigNumber::Format(coins));
    SetLabel(kj_goldText, BigNumber::Format(techCoins));
    coin = coins;
    kj_coin = techCoins;
    // Twice nothing is nothing: a run that paid nothing offers no advert to double it.
    const bool paid = coins > BigInteger(0) || techCoins > BigInteger(0);
    SetActive(ADBtn, paid);
    PlaceInRow(breakBtn.Get(), !paid, m_breakX);
}

// Resumes the loop first, then announces the end. Close does not call this, so a new way out of
// the panel has to call it itself.
void GameOverPanel::EndChapter() {
    auto& bus = EventManager::Instance();
    bus.Dispatch<EventType::Battle_GameLoopStop>(false);
    bus.Dispatch<EventType::OnGameOver>();
}

void GameOverPanel::TouchOverBtn() {
    PlaySound(kButtonSound);
    EndChapter();
    PlayerData& player = PlayerData::Instance();
    player.AddCoin(coin);
    player.AddTechCoin(kj_coin);
    SaveDataManager::Checkpoint();
    PlaySound(kPopupSound);
    Close(true);
}

// Grants nothing and leaves the panel open; the payment waits for the callback, which is tied to
// this panel's lifetime.
void GameOverPanel::ad() {
    PlaySound(kButtonSound);
    ShowAdvert(WhileAlive(this, &GameOverPanel::OnAdDoubleReward));
}

void GameOverPanel::OnAdDoubleReward() {
    PlayerData& player = PlayerData::Instance();
    // The single grant has not been made on this route, so the full double is added here: 150
    // coins pay 300.
    player.AddCoin(coin * BigInteger(2));
    player.AddTechCoin(kj_coin * BigInteger(2));
    EndChapter();
    SaveDataManager::Checkpoint();
    Close(true);
}

void GameOverPanel::Close(bool flag) {
    // Cleared before the base close, while the panel is still open.
    AdManager::Instance().ClearCallbacks();
    PlaySound(kPopupSound);
    BaseUI::Close(flag);
}
