/*
 * Words the pending save-data notice as a message and raises it in the shared hint box.
 * ShowPending is built to be called repeatedly: it returns without effect while the box cannot be
 * raised, and marks the notice as shown only once the box is really open, so one that failed to
 * appear is tried again on the next call.
 */
#include "ui/dialogs/SaveProblemNotice.h"

#include "ui/CommonMethodHints.h"
#include "ui/UIManager.h"

namespace SaveProblemNotice {

std::string MessageFor(const SaveDataManager::Notice& notice) {
    std::string kept;
    // Only file names are listed, without folders: a.dat and b.dat give "a.dat、b.dat".
    for (const auto& file : notice.setAside) kept += (kept.empty() ? "" : "、") + file.filename().string();
    const std::string keptLine = kept.empty() ? "" : "\n损坏的文件已另存为：" + kept;
    switch (notice.kind) {
        case SaveDataManager::NoticeKind::RestoredFromOlderCopy:
            return "存档文件无法读取。\n已恢复为较早保存的进度。" + keptLine;
        case SaveDataManager::NoticeKind::RestoredFromNewestCopy:
            return "存档文件无法读取。\n已恢复为最近一次保存的进度。" + keptLine;
        case SaveDataManager::NoticeKind::NewStoreBesideDamaged:
            return "存档文件无法读取，\n且没有可用的备份。\n游戏进度已重新开始。" + keptLine;
        case SaveDataManager::NoticeKind::FlushFailed:
            return "进度无法写入存档。\n请检查存储空间和存档文件夹的权限。\n存档能够写入前，进度不会被保存。";
    }
    return {};
}

void ShowPending() {
    const SaveDataManager::Notice* notice = SaveDataManager::PendingNotice();
    if (!notice) return;
    UIManager& ui = UIManager::Instance();
    if (!ui.hintBoxRoot() || ui.GetOpenUI("HintBox")) return;
    const std::string message = MessageFor(*notice);
    CommonMethod::ShowHintBox(kOkText, kCancelText, kHeading, nullptr, nullptr, message, false, nullptr);
    if (ui.GetOpenUI("HintBox")) SaveDataManager::NoticeShown();
}

}  // namespace SaveProblemNotice
