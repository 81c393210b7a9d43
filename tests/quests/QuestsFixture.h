// QuestsFixture: the progress fixture with the tips shown collected and the analytics sent
// recorded.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "data/ProgressFixture.h"

class QuestsFixture : public ProgressFixture {
protected:
    void SetUp() override {
        ProgressFixture::SetUp();
        shownTips = Core::Events::EventManager::Instance().AddListener(
            Core::Events::EventType::ShowTip, [this](const std::string& tip) { tips.push_back(tip); });
    }

    std::vector<std::string> tips;
    Core::Events::ScopedConnection shownTips;
};
