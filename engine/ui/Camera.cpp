/*
 * Converts between world units and screen pixels with one scale, pixelsPerUnit, around the
 * camera's position at the screen centre. The two conversions are inverses and use no rotation.
 */
#include "engine/ui/Camera.h"

#include "engine/object/ComponentDescriptor.h"
#include "engine/render/Screen.h"
#include "engine/runtime/Application.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"

namespace engine {

void Camera::Describe(ComponentDescriptor& d) {
    d.Field("orthographicSize", &Camera::m_orthographicSize).Field("fitScreen", &Camera::m_fitScreen);
}

float Camera::orthographicSize() const { return m_fitScreen ? Screen::height() * 0.5f : m_orthographicSize; }

float Camera::pixelsPerUnit() const {
    const float size = orthographicSize();
    return size > 0.0f ? Screen::height() * 0.5f / size : 1.0f;
}

Vec2 Camera::WorldToScreenPoint(Vec2 world) const {
    const Vec2i s = Screen::size();
    const Vec2 eye = transform().position();
    return (world - eye) * pixelsPerUnit() + Vec2{s.x * 0.5f, s.y * 0.5f};
}

Vec2 Camera::ScreenToWorldPoint(Vec2 screen) const {
    const Vec2i s = Screen::size();
    const Vec2 eye = transform().position();
    return (screen - Vec2{s.x * 0.5f, s.y * 0.5f}) / pixelsPerUnit() + eye;
}

// Searches scene by scene and root by root on every call; Canvas::worldCamera keeps the result for
// that reason.
Camera* Camera::main() {
    Application* app = Application::Current();
    if (!app) return nullptr;
    for (Scene* scene : app->scenes().loadedScenes())
        for (std::size_t i = 0; i < scene->rootCount(); ++i)
            if (GameObject* root = scene->GetRoot(i); root && !root->IsDestroyed())
                for (Camera* cam : root->GetComponentsInChildren<Camera>())
                    if (cam->isActiveAndEnabled()) return cam;
    return nullptr;
}

}  // namespace engine
