// The progression screens' component names.
#include "panels/progression/ProgressionComponents.h"

#include <algorithm>

#include "economy/redPotMono.h"
#include "engine/anim/AnimationEvents.h"
#include "engine/object/ComponentType.h"
#include "panels/progression/BreakScrollItem.h"
#include "panels/progression/GMPanel.h"
#include "panels/progression/GainPowerPanel.h"
#include "panels/progression/HandBook.h"
#include "panels/progression/JinJieUpTenBtn.h"
#include "panels/progression/JinjieData.h"
#include "panels/progression/PlainPanels.h"
#include "panels/progression/PlayerMessage.h"
#include "panels/progression/PlayerSetPanel.h"
#include "panels/progression/StartPanel.h"
#include "panels/progression/SuccessConfirm.h"
#include "panels/progression/TestPages.h"
#include "panels/progression/UnlockZorbit.h"
#include "panels/progression/dayPanel.h"
#include "panels/progression/hechengPanel.h"
#include "panels/progression/jiangLiData.h"
#include "panels/progression/keJiIocn.h"
#include "panels/progression/keJiPanel.h"
#include "panels/progression/openHechengPanel.h"
#include "panels/progression/photoPanel.h"
#include "panels/progression/playerPanel.h"
#include "panels/progression/xueYuanPanel.h"
#include "quests/everydayData.h"
#include "ui/UiComponents.h"

std::vector<void (*)()>& ProgressionComponents::MoreScreens() {
    static std::vector<void (*)()> screens;
    return screens;
}

void ProgressionComponents::AddScreens(void (*registerScreens)()) {
    auto& screens = MoreScreens();
    if (!registerScreens || std::find(screens.begin(), screens.end(), registerScreens) != screens.end()) return;
    screens.push_back(registerScreens);
    // Added after the progression screens were registered: the templates need it now.
    if (s_registered) registerScreens();
}

void ProgressionComponents::RegisterAll() {
    static const bool done = [] {
        using engine::RegisterComponent;
        // The framework's widgets first: the templates below are built from them too.
        UiComponents::RegisterAll();
        // start screen and its dialogs
        RegisterComponent<StartPanel>("StartPanel");
        RegisterComponent<SettingPanel>("SettingPanel");
        RegisterComponent<composePanel>("composePanel");
        RegisterComponent<CodePanel>("CodePanel");
        RegisterComponent<GainPowerPanel>("GainPowerPanel");
        RegisterComponent<dayPanel>("dayPanel");
        RegisterComponent<everydayData>("everydayData");
        RegisterComponent<PlayerSetPanel>("PlayerSetPanel");
        RegisterComponent<keJiIocn>("keJiIocn");
        // account
        RegisterComponent<playerPanel>("playerPanel");
        RegisterComponent<photoPanel>("photoPanel");
        RegisterComponent<PlayerMessage>("PlayerMessage");
        // handbook
        RegisterComponent<HandBook>("HandBook");
        RegisterComponent<HandbookItem>("HandbookItem");
        RegisterComponent<HandBookDialog>("HandBookDialog");
        RegisterComponent<redPotMono>("redPotMono");
        // developer and test pages
        RegisterComponent<GMPanel>("GMPanel");
        RegisterComponent<GM>("GM");
        RegisterComponent<TabTest>("TabTest");
        RegisterComponent<Test::MyTest>("MyTest");
        RegisterComponent<TestItem>("TestItem");
        // academy
        RegisterComponent<xueYuanPanel>("xueYuanPanel");
        RegisterComponent<JinjieData>("JinjieData");
        RegisterComponent<JinJieUpTenBtn>("JinJieUpTenBtn");
        RegisterComponent<BreakScrollItem>("BreakScrollItem");
        RegisterComponent<BreakDialog>("BreakDialog");
        RegisterComponent<SuccessConfirm>("SuccessConfirm");
        engine::AnimationEvents::Register<BreakDialog>("Success", &BreakDialog::Success);
        engine::AnimationEvents::Register<BreakDialog>("Fail", &BreakDialog::Fail);
        engine::AnimationEvents::Register<BreakDialog>("PlayFailSoundEffect", &BreakDialog::PlayFailSoundEffect);
        // synthesis and tech pages
        RegisterComponent<openHechengPanel>("openHechengPanel");
        RegisterComponent<hechengPanel>("hechengPanel");
        RegisterComponent<hechenData>("hechenData");
        RegisterComponent<keJiPanel>("keJiPanel");
        RegisterComponent<keJiData>("keJiData");
        // milestone track and quests
        RegisterComponent<jiangLiData>("jiangLiData");
        RegisterComponent<UnlockZorbit>("UnlockZorbit");
        return true;
    }();
    (void)done;
    s_registered = true;
    // The screens built on these (the workshop page, one of the start screen's tabs; the
    // milestones, achievements and dispatch quests, the fight page's sub-screens among them,
    // the handbook's back button too); each is safe to call again.
    for (void (*registerScreens)() : MoreScreens()) registerScreens();
}
