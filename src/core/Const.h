// Values fixed for a run and shared by several subsystems: the Unix epoch, the bound of the
// Zorbit kinds and the game server's base addresses.
#pragma once

#include <string>

#include "core/DateTime.h"

class Const {
public:
    // 1970-01-01 00:00:00, marked as UTC.
    static const DateTime& UnixEpoch();

    // The unit static table's row count plus one (21): kinds run from 1 to MaxUnitLevel() - 1,
    // arrays indexed by kind have MaxUnitLevel() slots with slot 0 left empty, and two Zorbits
    // merge only below kind MaxUnitLevel() - 1.
    static int MaxUnitLevel();

    // Base addresses of a development server on the local network and of the public server:
    // scheme HTTP, port 9201, the hosts from the settings "lan_server_url" and "server_url".
    static std::string LanServerUrl();
    static std::string ServerUrl();
};
