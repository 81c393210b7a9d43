// redPotMono: the badge and its counter.

#include "core/EventManager.h"
#include "data/PlayerData.h"
#include "engine/object/ComponentDescriptor.h"
#include "engine/object/GameObject.h"
#include "panels/progression/redPotMono.h"

using Core::Events::EventManager;
using Core::Events::EventType;

// Shows or hides a badge by a counter looked up under the object's own name, first from the stored
// count and then from the events that carry that name.
void redPotMono::Describe(engine::ComponentDescriptor& d) { d.Ref("pot", &redPotMono::pot); }

void redPotMono::Awake() {
    m_onRedPotShow = EventManager::Instance().Subscribe<EventType::UI_redPotShow>(this, &redPotMono::OnRedPotShow);
    // The subscription brings later changes only; init shows the count already stored.
    init();
}

void redPotMono::OnDestroy() { m_onRedPotShow.Disconnect(); }

engine::GameObject* redPotMono::Badge() const {
    if (engine::GameObject* badge = pot.Get()) return badge;
    return gameObject()->childCount() > 0 ? gameObject()->GetChild(0) : nullptr;
}

void redPotMono::init() {
    if (engine::GameObject* badge = Badge()) badge->SetActive(PlayerData::Instance().GetRedDot(gameObject()->name()) >= 1);
}

void redPotMono::OnRedPotShow(std::string name, int count) {
    // Other counters raise the same event, so a badge must ignore names that are not its own.
    if (name != gameObject()->name()) return;
    if (engine::GameObject* badge = Badge()) badge->SetActive(count >= 1);
}
