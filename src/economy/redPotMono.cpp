// redPotMono: the badge and its counter.
#include "economy/redPotMono.h"

#include "core/EventManager.h"
#include "data/PlayerData.h"
#include "engine/object/ComponentDescriptor.h"
#include "engine/object/GameObject.h"

using Core::Events::EventManager;
using Core::Events::EventType;

// Shows or hides a badge for the object it sits on, matched by that object's name. Awake
// subscribes to UI_redPotShow and sets the badge from the player's data; later events bring new
// counts, and OnDestroy unsubscribes.
void redPotMono::Describe(engine::ComponentDescriptor& d) { d.Ref("pot", &redPotMono::pot); }

void redPotMono::Awake() {
    EventManager::Instance().AddListener(EventType::UI_redPotShow, this, &redPotMono::OnRedPotShow);
    m_listening = true;
    init();
}

void redPotMono::OnDestroy() {
    if (m_listening) EventManager::Instance().RemoveListener(EventType::UI_redPotShow, this, &redPotMono::OnRedPotShow);
}

// Without a pot set, the first child serves as the badge; with no child either the result is null,
// which both callers check.
engine::GameObject* redPotMono::Badge() const {
    if (engine::GameObject* badge = pot.Get()) return badge;
    return gameObject()->childCount() > 0 ? gameObject()->GetChild(0) : nullptr;
}

void redPotMono::init() {
    if (engine::GameObject* badge = Badge()) badge->SetActive(PlayerData::Instance().GetRedDot(gameObject()->name()) >= 1);
}

void redPotMono::OnRedPotShow(std::string name, int count) {
    if (name != gameObject()->name()) return;
    if (engine::GameObject* badge = Badge()) badge->SetActive(count >= 1);
}
