#include "engine/object/Component.h"


#include <memory>

#include "engine/object/ComponentType.h"
#include "engine/object/RectTransform.h"
#include "engine/object/World.h"
#include "engine/runtime/Application.h"
#include "engine/runtime/PictureChanges.h"
#include "engine/task/TaskScheduler.h"

namespace engine {

Component::Component() = default;
Component::~Component() = default;

Transform& Component::transform() const { return m_gameObject->transform(); }

RectTransform* Component::rectTransform() const { return m_gameObject->rectTransform(); }

void Component::SetEnabled(bool enabled) {
    if (m_enabled == enabled) return;
    m_enabled = enabled;
    PictureChanges::Note();
    if (Application* app = Application::Current(); app && m_gameObject) app->world().SyncComponent(this);
}

TaskHandle Component::StartTask(Task task) {
    Application* app = Application::Current();
    if (!app) return {};
    return app->tasks().Start(m_gameObject, this, std::move(task));
}

void Component::StopAllTasks() {
    // A component's tasks count for its object: with none there, the scan of every task
    // (a busy battle stops its damage numbers' tasks a dozen times a frame) finds nothing.
    if (m_gameObject && m_gameObject->m_taskCount == 0) return;
    if (Application* app = Application::Current()) app->tasks().StopOwnedBy(this);
}

std::string Component::TypeName() const {
    if (m_type) return m_type->DisplayName();
    return "Component";
}

std::string Component::DebugName() const {
    return (m_gameObject ? m_gameObject->Path() : std::string("?")) + " <" + TypeName() + ">";
}

}  // namespace engine
