// LateSave: a player well into the game, as the screen tests meet them: the save keys of a
// late run (chapters reached, every feature open, Zorbits of every kind, coins, tech coins and
// stones) and a ranked group on the local game server around the player's own row.
#pragma once

#include <cstdint>
#include <string>

class LocalServer;

namespace LateSave {

// Monday 2024-03-04 10:00 in UTC+8, day 0 of a season of the server's default calendar; the
// screens are seen ten hours in.
inline constexpr std::int64_t kSeasonBegin = 1704038400 + 9 * 7 * 86400;
inline constexpr std::int64_t kNowMs = (kSeasonBegin + 10 * 3600) * 1000;

// Stores the late player's keys (before the game starts). `chapter` is the highest reached.
void Store(int chapter = 5);

// The mine's boss of the first kind at cell (1, 1), stored as the cell of the mining fight
// under way: what a mining fight against it shows, and what its result pays.
void StoreMineBoss();
// A mining fight against that boss begun and left before it ended, which the game takes up
// again when it starts, by a player strong enough to win it: a mining board of high Zorbits
// and every Zorbit raised to level 10 in the academy. Call after Store, before the game starts.
void StorePendingMiningFight();

// A member of the server's ranked group: registered with a name and an avatar; its id.
std::string Register(LocalServer& server, const std::string& name, int photo);
void Report(LocalServer& server, const std::string& id, int score);

// The player's group: `others` members (the first two with names as long as a name may be),
// scores falling from 900000, and the player's own row (stored as the save's server id).
void SeedGroup(LocalServer& server, int others = 7);

}  // namespace LateSave
