// The sign-in's gifts and what they add.
#include "quests/SignInGift.h"

#include <charconv>

#include "core/BigInteger.h"
#include "data/PlayerData.h"
#include "engine/runtime/Log.h"

namespace {

// The level of a "pop<N>" kind, 0 for any other text.
int ZorbitLevel(const std::string& kind) {
    // The prefix must be followed by at least one character, and the whole rest must be digits:
    // "pop12" gives 12, while "pop", "pop3x" and "pop0" give 0.
    if (kind.rfind("pop", 0) != 0 || kind.size() == 3) return 0;
    int level = 0;
    const char* first = kind.data() + 3;
    const char* last = kind.data() + kind.size();
    auto [end, ec] = std::from_chars(first, last, level);
    // A number too large for int sets ec and so gives 0 as well; callers can treat 0 as "not a
    // Zorbit".
    return (ec == std::errc() && end == last && level >= 1) ? level : 0;
}

}  // namespace

namespace SignInGift {

std::string IconPath(const std::string& kind) {
    if (kind == "gold") return "image/金币高清";
    if (kind == "FS") return "image/fushi";
    if (kind == "AdCard") return "image/广告卡-大";
    if (kind == "MopUpCrad") return "image/扫荡券-大";
    // Tried after the fixed names, which match exactly and with case; level 0 counts as false and
    // falls through to "".
    if (const int level = ZorbitLevel(kind)) return PlayerData::GetTowerSpritePath(level);
    return "";
}

std::string KindName(const std::string& kind) {
    if (kind == "gold") return "金币";
    if (kind == "FS") return "符石";
    if (kind == "AdCard") return "广告券";
    if (kind == "MopUpCrad") return "扫荡券";
    if (const int level = ZorbitLevel(kind)) return PlayerData::GetZorbitName(level).value_or("");
    return "";
}

bool Grant(const std::string& kind, const std::string& amount) {
    BigInteger value;
    // Checked before any player data is touched; zero passes and returns true.
    if (!BigInteger::TryParse(amount, value) || value < 0) {
        engine::Log::Error("sign-in: the amount \"" + amount + "\" of \"" + kind + "\" is not a count");
        return false;
    }
    PlayerData& player = PlayerData::Instance();
    // Tickets and Zorbits are counted in int; the table's amounts are small.
    const int small = value > BigInteger(1'000'000'000) ? 1'000'000'000 : static_cast<int>(value.ToInt64());
    // Coins and tech coins take the full value and the int counters take the capped one:
    // "5000000000" adds all of it as gold but 1000000000 as AdCard.
    if (kind == "gold") player.AddCoin(value);
    else if (kind == "FS") player.AddTechCoin(value);
    else if (kind == "AdCard") player.AddAdCard(small);
    else if (kind == "MopUpCrad") player.AddMopUpCard(small);
    else if (const int level = ZorbitLevel(kind)) player.AddPopulation(small, level, false);
    else {
        engine::Log::Error("sign-in: unknown gift kind \"" + kind + "\"");
        return false;
    }
    return true;
}

}  // namespace SignInGift
