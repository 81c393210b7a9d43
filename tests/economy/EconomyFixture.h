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
        ForgetEconomy();
        PlayerServices::ShowTip = [this](const std::string& tip) { tips.push_back(tip); };
    }
    void TearDown() override {
        ForgetEconomy();
        ProgressFixture::TearDown();
    }
    static void ForgetEconomy() {
        Shop::ResetForTests();
        ActorCntManager::ResetInstanceForTests();
        Mining::OpenOfflineIncomeDialog = nullptr;
    }

    std::vector<std::string> tips;
};
