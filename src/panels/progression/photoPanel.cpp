// photoPanel: building the list and confirming the choice.
#include "panels/progression/photoPanel.h"

#include "core/EventManager.h"
#include "data/PlayerData.h"
#include "engine/assets/Template.h"
#include "engine/object/ComponentDescriptor.h"
#include "engine/task/Task.h"
#include "engine/ui/Image.h"
#include "engine/ui/Toggle.h"
#include "panels/progression/playerPanel.h"
#include "services/CommonMethodRequests.h"
#include "services/ServerPath.h"
#include "services/ServerRequest.h"
#include "tables/ConstUnitLevel.h"
#include "tables/Table_icon.h"
#include "ui/ProgressionUi.h"
#include "ui/ResourceManager.h"
#include "ui/SoundManager.h"

using namespace ProgressionUi;

namespace {

}  // namespace

// Builds a list of avatar entries, follows the picked one by its picture name, and turns that name
// into an id when the choice is confirmed. An entry's object name is what its toggle handler later
// copies into now, so entry names must stay equal to the picture names in the icon table.
// Confirming runs as a chain: fetch the account id, send the update, then store the new id and
// raise the event. A failure at either request ends the chain with the panel still open and the
// stored avatar unchanged.
void photoPanel::Describe(engine::ComponentDescriptor& d) {
    d.Ref("okBtn", &photoPanel::okBtn).Ref("closeBtn", &photoPanel::closeBtn).Ref("com", &photoPanel::com);
}

void photoPanel::OnUICreate() {
    SoundManager::Instance().PlaySound(kButtonSound);
    BindClick(closeBtn, this, &photoPanel::touchCloseBtn);
    BindClick(okBtn, this, &photoPanel::touchOkBtn);
    PlayerData& player = PlayerData::Instance();
    const auto& icons = Table_icon::Rows();
    const int current = player.GetPhotoId();
    // The list works by picture name, so the worn avatar's id is first turned into the name of its
    // row. With no matching row, now keeps the value it had.
    for (const auto& [key, row] : icons)
        if (row.photoId == current) {
            now = row.name;
            break;
        }

    engine::GameObject* list = com.Get();
    auto entryTemplate = ResourceManager::Instance().Load<engine::Template>(kEntryPath);
    if (!list || !entryTemplate) return;
    auto* group = list->GetComponent<engine::ToggleGroup>();
    auto addEntry = [&](const Table_icon::Data& row) -> engine::GameObject* {
        engine::GameObject* entry = engine::Instantiate(*entryTemplate, list);
        if (!entry) return nullptr;
        entry->SetName(row.name);
        if (auto* toggle = entry->GetComponent<engine::Toggle>()) toggle->SetGroup(group);
        return entry;
    };
    auto picture = [](engine::GameObject* entry) {
        engine::GameObject* child = ChildAt(entry, 2);
        return child ? child->GetComponent<engine::Image>() : nullptr;
    };

    const int count = static_cast<int>(icons.Count());
    const int zorbitKeys = Const::MaxUnitLevel();
    // With 60 rows and a MaxUnitLevel of 50, this pass takes keys 50 to 60 and the next one keys 1
    // to 49. Locked rows get no entry here, while the next pass shows them covered.
    for (int k = 1; k <= count; ++k) {
        if (k < zorbitKeys) continue;
        const Table_icon::Data* row = icons.Find(k);
        if (!row || !player.IsPhotoUnlocked(row->photoId)) continue;
        engine::GameObject* entry = addEntry(*row);
        if (!entry) continue;
        SetSprite(picture(entry), player.getPlayerPhotoPath(row->photoId));
        SetActive(ChildAt(entry, 5), false);
        SetActive(ChildAt(entry, 3), false);
    }
    for (int k = 1; k <= count && k <= zorbitKeys - 1; ++k) {
        const Table_icon::Data* row = icons.Find(k);
        if (!row) continue;
        engine::GameObject* entry = addEntry(*row);
        if (!entry) continue;
        // Here the key k serves as tower level and avatar id at once, whereas confirming sends the
        // row's photoId, so these rows need a photoId equal to their key.
        SetSprite(picture(entry), PlayerData::GetTowerSpritePath(k));
        // The avatar a player starts with, and the one worn now, are always theirs to pick:
        // covering them would leave no way back to them.
        if (player.IsPhotoUnlocked(k) || k == PlayerData::kDefaultPhotoId || k == current) {
            SetActive(ChildAt(entry, 5), false);
            SetActive(ChildAt(entry, 3), false);
        } else {
            SetActive(ChildAt(entry, 2), false);
            SetActive(ChildAt(entry, 3), true);
            SetActive(ChildAt(entry, 0), false);
            // With the toggle disabled, a tap on a covered entry can't put its name into now.
            if (auto* toggle = entry->GetComponent<engine::Toggle>()) toggle->SetInteractable(false);
        }
    }
    for (std::size_t i = 0; i < list->childCount(); ++i) {
        engine::GameObject* entry = list->GetChild(i);
        auto* toggle = entry->GetComponent<engine::Toggle>();
        if (entry->name() == now) {
            // Before the handler is bound: showing the current avatar is no choice.
            if (toggle) toggle->SetIsOn(true);
            SetActive(ChildAt(entry, 4), true);
        }
        if (toggle)
            toggle->onValueChanged.AddListener(
                [self = engine::Ref<photoPanel>(this), ref = engine::Ref<engine::GameObject>(entry)](bool isOn) {
                    if (photoPanel* panel = self.Get()) panel->onValueChanged(isOn, ref.Get());
                });
    }
}

void photoPanel::onValueChanged(bool isOn, engine::GameObject* entry) {
    // Moving from one entry to another can report an off and an on; just the on carries the new
    // choice.
    if (!isOn || !entry) return;
    SoundManager::Instance().PlaySound(kButtonSound);
    now = entry->name();
}

int photoPanel::nowNameToId(const std::string& iconName) {
    for (const auto& [key, row] : Table_icon::Rows())
        if (row.name == iconName) return row.photoId;
    return 0;
}

void photoPanel::touchCloseBtn() {
    SoundManager::Instance().PlaySound(kButtonSound);
    SoundManager::Instance().PlaySound(kPopupSound);
    Close(true);
}

void photoPanel::touchOkBtn() {
    SoundManager::Instance().PlaySound(kButtonSound);
    SoundManager::Instance().PlaySound(kPopupSound);
    // Confirming the avatar already worn closes at once and costs no request.
    if (PlayerData::Instance().GetPhotoId() == nowNameToId(now)) {
        Close(true);
        return;
    }
    // The panel may be gone when the answer arrives, so the callback holds a Ref and checks it
    // before going on.
    StartTask(CommonMethod::getPlayerId([self = engine::Ref<photoPanel>(this)](bool ok, std::string id) {
        if (photoPanel* panel = self.Get()) panel->SendPhotoRequest(ok, std::move(id));
    }));
}

void photoPanel::SendPhotoRequest(bool ok, std::string accountId) {
    if (!ok) return;
    // The path carries name and avatar together, so the current name goes along with the new id.
    const std::string path = ServerPath::Format(
        playerPanel::kUpdatePath,
        {std::move(accountId), PlayerData::Instance().GetPlayerName(), std::to_string(nowNameToId(now))});
    StartTask(CommonMethod::RequestNullData(path, [self = engine::Ref<photoPanel>(this)](bool ok, std::optional<HttpNullData>) {
        if (photoPanel* panel = self.Get()) panel->OnPhotoReply(ok);
    }));
}

void photoPanel::OnPhotoReply(bool ok) {
    if (!ok) return;
    // The id is stored before the event goes out, because playerPanel's handler reads it back from
    // PlayerData to redraw the portrait.
    PlayerData::Instance().SetPhotoId(nowNameToId(now));
    Core::Events::EventManager::Instance().Dispatch<Core::Events::EventType::UI_TouPhotoUpData>();
    Close(true);
}
