// BossCountdownMono: the level timer's states and its per-frame text.
#include "panels/battle/BossCountdownMono.h"

#include <algorithm>
#include <cstdio>

#include "core/EventManager.h"
#include "engine/object/ComponentDescriptor.h"
#include "engine/runtime/Time.h"
#include "panels/battle/BattlePanelUi.h"

using Core::Events::EventManager;
using Core::Events::EventType;

void BossCountdownMono::Describe(engine::ComponentDescriptor& d) {
    d.Ref("progressImage", &BossCountdownMono::progressImage)
        .Ref("timeText", &BossCountdownMono::timeText)
        .Ref("timeText1", &BossCountdownMono::timeText1);
}

void BossCountdownMono::Awake() {
    // Room for texts such as "123.4", so refilling the string each frame needs no new allocation.
    timeBuilder.reserve(16);
    gameObject()->SetActive(false);
    auto& bus = EventManager::Instance();
    // The subscriptions stay connected while the object is hidden; that is how the enter event can
    // show it again.
    m_subscriptions = Core::Events::Subscriptions{
        bus.Subscribe<EventType::Battle_OnEnterBossLevel>(this, &BossCountdownMono::OnEnterBossLevel),
        bus.Subscribe<EventType::Battle_OnExitBossLevel>(this, &BossCountdownMono::OnExitBossLevel),
        bus.Subscribe<EventType::UI_OnChaoterTimeStop>(this, &BossCountdownMono::SetPause),
        bus.Subscribe<EventType::UI_GameNextLevelStop>(this, &BossCountdownMono::clearTime),
        bus.Subscribe<EventType::UI_HideTimeTextAndTimeStrip>(this, &BossCountdownMono::clearTime)};
}

// Drops the handlers bound to this component, so that no later event reaches a destroyed timer.
void BossCountdownMono::OnDestroy() { m_subscriptions.Clear(); }

void BossCountdownMono::OnEnterBossLevel(float seconds) {
    gameObject()->SetActive(true);
    isRunning = true;
    leftTime = seconds;
    totalTime = seconds;
    if (engine::Image* bar = progressImage.Get()) bar->SetFillAmount(1.0f);
    // A battle held from its first frame (the tutorial's opening) still shows its time.
    ShowTime();
}

void BossCountdownMono::Update() {
    // While paused no time is taken off, so the countdown resumes from the same value.
    if (!isRunning || isPaused) return;
    leftTime -= engine::Time::deltaTime();
    ShowTime();
}

void BossCountdownMono::ShowTime() {
    char digits[32];
    // One decimal, rounded: 12.34 shows as "12.3". snprintf cuts at the buffer's size instead of
    // writing past it.
    std::snprintf(digits, sizeof digits, "%.1f", static_cast<double>(leftTime));
    timeBuilder.clear();
    timeBuilder.append(digits);
    BattlePanelUi::SetText(timeText, timeBuilder);
    BattlePanelUi::SetText(timeText1, timeBuilder);
    // 15 of 60 seconds fills 0.25 of the bar and -3 seconds gives 0. A total of zero skips the
    // division.
    if (engine::Image* bar = progressImage.Get())
        bar->SetFillAmount(totalTime > 0.0f ? std::max(leftTime / totalTime, 0.0f) : 0.0f);
}

void BossCountdownMono::SetPause(bool paused) { isPaused = paused; }

// Unlike the exit handler, this also empties the texts and the bar. isRunning is left as it is;
// the next level start sets it and both times anew.
void BossCountdownMono::clearTime() {
    leftTime = 0.0f;
    BattlePanelUi::SetText(timeText, "");
    BattlePanelUi::SetText(timeText1, "");
    if (engine::Image* bar = progressImage.Get()) bar->SetFillAmount(0.0f);
    gameObject()->SetActive(false);
}

// The last time stays in the labels unseen, since OnEnterBossLevel rewrites them when it shows the
// timer.
void BossCountdownMono::OnExitBossLevel() {
    gameObject()->SetActive(false);
    isRunning = false;
}
