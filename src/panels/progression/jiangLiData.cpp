// jiangLiData: a milestone reward.
#include "panels/progression/jiangLiData.h"

#include "engine/object/ComponentDescriptor.h"
#include "engine/object/RectTransform.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "ui/ProgressionUi.h"

using namespace ProgressionUi;

// Fills one milestone reward, where the reward kind decides the icon and its size, the milestone
// kind decides the frame, and the amount is formatted for display.
void jiangLiData::Describe(engine::ComponentDescriptor& d) {
    d.Ref("lipiUI", &jiangLiData::lipiUI).Ref("dtu", &jiangLiData::dtu).Ref("cntText", &jiangLiData::cntText);
}

void jiangLiData::setData(int milestoneKind, int rewardKind, const std::string& amount) {
    engine::Image* icon = lipiUI.Get();
    engine::RectTransform* rect = icon ? icon->gameObject()->rectTransform() : nullptr;
    // Kind 3 changes only the size and kind 2 the picture too; other kinds keep the template's
    // icon untouched.
    if (rewardKind == 3 && rect) {
        rect->SetSizeDelta({72.0f, 87.0f});
    } else if (rewardKind == 2) {
        SetSprite(icon, "image/tower/01");
        if (rect) {
            rect->SetSizeDelta({90.0f, 90.0f});
            rect->SetAnchoredPosition({0.0f, 10.0f});
        }
    }
    // Milestone kinds other than 1 and 2 leave the template's frame.
    if (milestoneKind == 2) SetSprite(dtu, "image/lichengbei/shurukuang1");
    else if (milestoneKind == 1) SetSprite(dtu, "image/lichengbei/shurukuang");
    SetText(cntText, FormatAmount(amount));
}
