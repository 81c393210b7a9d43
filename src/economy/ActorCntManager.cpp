// The stamina refill.
#include "economy/ActorCntManager.h"

#include <algorithm>

#include "core/ClockTime.h"
#include "core/CommonMethod.h"
#include "core/EventManager.h"
#include "data/DataManager.h"
#include "data/PlayerData.h"
#include "data/SaveDataManager.h"

namespace {
using Core::Events::EventManager;
using Core::Events::EventType;
}  // namespace

// Turns elapsed clock time into stamina points. m_start marks where the running interval began;
// Refill converts the whole intervals since then into points and moves the mark forward, and
// SaveStart stores it. Update refills on each pass and then raises the countdown event, while
// OnlineRefreshTime triggers the same refill from outside that pass.
ActorCntManager::ActorCntManager() {
    DateTime stored;
    if (SaveDataManager::IsOpen() && DateTime::TryParse(SaveDataManager::LoadString(SaveKeys::actCntRefillTime, ""), stored))
        m_start = DataManager::OldVersionTimeFix ? CommonMethod::GetElapsedSince(stored) : stored;
    else
        m_start = ClockTime::Now();
}

void ActorCntManager::Init() {
    if (!m_onOnlineRefresh.Connected())
        m_onOnlineRefresh = EventManager::Instance().Subscribe<EventType::OnlineRefreshTime>(this, &ActorCntManager::Refill);
}

void ActorCntManager::SaveStart() {
    // The stored form keeps whole seconds, and a full bar starts the interval again every
    // frame: the store is written when that second changes.
    const std::int64_t second = m_start.Ticks() / TimeSpan::kTicksPerSecond;
    // A missing key forces a write even when the second has not changed.
    if (second == m_savedSecond && SaveDataManager::HasKey(SaveKeys::actCntRefillTime)) return;
    m_savedSecond = second;
    SaveDataManager::SaveString(SaveKeys::actCntRefillTime, m_start.ToString());
}

void ActorCntManager::Refill() {
    PlayerData& player = PlayerData::Instance();
    const DateTime now = ClockTime::Now();
    if (player.ActCnt >= player.MaxAct) {
        // No time is banked at the limit, so the first point spent begins a full wait.
        m_start = now;
        SaveStart();
        return;
    }
    const double elapsed = (now - m_start).TotalSeconds();
    if (elapsed < 0) {
        // The clock went back (a re-synchronisation): the interval starts again from now.
        m_start = now;
        SaveStart();
        return;
    }
    const auto earned = static_cast<long long>(elapsed / kRefillSeconds);
    if (earned <= 0) return;
    // The minimum is taken before narrowing to int, so a very long absence cannot overflow.
    const int add = static_cast<int>(std::min<long long>(earned, player.MaxAct - player.ActCnt));
    player.AddStamina(add);
    // Only the paid intervals are taken off: 700 seconds earn 2 points and move the start by 600,
    // which leaves 100 towards the next point.
    m_start = player.ActCnt >= player.MaxAct ? now : m_start + TimeSpan::FromSeconds(double(earned) * kRefillSeconds);
    SaveStart();
}

void ActorCntManager::Update() {
    Refill();
    const PlayerData& player = PlayerData::Instance();
    int left = 0;
    if (player.ActCnt < player.MaxAct)
        left = std::max(0, kRefillSeconds - static_cast<int>((ClockTime::Now() - m_start).TotalSeconds()));
    // m_secondsLeft begins at -1, so the first pass raises the event even when 0 seconds are left.
    if (left == m_secondsLeft) return;
    m_secondsLeft = left;
    EventManager::Instance().Dispatch<EventType::UI_actTimeUpDate>(left);
}

void ActorCntManager::Destroy() { m_onOnlineRefresh.Disconnect(); }
