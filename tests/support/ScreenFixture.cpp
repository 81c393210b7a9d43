/*
 * Builds a headless application with a screen and scripted input, then drives it frame by frame.
 * Taps and drags are queued on the scripted input and PlayInput steps frames until they are used
 * up, so the result can be read as soon as a call returns. Points on objects come from their
 * laid-out rectangles, which is why layouts are updated before they are measured or drawn.
 */
#include "support/ScreenFixture.h"

#include "engine/object/RectTransform.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture.h"
#include "engine/render/offscreen/OffscreenRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectLayout.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"

using namespace engine;

void ScreenFixture::ConfigureApplication(ApplicationConfig& config) {
    if (offscreen) config.renderer = OffscreenRenderer::Create(screenSize);
    // Also the fallback when no offscreen renderer could be created; Screenshot() then returns
    // null.
    if (!config.renderer) config.renderer = std::make_unique<NullRenderer>(screenSize);
}

void ScreenFixture::SetUp() {
    EngineFixture::SetUp();
    // Comes after the base SetUp because the input is installed into app().
    m_input = &ScriptedInput::Install(app());
}

GameObject& ScreenFixture::MakeCanvas(std::string name, float match, GameObject* parent) {
    GameObject* go = GameObject::CreateUI(std::move(name), parent);
    auto* scaler = go->AddComponent<CanvasScaler>();
    scaler->SetReferenceResolution({750, 1334});
    scaler->SetMatchWidthOrHeight(match);
    go->AddComponent<Canvas>();
    UiSystem::UpdateNow();
    return *go;
}

GameObject& ScreenFixture::MakeImage(std::string name, GameObject& parent, Vec2 pos, Vec2 size, Color color) {
    GameObject* go = GameObject::CreateUI(std::move(name), &parent);
    RectTransform* rt = go->rectTransform();
    rt->SetAnchoredPosition(pos);
    rt->SetSizeDelta(size);
    go->AddComponent<Image>()->SetColor(color);
    return *go;
}

// Uses the centre of the rectangle, not the pivot, so an off-centre pivot does not shift the tap.
// An object without a RectTransform gives (0, 0).
Vec2 ScreenFixture::ScreenCenterOf(const GameObject& object) const {
    const RectTransform* rt = object.rectTransform();
    if (!rt) return {};
    const Canvas* canvas = object.GetComponentInParent<Canvas>();
    const Camera* cam = canvas ? const_cast<Canvas*>(canvas)->eventCamera() : nullptr;
    return RectLayout::WorldToScreenPoint(cam, rt->TransformPoint(rt->rect().center()));
}

void ScreenFixture::PlayInput() {
    while (m_input->pendingFrames() > 0) StepFrame();
    // One frame beyond the queue, so that work put off to the frame after the last input is done
    // too; with an empty queue this still steps one frame.
    StepFrame();
}

void ScreenFixture::Tap(Vec2 screen) {
    m_input->Tap(screen);
    PlayInput();
}

void ScreenFixture::TapObject(const GameObject& object) {
    // The object may have been moved or created since the last frame, and its centre is read from
    // the layout.
    UiSystem::UpdateNow();
    Tap(ScreenCenterOf(object));
}

bool ScreenFixture::TapPath(std::string_view path) {
    GameObject* o = GameObject::FindGlobal(path);
    if (!o || !o->activeInHierarchy()) return false;
    TapObject(*o);
    return true;
}

void ScreenFixture::Drag(Vec2 from, Vec2 to, int steps) {
    m_input->Drag(from, to, steps);
    PlayInput();
}

std::string ScreenFixture::TextOf(std::string_view path) const {
    GameObject* o = GameObject::FindGlobal(path);
    const Text* t = o ? o->GetComponent<Text>() : nullptr;
    return t ? t->text() : std::string();
}

std::shared_ptr<Texture> ScreenFixture::Screenshot() {
    // Null with any other renderer, which makes SaveScreenshot return false.
    auto* r = dynamic_cast<OffscreenRenderer*>(&app().renderer());
    if (!r) return nullptr;
    UiSystem::UpdateNow();
    r->DrawNow();
    return r->CaptureFrame();
}

bool ScreenFixture::SaveScreenshot(const std::filesystem::path& file) {
    auto shot = Screenshot();
    return shot && shot->SavePng(file);
}
