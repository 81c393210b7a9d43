/*
 * Fills a skill icon and opens its description box while the player touches it. Load handles the
 * artifact entry and the rows of the chapter table, loadDpsAddICon handles a ranked endless
 * record, and both finish in Show. The box is opened by the pointer event but closed by Update,
 * which watches the touch count.
 */
#include "skills/SkillIcon.h"

#include <algorithm>
#include <string>

#include "battle/BattleManager.h"
#include "core/BigNumber.h"
#include "engine/input/Input.h"
#include "engine/object/ComponentDescriptor.h"
#include "engine/object/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "skills/SkillBattle.h"
#include "skills/SkillText.h"
#include "tables/Table_RankEndlessArtifact.h"
#include "tables/Table_artifact.h"
#include "tables/Table_endless_skill.h"
#include "tables/Table_skill.h"

void SkillIcon::Describe(engine::ComponentDescriptor& d) {
    d.Ref("Icon", &SkillIcon::Icon)
        .Ref("description", &SkillIcon::description)
        .Ref("descText", &SkillIcon::descText)
        .Ref("nameText", &SkillIcon::nameText);
}

void SkillIcon::Show(const std::string& iconPath, const std::string& name, const std::string& desc) {
    if (auto* image = Icon.Get()) image->SetSpritePath(iconPath);
    if (auto* text = nameText.Get()) text->SetText(name);
    if (auto* text = descText.Get()) text->SetText(desc);
}

void SkillIcon::Load(int id, int count) {
    skillId = id;
    stackCount = count;
    auto& battle = BattleManager::Instance();
    // The artifact entry takes its picture, name and text from an artifact table by stack count,
    // so it returns before the Table_skill lookup below.
    if (skillId == kArtifactSkillId) {
        const bool ranked = SkillBattle::InRankEndless(battle);
        // Stacks beyond the table (a tower fed by many merges) show its highest artifact, and
        // a count below one (a damaged stored board) its first: the tower row is listed either way.
        const std::size_t rows = ranked ? Table_RankEndlessArtifact::Rows().Count() : Table_artifact::Rows().Count();
        // With 30 rows, a count of 0 becomes level 1 and a count of 35 becomes level 30.
        // std::clamp needs its lower bound to be no higher than its upper one, so the table must
        // hold at least one row.
        const int level = std::clamp(stackCount, 1, static_cast<int>(rows));
        // The picture number stops at 10 while the level goes on: level 14 shows picture 10 with
        // the name and numbers of its own row.
        const std::string picture = kArtifactIconPath + std::to_string(std::min(level, 10));
        // Levels count from 1 and row keys from 0, so level 3 reads row 2.
        const auto& row = ranked ? Table_RankEndlessArtifact::Rows().At(level - 1) : Table_artifact::Rows().At(level - 1);
        const std::string name = ranked ? row.name + "lv." + std::to_string(level) : row.name;
        Show(picture, name,
             SkillText::Format("随机使一个单位获取{0}（攻击+{1}%,暴伤+{2}%）",
                               {row.name, std::to_string(row.atk), std::to_string(row.critDamage)}));
        return;
    }
    const SkillTableData& row = Table_skill::Rows().At(skillId);
    std::string desc;
    if (SkillBattle::IsDamageDependent(row)) {
        const BigInteger v = SkillBattle::DamageDependentValue(row.buffValues.at(0), row.buffValues.at(1),
                                                               SkillBattle::DamageReference(battle));
        desc = SkillText::Format(row.desc, {BigNumber::Format(v)});
    } else {
        desc = SkillText::FormatInts(row.desc, row.buffValues);
    }
    Show(kIconPath + row.icon, row.name, desc);
}

void SkillIcon::loadDpsAddICon(const RankDpsAddData& record) {
    const SkillTableData& row = Table_endless_skill::Rows().At(record.skillId);
    // The number in the text is the record's own addValue; the row's buffValues are not used here.
    Show(kIconPath + row.icon, row.name, SkillText::Format(row.desc, {std::to_string(record.addValue)}));
}

void SkillIcon::OnPointerDown(engine::PointerEventData&) {
    if (auto* box = description.Get()) box->SetActive(true);
}

// Goes by the touch count and not by a release on the icon, so a finger that slides off and lifts
// elsewhere still closes the box. With two fingers down, it stays open until both are up.
void SkillIcon::Update() {
    auto* box = description.Get();
    if (box && box->activeSelf() && engine::Input::touchCount() == 0) box->SetActive(false);
}
