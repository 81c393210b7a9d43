// The seven-day sign-in's gifts: what each kind is called, shows as and adds to the player.
#pragma once

#include <string>

// Gift kinds: "gold" coins, "FS" tech coins (rune stones), "AdCard" advert tickets,
// "MopUpCrad" sweep tickets, "pop<N>" Zorbits of level N.
namespace SignInGift {

// The gift's picture path and name, "" for a kind the sign-in does not give.
std::string IconPath(const std::string& kind);
std::string KindName(const std::string& kind);
// Adds the amount of one gift to the player's data; false (logged) for an unknown kind or an
// amount that is no count.
bool Grant(const std::string& kind, const std::string& amount);

}  // namespace SignInGift
