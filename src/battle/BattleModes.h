// What the four battle modes share: the boss node, the backgrounds, the endless bosses and the
// skill offer.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "battle/ActorParams.h"
#include "engine/runtime/Math.h"
#include "ui/panels/BaseUI.h"

// The modes share one shape: construction subscribes the mode's monster-killed handler (and
// for the countdown modes its pause handler) and Destroy unsubscribes exactly these; Init
// starts a new run and Continue resumes the stored one, both ending in StartBattle, which
// clears the monsters, sets the background and spawns the level's one monster at the boss
// node; OnMonsterKilled ends the level once no monster is left.
namespace BattleModes {

static constexpr const char* kSkillSelectDialog = "SkillSelectDialog";
static constexpr int kOfferCards = 3;

// The local position of the battle screen's "BattleRoot/BossNode"; (0, 0) without the screen.
engine::Vec2 BossNodePosition();
// "image/bg/" + name on the battle screen's chapter background `bg`.
void SetChapterBackground(const std::string& name);
// "image/bg/G" + k on the battle screen's endless background "BG", k = level mod 4 (4 for 0).
void SetEndlessBackground(int level);
// The boss of an endless or ranked endless level: picture and name "C01" … "C06" by level
// mod 6 (6 for 0), size grade "B", no rewards, its own hit-point label.
MonsterParam EndlessBoss(int level, const BigInteger& hp, const BigInteger& maxHp);
// "C06" for level 6 or 12, "C01" for 7.
std::string EndlessBossName(int level);

// The cards of an offer: the stored ones, or three new ones drawn with the select level
// (from the ranked endless table when ranked) and stored, so that an offer interrupted by a
// restart shows the same cards again.
std::vector<int> TakeOfferCards(int selectLevel, bool ranked);
// Opens the skill offer with the cards. When the dialog cannot show them (ids the running
// mode's table lacks) the stored offer is forgotten and the dialog opens with `draw`'s cards;
// false when that fails too.
bool OpenOfferDialog(const std::vector<int>& cards, const std::function<std::vector<int>()>& draw,
                     const UICallback& onClosed);
// Stops the battle loop and opens the skill offer with the stored or newly drawn cards;
// closing the dialog lets the battle loop run again (`closed`, OnSkillDialogClosed when
// none), as does an offer that cannot be shown.
void OpenSkillOffer(int selectLevel, bool ranked, void (*closed)() = nullptr);
// The skill offer of a level: only while a choice is pending, which it keeps pending (1).
void OfferSkillsIfPending(int selectLevel, bool ranked);
// What the offer's close callback does: Battle_GameLoopStop with false.
void OnSkillDialogClosed();

}  // namespace BattleModes
