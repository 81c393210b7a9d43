// nowTowerPanel: the saved line-up's figures.
#include "panels/battle/nowTowerPanel.h"

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "core/BigNumber.h"
#include "data/BattleFormular.h"
#include "data/TechniqueData.h"
#include "data/TowerEndlessData.h"
#include "engine/object/ComponentDescriptor.h"
#include "panels/battle/BattlePanelUi.h"

using namespace BattlePanelUi;

// Shows the saved line-up with its Zorbit count and total attack. OnUIOpen loads the line-up once
// and uses that copy for both the attack figure and the board, so the two agree. LineupAttack is
// static and works on the grid it is given, reading just the technique level from shared data.
void nowTowerPanel::Describe(engine::ComponentDescriptor& d) {
    d.Ref("closeBtn", &nowTowerPanel::closeBtn)
        .Ref("towerCnt", &nowTowerPanel::towerCnt)
        .Ref("towerDps", &nowTowerPanel::towerDps)
        .Ref("Com", &nowTowerPanel::Com);
}

void nowTowerPanel::OnUICreate() { BindClick(closeBtn, this, &nowTowerPanel::touchCloseBtn); }

BigInteger nowTowerPanel::LineupAttack(const BoardGrid& lineup) {
    int percent = 100;
    int boosted = 0;
    // Below level 1 the defaults stay: 100 percent and no boosted places.
    if (const int level = TechniqueData::Instance().GetTechLevel(TechniqueType::Atk); level >= 1) {
        const Table_technique::Data row = TechniqueData::GetTechRow(TechniqueType::Atk, level);
        // Each step in single precision: level 2's 1.06 × 100 falls just below 106.
        const float rate = row.value + 1.0f;
        const float scaled = rate * 100.0f;
        percent = static_cast<int>(scaled);
        boosted = row.topCount;
    }
    std::vector<int> cells;
    for (const auto& row : lineup) cells.insert(cells.end(), row.begin(), row.end());
    // Strongest first, so that the first `boosted` indices are the ones to raise. Empty cells sink
    // to the end and take no boosted place from a Zorbit.
    std::sort(cells.begin(), cells.end(), std::greater<>());
    BigInteger total = 0;
    for (int i = 0; i < static_cast<int>(cells.size()); ++i) {
        if (cells[i] < 1) continue;
        std::int64_t attack = BattleFormular::GetTowerAttack(cells[i]);
        // Multiplied before dividing, in whole numbers: an attack of 150 at 105 percent gives
        // 15750 / 100 = 157.
        if (i < boosted) attack = attack * percent / 100;
        total += attack;
    }
    return total;
}

void nowTowerPanel::OnUIOpen(UICallback, UIArgs) {
    PlaySound(kButtonSound);
    const BoardGrid lineup = LoadSavedLineup();
    SetText(towerCnt, std::to_string(TowerEndlessData::Instance().GetFormationZorbitCount()));
    SetText(towerDps, BigNumber::Format(LineupAttack(lineup)));
    ShowBoard(Com.Get(), lineup);
}

void nowTowerPanel::touchCloseBtn() {
    PlaySound(kButtonSound);
    Close(true);
}
