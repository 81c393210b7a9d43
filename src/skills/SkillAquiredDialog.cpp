/*
 * Shows the skills just gained as cards and passes their ids on when the panel closes. OnUIOpen
 * stores the callback and the ids, then picks a layout and fills it with cards. The confirm button
 * leads to Close, which dispatches the ids, runs the callback and closes the base panel, in that
 * order and only once.
 */
#include "skills/SkillAquiredDialog.h"

#include <algorithm>
#include <any>
#include <exception>

#include "core/CommonMethod.h"
#include "core/EventManager.h"
#include "engine/object/ComponentDescriptor.h"
#include "engine/object/GameObject.h"
#include "engine/runtime/Log.h"
#include "engine/ui/Button.h"
#include "skills/Card.h"
#include "ui/PrefabManager.h"
#include "ui/SoundManager.h"

using Core::Events::EventManager;
using Core::Events::EventType;

void SkillAquiredDialog::Describe(engine::ComponentDescriptor& d) {
    d.Ref("confirmButton", &SkillAquiredDialog::confirmButton);
}

void SkillAquiredDialog::OnUICreate() {
    BaseUI::OnUICreate();
    if (auto* button = confirmButton.Get()) button->onClick.AddListener(this, &SkillAquiredDialog::OnConfirmClick);
}

void SkillAquiredDialog::OnUIOpen(UICallback cb, UIArgs args) {
    SoundManager::Instance().PlaySound("button");
    callback = std::move(cb);
    // The base is given no callback, because Close runs the stored one itself after the event.
    BaseUI::OnUIOpen(nullptr, args);
    skillIds.clear();
    if (!args.empty())
        if (const auto* ids = std::any_cast<std::vector<int>>(&args.front())) skillIds = *ids;

    // One id takes the single layout; any other count, zero included, takes the triple one.
    const char* layoutName = skillIds.size() == 1 ? "singleRewardDialog" : "trippleRewardDialog";
    engine::GameObject* layout = CommonMethod::FindChildByName(gameObject(), layoutName);
    // The ids are already stored at this point, so closing a panel without its layout still
    // dispatches them.
    if (!layout) {
        engine::Log::Error(std::string("SkillAquiredDialog: no \"") + layoutName + "\" below the panel");
        return;
    }
    layout->SetActive(true);
    cardLayout = engine::Ref(CommonMethod::FindChildByName(layout, "CardLayout"));
    InitCards(skillIds);
}

void SkillAquiredDialog::InitCards(const std::vector<int>& ids) {
    // Only the first three ids get a card, but Close dispatches the whole list.
    const std::size_t shown = std::min<std::size_t>(ids.size(), 3);
    for (std::size_t i = 0; i < shown; ++i) {
        engine::GameObject* object = PrefabManager::Instance().Create("CardSelect", cardLayout.Get());
        if (Card* card = object ? object->GetComponent<Card>() : nullptr) card->Load(ids[i]);
        // Here a card only shows what was gained: the confirm button closes the dialog, and a
        // card that looked pressable would do nothing.
        if (auto* press = object ? object->GetComponent<engine::Button>() : nullptr) press->SetEnabled(false);
    }
}

void SkillAquiredDialog::Close(bool flag) {
    if (m_closed) return;
    m_closed = true;
    EventManager::Instance().Dispatch<EventType::Battle_SkillAquired>(skillIds, false);
    if (callback) {
        // An exception from the callback is logged and goes no further, so BaseUI::Close still
        // runs. Otherwise the panel would stay open for good, since m_closed is already set and a
        // second Close returns at once.
        try {
            callback();
        } catch (const std::exception& e) {
            engine::Log::Exception(e, DebugName());
        }
    }
    BaseUI::Close(flag);
}
