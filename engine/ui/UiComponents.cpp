// Registers the engine's UI component types under the names templates use.
#include "engine/object/ComponentDescriptor.h"
#include "engine/ui/Button.h"
#include "engine/ui/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/Mask.h"
#include "engine/ui/MeshEffects.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"

namespace engine {

// Safe to call repeatedly: the registrations sit in the initializer of a function-local static, so
// the first call performs them and later calls skip them. Threads that race for the first call
// wait until the one running the initializer has finished.
void RegisterUiComponents() {
    static const bool done = [] {
        RegisterComponent<Canvas>("Canvas");
        RegisterComponent<CanvasScaler>("CanvasScaler");
        RegisterComponent<Camera>("Camera");
        RegisterComponent<Image>("Image");
        RegisterComponent<Text>("Text");
        RegisterComponent<Shadow>("Shadow");
        RegisterComponent<Outline>("Outline");
        RegisterComponent<Mirror>("Mirror");
        RegisterComponent<Button>("Button");
        RegisterComponent<Toggle>("Toggle");
        RegisterComponent<ToggleGroup>("ToggleGroup");
        RegisterComponent<Slider>("Slider");
        RegisterComponent<InputField>("InputField");
        RegisterComponent<ScrollRect>("ScrollRect");
        RegisterComponent<Mask>("Mask");
        RegisterComponent<RectMask>("RectMask");
        // Second name for the type registered just above, so a template may say either RectMask or
        // RectMask2D and get the same component.
        RegisterComponent<RectMask>("RectMask2D");
        RegisterComponent<HorizontalLayoutGroup>("HorizontalLayoutGroup");
        RegisterComponent<VerticalLayoutGroup>("VerticalLayoutGroup");
        RegisterComponent<GridLayoutGroup>("GridLayoutGroup");
        RegisterComponent<ContentSizeFitter>("ContentSizeFitter");
        RegisterComponent<LayoutElement>("LayoutElement");
        RegisterComponent<CanvasGroup>("CanvasGroup");
        // Only gives the static a value to hold. If a registration throws, this is not reached,
        // the static stays uninitialized and the next call starts again from Canvas.
        return true;
    }();
    (void)done;
}

}  // namespace engine
