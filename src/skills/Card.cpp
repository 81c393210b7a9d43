/*
 * Fills a skill card from one row of the running battle's skill table. Load picks the table by
 * battle mode and hands the row to Show, which writes the icon, badge, name and description
 * through references that are each skipped when unset. The description is either the plain text of
 * a row without values, a text with one amount worked out from damage, or a text with the row's
 * integers. Only a ranked endless card may get a further line about a technique.
 */
#include "skills/Card.h"

#include <string>

#include "battle/BattleManager.h"
#include "core/BigNumber.h"
#include "data/TechniqueData.h"
#include "engine/object/ComponentDescriptor.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "skills/SkillBattle.h"
#include "skills/SkillText.h"
#include "tables/Table_endless_skill.h"
#include "tables/Table_mining_skill.h"
#include "tables/Table_skill.h"

void Card::Describe(engine::ComponentDescriptor& d) {
    d.Ref("icon", &Card::icon)
        .Ref("level", &Card::level)
        .Ref("nameText", &Card::nameText)
        .Ref("description", &Card::description);
}

void Card::Load(int id) {
    auto& battle = BattleManager::Instance();
    if (SkillBattle::InRankEndless(battle)) LoadRankEndless(id);
    else if (SkillBattle::InMining(battle)) LoadMining(id);
    else Show(Table_skill::Rows().At(id), false);
}

void Card::LoadMining(int id) { Show(Table_mining_skill::Rows().At(id), false); }

void Card::LoadRankEndless(int id) { Show(Table_endless_skill::Rows().At(id), true); }

void Card::Show(const SkillTableData& row, bool rankEndless) {
    keyId = row.id;
    if (auto* image = icon.Get()) image->SetSpritePath(kIconPath + row.icon);
    if (auto* badge = level.Get()) badge->SetSpritePath(kLevelPath + std::to_string(row.level));
    if (auto* text = nameText.Get()) text->SetText(row.name);

    std::string desc;
    // Stays false for a damage-dependent row, so such a card never gains the technique line.
    bool techLineAllowed = false;
    // Tested first, so a row without values never reaches the at(0) and at(1) reads of the next
    // branch.
    if (row.buffValues.empty()) {
        desc = row.desc;
        techLineAllowed = true;
    } else if (SkillBattle::IsDamageDependent(row)) {
        const BigInteger amount = SkillBattle::DamageDependentValue(
            row.buffValues.at(0), row.buffValues.at(1), SkillBattle::DamageReference(BattleManager::Instance()));
        desc = SkillText::Format(row.desc, {rankEndless ? amount.ToString() : BigNumber::Format(amount)});
    } else {
        desc = SkillText::FormatInts(row.desc, row.buffValues);
        techLineAllowed = true;
    }
    if (rankEndless && techLineAllowed) {
        if (auto tech = SkillBattle::TechniqueStepOf(row.id)) {
            // The added line describes the level the technique would reach by taking this card: at
            // level 3 with a step of 2 it is the info of level 5.
            const int current = TechniqueData::Instance().GetRankEndlessTechLevel(tech->type);
            desc += "\n" + TechniqueData::GetRankEndlessTechRow(tech->type, current + tech->step).info;
        }
    }
    if (auto* text = description.Get()) text->SetText(std::move(desc));
}
