// Stamina: refills the player's stamina over clock time, one point per interval, up to the
// player's limit.
// Warning: the refill itself; the stamina screens and the advert refill build on it.
#pragma once

#include "core/DateTime.h"
#include "core/EventManager.h"
#include "core/IManager.h"
#include "core/TSingleton.h"

// A manager of the registry; takes part in the passes Init, Update, Destroy.
// Stored: "actCntRefillTime", the clock time the running interval started
// ("yyyy-MM-dd HH:mm:ss"). Raises UI_actTimeUpDate with the whole seconds to the next point
// whenever that number changes (0 while stamina is at the limit). Listens to
// OnlineRefreshTime from Init to Destroy.
class ActorCntManager : public TSingleton<ActorCntManager>,
                        public IManager,
                        public IInit,
                        public IUpdate,
                        public IDestroy {
    friend class TSingleton<ActorCntManager>;

public:
    static constexpr int kRefillSeconds = 300;

    void Init() override;
    void Update() override;
    void Destroy() override;

    // Adds the points earned since the interval started (PlayerData.AddStamina).
    void Refill();
    int SecondsToNext() const { return m_secondsLeft; }

private:
    // Reads the stored interval start; in the run that repairs older saves, a start more
    // than a day from the clock's now becomes now.
    ActorCntManager();

    void SaveStart();

    DateTime m_start;
    std::int64_t m_savedSecond = -1;  // of the start last stored
    int m_secondsLeft = -1;
    Core::Events::ScopedConnection m_onOnlineRefresh;
};
