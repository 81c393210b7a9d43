// endlessOverPanel: the result screen of an endless trial run: how far it went, its final
// board and damage, and keeping that board as the new best line-up when it beats the saved
// one.
#pragma once

#include "engine/object/Ref.h"
#include "engine/runtime/Math.h"
#include "ui/panels/BaseUI.h"

namespace engine {
class RectTransform;
class ComponentDescriptor;
class GameObject;
class Text;
}  // namespace engine

// Opened by the battle screen (paused first). Whether the board beats the saved line-up is
// decided once, by the opener, and kept only in whether `newText`'s object is shown. Every
// way out ends the run with OnGameOver; saving is the only moment the best endless level is
// stored.
// The save sub-panel (`savePanel`, with `saveText`) takes the place of the result content
// (`panel`, `jiluText`, `levelMaxText`) while it is up; `openSaveBtn` brings it up and is
// offered only for a better line-up.
class endlessOverPanel : public BaseUI {
public:
    static constexpr float kShowEventDelayMs = 500.0f;

    engine::Ref<engine::GameObject> saveBtn;
    engine::Ref<engine::GameObject> overBtn;
    engine::Ref<engine::GameObject> trueSaveBtn;
    engine::Ref<engine::GameObject> breakSaveBtn;
    engine::Ref<engine::GameObject> openSaveBtn;
    engine::Ref<engine::GameObject> jiluText;
    engine::Ref<engine::GameObject> levelMaxText;
    engine::Ref<engine::Text> newText;
    engine::Ref<engine::GameObject> towerCom;
    engine::Ref<engine::Text> DpsText;
    engine::Ref<engine::GameObject> panel;
    engine::Ref<engine::GameObject> savePanel;
    engine::Ref<engine::GameObject> saveText;

    // [0] int the endless level the run ended at, [1] bool the board beats the saved
    // line-up.
    void OnUIOpen(UICallback callback, UIArgs args) override;
    // Leave; with a better line-up, ask first whether to drop it.
    void TouchSaveBtn();
    void TouchTrueSaveBtn();
    void TouchOverBtn();
    void TouchSaveBreakBtn();
    void ShowSavePanel();

    static void Describe(engine::ComponentDescriptor& d);

protected:
    void OnUICreate() override;

private:
    void ShowResult(bool result);
    // The panel the result and the save question are drawn on.
    engine::RectTransform* Frame() const;
    static constexpr float kSaveQuestionHeight = 560.0f;
    // Where the question's words stand on its shorter panel (from the panel's middle).
    static constexpr float kSaveWordsY = 150.0f;
    // The back button's place beside the save button, and the panel's height for the result
    // (the save question takes less).
    float m_backX = 0.0f;
    float m_resultHeight = 0.0f;
    engine::Vec2 m_frameAt, m_questionAt, m_wordsAt;
};
