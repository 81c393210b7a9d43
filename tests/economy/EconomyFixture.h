// EconomyFixture: the progress fixture with the shop's class-wide state and the stamina
// refill reset as well, and the tips shown collected.
#pragma once

#include <string>
#include <vector>

#include "data/ProgressFixture.h"
#include "economy/ActorCntManager.h"
#include "economy/Mining.h"
#include "economy/Shop.h"

class EconomyFixture : public ProgressFixture {
protected:
    void SetUp() override {
        ProgressFixture::SetUp();
        shownTips = Core::Events::EventManager::Instance().AddListener(
            Core::Events::EventType::ShowTip, [this](const std::string& tip) { tips.push_back(tip); });
    }
    void TearDown() override { ProgressFixture::TearDown(); }

    std::vector<std::string> tips;
    Core::Events::ScopedConnection shownTips;
};
