// The progression screens' component names.
#include "panels/progression/ProgressionComponents.h"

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
#include "panels/progression/everydayData.h"
#include "panels/progression/hechengPanel.h"
#include "panels/progression/jiangLiData.h"
#include "panels/progression/keJiIocn.h"
#include "panels/progression/keJiPanel.h"
#include "panels/progression/openHechengPanel.h"
#include "panels/progression/photoPanel.h"
#include "panels/progression/playerPanel.h"
#include "panels/progression/redPotMono.h"
#include "panels/progression/xueYuanPanel.h"

// Ties the component names used in the screens' templates to the C++ types that answer to them, so
// a template's string leads to the right class. A static initialiser runs the whole list on the
// first call, and later calls find it done. For the break dialog, three animation event names are
// tied to its methods as well. All the names are plain strings that the compiler cannot check, so
// renaming a class must leave its string alone unless the templates change with it.
void ProgressionComponents::RegisterAll() {
    // The lambda runs when control first passes here, and C++ makes a second thread arriving
    // meanwhile wait for it to finish. If it threw, the variable would stay uninitialised and the
    // next call would run the list again from the top.
    static const bool done = [] {
        using engine::RegisterComponent;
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
        // The registered name leaves out the namespace: the class is Test::MyTest, but the string
        // is just MyTest.
        RegisterComponent<Test::MyTest>("MyTest");
        RegisterComponent<TestItem>("TestItem");
        // academy
        RegisterComponent<xueYuanPanel>("xueYuanPanel");
        RegisterComponent<JinjieData>("JinjieData");
        RegisterComponent<JinJieUpTenBtn>("JinJieUpTenBtn");
        RegisterComponent<BreakScrollItem>("BreakScrollItem");
        RegisterComponent<BreakDialog>("BreakDialog");
        RegisterComponent<SuccessConfirm>("SuccessConfirm");
        // The string and the component type together pick the handler, so the text has to match
        // the event name in the animation even if the method is renamed.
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
        // The value carries no information; the lambda returns it so that it can initialise the
        // static, which is what guards against a second run.
        return true;
    }();
    (void)done;
}
