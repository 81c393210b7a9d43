/*
 * Builds a late player's state in two places: in the save, by writing raw keys, and on the local
 * game server, by sending the same kind of requests a client would. The save functions only leave
 * data behind, so they take effect when the game later reads it, and the pending fight is layered
 * on top of the boss it is fought against. The group is seeded through Register and Report, with
 * the player's own id written back into the save to tie the two places together.
 */
#include "LateSave.h"

#include <cstdio>
#include <map>

#include "battle/MiningComponent.h"
#include "data/EncryptedData.h"
#include "data/MiningBossDataCom.h"
#include "data/SaveDataManager.h"
#include "server/GameServer.h"
#include "server/ScoreReport.h"
#include "server/ServerProtocol.h"
#include "support/LocalServer.h"

namespace LateSave {

void Store(int chapter) {
    // A save the game has run on before: its one-time repair of old timers is done.
    SaveDataManager::SaveInt("OldVersionTimeFixed", 1);
    SaveDataManager::SaveInt("MaxChapter", chapter);
    SaveDataManager::SaveInt("NowMaxLevel", 30);
    SaveDataManager::SaveInt("UnlockProgress", 0b111111);
    SaveDataManager::SaveInt("BaseTowerLv", 12);
    // The first four Zorbits' pictures bought: avatars to pick, Zorbits to send on quests.
    for (int kind = 1; kind <= 4; ++kind) SaveDataManager::SaveInt("playerPhotoLook_" + std::to_string(kind), 1);
    // Zorbits of every kind reached, and a full endless line-up of them stored.
    const int owned[] = {0, 60, 40, 30, 20, 12, 8, 6, 4, 3, 2, 2, 1};
    // Slot 0 is filler so that the kind itself is the index: kind 5 gets owned[5] = 12.
    for (int kind = 1; kind <= 12; ++kind) SaveDataManager::SaveInt("population_lv" + std::to_string(kind), owned[kind]);
    SaveDataManager::SaveString("Endless_towerArray_BestSave", "[[12,11,10,9],[8,8,7,6],[5,5,4,3],[3,2,1,1]]");
    // Tallies the board above by kind, with the index as the kind: entry 8 is 2 for its two 8s,
    // and the entries add up to its 16 cells. Change both strings together.
    SaveDataManager::SaveString("Endless_BaseTowerCount_BestSave_arr", "[0,2,1,2,1,2,1,1,2,1,1,1,1,0,0,0,0,0,0,0,0]");
    SaveDataManager::SaveString("coin", "1234567");
    SaveDataManager::SaveString("PlayerData_kj_coin", "345");
    SaveDataManager::SaveInt("BreakStone", 86);
}

void StoreMineBoss() {
    MiningBossDataCom::Instance().GetOrCreateBoss(1, 1, "boss_1");
    MiningComponent::SaveBossPos(1, 1);
}

void StorePendingMiningFight() {
    StoreMineBoss();
    SaveDataManager::SaveString("TowerMiningData_towerArray", "[[12,12,11,11],[10,10,9,9],[8,8,7,7],[6,6,5,5]]");
    std::map<int, int> levels;
    for (int kind = 1; kind <= 12; ++kind) levels[kind] = 10;
    EncryptedData::SaveUnitLevels(levels);
}

std::string Register(LocalServer& server, const std::string& name, int photo) {
    // Shared by all calls in the process, so no two members get the same id, even on different
    // servers. The first id ends in 2001, padded with zeros to 32 hex digits.
    static int serial = 0;
    char id[33];
    std::snprintf(id, sizeof id, "%032x", ++serial + 0x2000);
    server.Server()->Handle("/api/char/register", {{"char_id", id}, {"name", name}, {"photo", std::to_string(photo)}});
    return id;
}

void Report(LocalServer& server, const std::string& id, int score) {
    // The id and score travel together inside one encoded `code` field, not as plain parameters.
    server.Server()->Handle(
        "/api/ranking_endless/group/update",
        {{"code", gameserver::EncodeScoreReport({id, score}, gameserver::kDefaultScoreKey, gameserver::kDefaultScoreIv)}});
}

void SeedGroup(LocalServer& server, int others) {
    const char* names[] = {"星辰大海无尽征途的旅人", "WWWWWWWWWWWWWWWW", "甲", "乙乙", "丙丙丙", "丁丁丁丁", "戊"};
    int score = 900000;
    for (int i = 0; i < others; ++i) {
        const std::string name = i < 7 ? names[i] : "玩家" + std::to_string(i);
        // The avatar stays within 1 to 7 and varies with the score: 900000 gives 4, 800000 gives
        // 6.
        Report(server, Register(server, name, 1 + score % 7), score);
        // Up to 8 others fall by 100000 each, so 7 end at 300000. Larger groups get a smaller step
        // to stay positive: 20 others step by 42857 and end at 85717. The player's 50000 is the
        // lowest score up to 34 others, whose last has 51438; with 35 the last one ties with it.
        score -= others <= 8 ? 100000 : 900000 / (others + 1);
    }
    const std::string me = Register(server, "我", 2);
    SaveDataManager::SaveString("onlyPlayerUUID", me);
    Report(server, me, 50000);
}

}  // namespace LateSave
