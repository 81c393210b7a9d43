// BaseUI: closing and the panel's own delayed calls.
#include "ui/panels/BaseUI.h"

#include <algorithm>

#include "ui/UIManager.h"

// Ties a panel's delayed calls to its life. Both scheduling methods pass the work to the shared
// TimerManager and record the returned id in m_delayIds; cancelling and closing work from that
// same list. A call scheduled on the TimerManager directly never enters it, so closing the panel
// leaves that call alone.
void BaseUI::Awake() { OnUICreate(); }

void BaseUI::Close(bool flag) {
    // The flag is the overrides' business: closing always destroys the panel.
    UIManager::Instance().CloseUIObject(gameObject(), false);
    CleanAllDelayExec();
}

std::uint32_t BaseUI::DelayExecByMs(float ms, TimerCallback callback, TimerArgs args) {
    const std::uint32_t id = TimerManager::Instance().DelayExecByMs(ms, std::move(callback), std::move(args));
    m_delayIds.push_back(id);
    return id;
}

std::uint32_t BaseUI::DelayExecByFrame(std::int32_t frames, TimerCallback callback, TimerArgs args) {
    const std::uint32_t id = TimerManager::Instance().DelayExecByFrame(frames, std::move(callback), std::move(args));
    m_delayIds.push_back(id);
    return id;
}

void BaseUI::CancelDelayExec(std::uint32_t id) {
    auto it = std::find(m_delayIds.begin(), m_delayIds.end(), id);
    if (it == m_delayIds.end()) return;
    // The id leaves the list before the timer is cancelled, so cancelling it a second time returns
    // above without reaching the TimerManager.
    m_delayIds.erase(it);
    TimerManager::Instance().CancelDelayExec(id);
}

void BaseUI::CleanAllDelayExec() {
    for (std::uint32_t id : m_delayIds) TimerManager::Instance().CancelDelayExec(id);
    m_delayIds.clear();
}
