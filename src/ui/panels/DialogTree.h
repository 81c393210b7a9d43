// The persistent "Dialog" tree that every screen is drawn under: two UI roots with their
// scalers, the three panel layer roots and the UI camera.
#pragma once

namespace engine {
class GameObject;
}

// Dialog                      (kept across scene changes)
//   DialogRoot                canvas + scaler; drawn first
//     NormalUI                layer root of Normal panels
//   UIRoot                    canvas + scaler; drawn above DialogRoot
//     HintBoxUI               layer root of HintBox panels
//     TipsUI                  layer root of floating tips (and Tips panels)
//   UICamera                  the UI camera
// The game's root scene normally holds it; the managers that need it build it from its
// template when the scene does not, so that start-up order never leaves them without it.
class DialogTree {
public:
    static constexpr const char* kTemplatePath = "ui_prefab/Dialog";
    static constexpr const char* kName = "Dialog";
    static constexpr const char* kDialogRootPath = "Dialog/DialogRoot";
    static constexpr const char* kUIRootPath = "Dialog/UIRoot";
    static constexpr const char* kCameraPath = "Dialog/UICamera";

    // The live "Dialog" object; built from the template (and kept across scene changes)
    // when there is none. nullptr, logged, when the template cannot be built.
    static engine::GameObject* Ensure();
};
