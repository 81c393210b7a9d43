// Values fixed for a run and shared by several subsystems: the Unix epoch and the game server's
// base addresses. The bound of the Zorbit kinds comes from the unit table
// (tables/ConstUnitLevel.h).
#pragma once

#include <string>

#include "core/DateTime.h"

namespace Const {

// 1970-01-01 00:00:00, marked as UTC.
const DateTime& UnixEpoch();

// Base addresses of a development server on the local network and of the public server:
// scheme HTTP, port 9201, the hosts from the settings "lan_server_url" and "server_url".
std::string LanServerUrl();
std::string ServerUrl();

}  // namespace Const
