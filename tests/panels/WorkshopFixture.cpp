/*
 * Lets the workshop tests reach the mine's screens by scene path or by factory index and check
 * what is shown there. BeforeStart stores mining as unlocked, and OpenWorkshop builds the page
 * that the item helpers then search, so a test calls it before them. The item helpers count
 * factories from 0. ExpectDrawn needs an offscreen renderer, since it fails when no frame can be
 * captured.
 */
#include "WorkshopFixture.h"

#include <cstdlib>
#include <filesystem>
#include <set>

#include <gtest/gtest.h>

#include "data/DataManager.h"
#include "economy/EconomyManager.h"
#include "economy/Mining.h"
#include "engine/object/GameObject.h"
#include "engine/render/Texture.h"
#include "panels/workshop/MiningPanel.h"
#include "panels/workshop/WorkshopComponents.h"
#include "support/LayoutCheck.h"
#include "ui/ProgressionUi.h"

void WorkshopFixture::SetUp() {
    ProgressionFixture::SetUp();
}

void WorkshopFixture::TearDown() {
    ProgressionFixture::TearDown();
}

void WorkshopFixture::BeforeStart() { StoreUnlocked({static_cast<int>(FunctionType::mining)}); }

Mining* WorkshopFixture::Mine() { return EconomyManager::Instance().mining(); }

void WorkshopFixture::OpenWorkshop() {
    Open("StartPanel");
    Press(kMiningTab);
    StepFrame(2);
}

// Goes through the page's MiningPanel instead of a scene path, as the items share one name.
// Without the page or its component the result is nullptr.
engine::GameObject* WorkshopFixture::FactoryItemAt(std::size_t i) {
    engine::GameObject* page = Find(kPage);
    auto* panel = page ? page->GetComponent<MiningPanel>() : nullptr;
    return panel ? ProgressionUi::ChildAt(panel->factoriesRoot.Get(), i) : nullptr;
}

std::string WorkshopFixture::FactoryPath(std::string_view below) {
    return std::string(kPage) + "/list/Viewport/factoriesRoot/WorkShopItem(Clone)/" + std::string(below);
}

// A part hidden itself or through a parent counts as missing, so tests can use this to check that
// a button or lock is gone.
engine::GameObject* WorkshopFixture::ItemPart(std::size_t i, std::string_view below) {
    engine::GameObject* item = FactoryItemAt(i);
    engine::GameObject* target = item ? item->Find(below) : nullptr;
    return target && target->activeInHierarchy() ? target : nullptr;
}

void WorkshopFixture::PressItem(std::size_t i, std::string_view below) {
    engine::GameObject* target = ItemPart(i, below);
    // A failed ASSERT leaves this helper but not the calling test, which goes on with its next
    // line.
    ASSERT_NE(target, nullptr) << "factory " << i + 1 << " shows no \"" << below << "\"";
    TapObject(*target);
}

void WorkshopFixture::ExpectDrawn(const std::string& name, std::string_view root, std::size_t colours) {
    StepFrame();
    auto frame = Screenshot();
    ASSERT_TRUE(frame) << "nothing drawn for " << name;
    if (const char* dir = std::getenv("ZORBITS_TEST_SHOT_DIR"); dir && *dir)
        SaveScreenshot(std::filesystem::path(dir) / (name + ".png"));
    // A 750 by 1334 frame gives 45 x 58 = 2610 samples at these steps.
    std::set<engine::Pixel> seen;
    for (int y = 0; y < frame->height(); y += 23)
        for (int x = 0; x < frame->width(); x += 17) seen.insert(frame->At(x, y));
    EXPECT_GE(seen.size(), colours) << name << " looks empty";
    engine::GameObject* screen = Find(root);
    ASSERT_NE(screen, nullptr) << root << " is not shown for " << name;
    EXPECT_EQ(DescribeFindings(name, CheckLayout(*screen)), "");
}
