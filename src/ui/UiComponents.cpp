// The screen framework's component names for templates.
#include "ui/UiComponents.h"

#include "engine/object/ComponentType.h"
#include "engine/ui/Graphic.h"
#include "ui/dialogs/DamageText.h"
#include "ui/dialogs/DialogQueue.h"
#include "ui/dialogs/HintBox.h"
#include "ui/dialogs/RewardDialog.h"
#include "ui/dialogs/Tips.h"
#include "ui/input/InputWidgets.h"
#include "ui/lists/InfiniteScrollView.h"
#include "ui/lists/ScrollListView.h"
#include "ui/screen/MatchScreenObject.h"
#include "ui/sound/AudioPlayManager.h"
#include "ui/sound/SoundEffect.h"
#include "ui/sound/SoundPlay.h"
#include "ui/widgets/MeshEffects.h"
#include "ui/widgets/SmallBehaviours.h"
#include "ui/widgets/Tabs.h"
#include "ui/widgets/TextWidgets.h"

// Ties component classes to the text names that templates use for them, covering dialogs, sound,
// input, screen fitting, lists and small widgets. The whole table runs inside the initialiser of a
// function-local static, so the first call registers everything and later calls pass straight
// through.
void UiComponents::RegisterAll() {
    // C++ runs this initialiser once, even when several threads arrive together. If a registration
    // throws, the static stays uninitialised and the next call starts the list again from the top.
    static const bool done = [] {
        using engine::RegisterComponent;
        // panels and dialogs
        RegisterComponent<HintBox>("HintBox");
        RegisterComponent<HintBoxMin>("HintBoxMin");
        RegisterComponent<GetGoodsHintBox>("GetGoodsHintBox");
        // TipsManager looks for this component on the objects it makes: a tip without it gets no
        // message and does not count in IsShowing, IsBusy or PlaceIsClear.
        RegisterComponent<Tips>("Tips");
        RegisterComponent<DamageText>("DamageText");
        RegisterComponent<PopText>("PopText");
        RegisterComponent<DialogQueue>("DialogQueue");
        RegisterComponent<MessageDialog>("MessageDialog");
        // DialogQueue needs this component on the copy it makes of its dialog; without it the
        // rewards are announced and no dialog appears.
        RegisterComponent<RewardDialog>("RewardDialog");
        // sound
        RegisterComponent<AudioPlayManager>("AudioPlayManager");
        RegisterComponent<SoundPlay>("SoundPlay");
        RegisterComponent<SoundEffect>("SoundEffect");
        RegisterComponent<SoundEffectObj>("SoundEffectObj");
        // input
        RegisterComponent<ObjectTag>("ObjectTag");
        RegisterComponent<InputRestriction>("InputRestriction");
        RegisterComponent<touchHide>("touchHide");
        // screen fitting
        RegisterComponent<MatchScreen::MatchScreenObject>("MatchScreenObject");
        RegisterComponent<FrameWork::MatchScreen>("MatchScreen");
        RegisterComponent<MatchSaveArea>("MatchSaveArea");
        RegisterComponent<ScalingY>("ScalingY");
        RegisterComponent<ScalingStartAnime>("ScalingStartAnime");
        // lists
        RegisterComponent<InfiniteScrollView>("InfiniteScrollView");
        RegisterComponent<FrameWork::ScrollListView>("ScrollListView");
        // small behaviours, tabs, texts, mesh effects
        RegisterComponent<FollowPosition>("FollowPosition");
        RegisterComponent<doudong>("doudong");
        RegisterComponent<SetInactive>("SetInactive");
        RegisterComponent<MyScrollRect>("MyScrollRect");
        RegisterComponent<InfiniteVisibleMono>("InfiniteVisibleMono");
        RegisterComponent<InfiniteInvisibleMono>("InfiniteInvisibleMono");
        RegisterComponent<Quick::UI::Page>("Page");
        RegisterComponent<Quick::UI::Tab>("Tab");
        RegisterComponent<Quick::UI::TabGroup>("TabGroup");
        RegisterComponent<ShadowedText>("ShadowedText");
        RegisterComponent<GoldText>("GoldText");
        RegisterComponent<KJGoldText>("KJGoldText");
        RegisterComponent<JinjieBtn>("JinjieBtn");
        RegisterComponent<UIGradient>("UIGradient");
        RegisterComponent<UISkewImage>("UISkewImage");
        RegisterComponent<TextColorExt>("TextColorExt");
        // The value carries no result; it only gives the static something to hold.
        return true;
    }();
    (void)done;
}
