// The player's resources and account-wide counters: coins, tech coins, breakthrough stones,
// owned Zorbits, chapter progress, stamina, sign-in, tickets, red dots, avatar and name.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/BigInteger.h"
#include "core/SaveKeys.h"
#include "core/TSingleton.h"
#include "tables/ConstUnitLevel.h"

// A lazily created singleton, not a manager. Created after the save store is open; loads all
// its keys then, and writes every change to the store at once (the file follows at the store's
// flush points). Most changes raise a UI event:
//   UI_OnCoinUpdate (coins), UI_On_KJ_CoinUpdate (tech coins), RefreshStone (stones),
//   UI_popUpData (Zorbits), UI_actCntUpData (stamina), UI_AdCardUpData (either ticket),
//   UI_redPotShow (name, count) for every red-dot change.
// The highest chapter and level, the sign-in day and the coins earned in total raise none.
//
// Values are public for reading (the HUD, the panels and the battle formulas read them);
// change them only through the operations, which keep the store in step.
class PlayerData : public TSingleton<PlayerData> {
    friend class TSingleton<PlayerData>;

public:
    static constexpr std::int64_t kCoinCap = 2'000'000'000'000'000'000;
    static constexpr int kStaminaCap = 30;
    static constexpr const char* kDefaultPlayerName = "深潜者后裔";
    static constexpr const char* kDefaultPhotoPath = "image/tx/TX-Z01";
    static constexpr int kDefaultPhotoId = 1;  // the avatar every player starts with
    static constexpr const char* kDuplicatePhotoTip = "重复获得头像，转换为10个佐比特";
    static constexpr const char* kNewPhotoTip = "获得新头像";

    std::int64_t Coin = 0;             // "coin", decimal text
    BigInteger SumGetCoin;             // "sumGetCoin": coins earned in total
    BigInteger TechCoin;               // "PlayerData_kj_coin"
    BigInteger Dps;                    // "dps": shown on the HUD; nothing writes it
    int BreakStone = 0;                // "BreakStone"
    std::vector<int> Population;       // "population_lv<k>": Const::MaxUnitLevel() slots, slot 0 empty
    int MaxChapter = 1;                // "MaxChapter"
    int NowMaxLevel = 0;               // "NowMaxLevel": highest level reached in MaxChapter
    int ActCnt = kStaminaCap;          // "actCnt": stamina
    int MaxAct = kStaminaCap;          // "MaxAct": read by the stamina refill
    int Day = 1;                       // "day": sign-in day 1..7
    int DayLoopCnt = 1;                // "dayLoopCnt": sign-in cycle
    std::map<int, int> DayGetCnt;      // "player_dayGetCnt": claims per sign-in day
    std::map<std::string, int, std::less<>> RedPot;  // "redPot": red-dot counters by name
    int AdCard = 0;                    // "playerAdCard": advert tickets
    int MopUpCard = 0;                 // "playerMopUpCard": sweep tickets

    // --- resources ---
    // Positive amounts also count towards SumGetCoin (achievement COIN_EARN); the balance
    // stops at kCoinCap and never goes below 0.
    void AddCoin(std::int64_t amount);
    void AddCoin(const BigInteger& amount);
    void SubCoin(std::int64_t amount);
    void AddTechCoin(const BigInteger& amount);
    void SubTechCoin(const BigInteger& amount);  // floors at 0
    // n may be negative (spending reports USE_POWER); the result is capped at 30, not floored.
    void AddStamina(int n);
    void AddBreakStone(int n);
    void SubBreakStone(int n);  // not floored: callers check the balance
    void AddAdCard(int n);
    bool UseAdCard();  // false, nothing changed, when no ticket is left
    void AddMopUpCard(int n);
    bool UseMopUpCard();

    // --- Zorbits ---
    // Also sets the red dots "hechenData<k>", "shilianRedPot" and, unless flag, "zhengRunRedPot".
    void AddPopulation(int count, int kind, bool flag);
    void SetPopulation(int count, int kind);
    int GetTotalPopulation() const;
    // "image/tower/03" for kind 3.
    static std::string GetTowerSpritePath(int kind);
    // The kind's name in the unit static table; nothing when it has no row.
    static std::optional<std::string> GetZorbitName(int kind);

    // --- progress, sign-in, red dots ---
    // A chapter run of MaxChapter ended having reached `level` (its level count + 1 for a
    // finished chapter). Other chapters change nothing. Opens the features now reached.
    void RecordChapterProgress(int chapter, int level);
    void AdvanceDay();
    void ResetDayGetCounts();
    void AddDayGetCount(int n);
    int GetRedDot(std::string_view name) const;
    void SetRedDot(const std::string& name);
    void IncRedDot(const std::string& name);
    void DecRedDot(const std::string& name);  // nothing at all for a name not in the map
    // "lichengbeiRedPot" while a passed milestone has an unclaimed reward, and
    // "LiChenNeiAd_RedPot" too while its advert reward is unclaimed.
    void RefreshMilestoneRedDots();
    // "Lichenbei_GetLipi<chapter>_<level>_<slot>" of a milestone threshold (chapter × 100 +
    // level): slot 1 the free reward, 2 the advert reward.
    static SaveKeys::IntName MilestoneClaimKey(int threshold, int slot);

    // --- avatar and name (read from the store on every call) ---
    int GetPhotoId() const;
    void SetPhotoId(int id);
    bool IsPhotoUnlocked(int id) const;
    std::vector<int> GetUnlockedPhotoIds() const;
    // An avatar already owned turns into ten kind-1 Zorbits; tipOnly only shows what would
    // happen.
    void UnlockPhoto(int id, bool showTip, bool tipOnly);
    std::string getPlayerPhotoPath(int id) const;
    // The name the game server knows the player by: the stored one as UTF-8, or the default
    // name when the stored one is one no server would take (empty, over 64 characters, or
    // holding a control character), so that such a name never blocks registration.
    std::string GetPlayerName() const;
    // Stored texts read back as UTF-8; bytes that are not UTF-8 become U+FFFD.
    static std::string ToUtf8(std::string_view text);

private:
    PlayerData();

    bool ValidKind(int kind, const char* operation) const;
    void SaveCoin();
    // Both kinds of ticket raise UI_AdCardUpData.
    void AddTicket(int& tickets, const SaveKeys::IntKey& key, int n);
    bool UseTicket(int& tickets, const SaveKeys::IntKey& key);
    void SaveRedPot();
    void RaiseRedDot(const std::string& name, int count);
};
