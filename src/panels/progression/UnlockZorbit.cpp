// UnlockZorbit: the pick item.
#include "panels/progression/UnlockZorbit.h"

#include "data/PlayerData.h"
#include "engine/object/ComponentDescriptor.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "ui/ProgressionUi.h"

using namespace ProgressionUi;

// Shows one kind in a pick list and passes taps on to whoever owns the list. Load sets the picture
// and marks, and AddListener wires the two buttons to a callback whose answer decides whether the
// check mark changes. Load and SetActive return the item itself, so calls can be chained.
void UnlockZorbit::Describe(engine::ComponentDescriptor& d) {
    d.Ref("Icon", &UnlockZorbit::Icon)
        .Ref("IconButton", &UnlockZorbit::IconButton)
        .Ref("CheckMarkButton", &UnlockZorbit::CheckMarkButton)
        .Ref("CoverSent", &UnlockZorbit::CoverSent)
        .Ref("RecommendedImage", &UnlockZorbit::RecommendedImage);
}

UnlockZorbit* UnlockZorbit::Load(const Zorbit& item) {
    // The listeners read this at the moment of the tap, so they report the kind loaded last.
    zorbitLevel = item.Level;
    SetSprite(Icon, PlayerData::GetTowerSpritePath(item.Level));
    // Qualified because the class's own SetActive hides the helper of that name.
    ProgressionUi::SetActive(CoverSent, item.InQuest);
    ProgressionUi::SetActive(RecommendedImage, item.Recommended);
    return this;
}

void UnlockZorbit::AddListener(PickCallback callback) {
    engine::Button* pick = IconButton.Get();
    engine::Button* unpick = CheckMarkButton.Get();
    if (pick) pick->onClick.RemoveAllListeners();
    if (unpick) unpick->onClick.RemoveAllListeners();
    auto self = engine::Ref<UnlockZorbit>(this);
    if (pick)
        pick->onClick.AddListener([self, callback] {
            UnlockZorbit* item = self.Get();
            // The check mark is itself the unpick button, so showing it after an accepted pick is
            // what lets the player undo it. A refused pick or an empty callback changes nothing.
            if (item && callback && callback(item->zorbitLevel, true)) ProgressionUi::SetActive(item->CheckMarkButton, true);
        });
    if (unpick)
        unpick->onClick.AddListener([self, callback] {
            UnlockZorbit* item = self.Get();
            if (item && callback && callback(item->zorbitLevel, false)) ProgressionUi::SetActive(item->CheckMarkButton, false);
        });
}

UnlockZorbit* UnlockZorbit::SetActive() {
    gameObject()->SetActive(true);
    return this;
}
