// Handlers whose owner is an engine object are never called once the owner is destroyed.
#include "core/EventManager.h"

#include <gtest/gtest.h>

#include "support/EngineFixture.h"
#include "engine/object/Component.h"
#include "engine/object/GameObject.h"

namespace {

using Core::Events::EventManager;
using Core::Events::EventType;

struct CoinText : engine::Component {
    int calls = 0;
    void OnCoin() { ++calls; }
};

class EventOwnerTest : public EngineFixture {
protected:
    // The event manager is one instance shared by the whole process, so it is emptied after each
    // test; a listener left behind would reach the next one. It goes first, before the base
    // fixture's own teardown.
    void TearDown() override {
        bus.Destroy();
        EngineFixture::TearDown();
    }
    EventManager& bus = EventManager::Instance();
};

TEST_F(EventOwnerTest, DestroyedComponentMissesRaisesBeforeAndAfterItIsFreed) {
    engine::GameObject* panel = engine::GameObject::Create("MainPanel");
    CoinText* text = panel->AddComponent<CoinText>();
    int lambdaCalls = 0;
    bus.AddListener(EventType::UI_OnCoinUpdate, text, &CoinText::OnCoin);
    bus.AddListener(EventType::UI_OnCoinUpdate, text, [&] { ++lambdaCalls; });
    bus.Dispatch(EventType::UI_OnCoinUpdate);
    EXPECT_EQ(text->calls, 1);

    engine::Destroy(panel);  // freed only at the end of the frame
    // Between Destroy and the end of the frame the component is still in memory, so its counter
    // can be read; it stays at 1 because destruction alone already silences the handler.
    bus.Dispatch(EventType::UI_OnCoinUpdate);
    EXPECT_EQ(text->calls, 1);
    StepFrame();
    bus.Dispatch(EventType::UI_OnCoinUpdate);  // the handler's owner is freed memory now
    // Checked through the test's own counter, since text may no longer be read. The 1 comes from
    // the first of the three raises.
    EXPECT_EQ(lambdaCalls, 1);
}

TEST_F(EventOwnerTest, NewOwnerCanSubscribeWhereADestroyedOneWas) {
    engine::GameObject* panel = engine::GameObject::Create("MainPanel");
    CoinText* text = panel->AddComponent<CoinText>();
    bus.AddListener(EventType::UI_OnCoinUpdate, text, &CoinText::OnCoin);
    engine::Destroy(text);
    StepFrame();
    CoinText* again = panel->AddComponent<CoinText>();
    // True means accepted: the destroyed owner's entry for the same event and method must not
    // count as a duplicate.
    EXPECT_TRUE(bus.AddListener(EventType::UI_OnCoinUpdate, again, &CoinText::OnCoin));
    bus.Dispatch(EventType::UI_OnCoinUpdate);
    EXPECT_EQ(again->calls, 1);
}

}  // namespace
