// Tells the player about save-file problems (progress restored from an older copy, a new store
// started beside damaged files, a flush that could not write), each event once.
#pragma once

#include <string>

#include "data/SaveDataManager.h"

namespace SaveProblemNotice {

inline constexpr const char* kHeading = "存档提示";
inline constexpr const char* kOkText = "确定";
inline constexpr const char* kCancelText = "返回";

// The message of a notice; the files kept aside are named in it.
std::string MessageFor(const SaveDataManager::Notice& notice);

// In the main scene, once a frame: raises the hint box with the oldest notice not yet shown.
// Waits while another hint box is open (raising one would overwrite it) or while there is no
// hint-box layer yet (the loading scene shows its own dialog).
void ShowPending();

}  // namespace SaveProblemNotice
