#include "engine/ui/EventSystem.h"

#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "engine/ui/BaseInputModule.h"

#include <algorithm>
#include <vector>

namespace engine {

namespace {
std::vector<EventSystem*>& Systems() {
    static std::vector<EventSystem*> list;
    return list;
}
}  // namespace

EventSystem* EventSystem::Current() {
    return Systems().empty() ? nullptr : Systems().front();
}

void EventSystem::OnEnable() {
    Systems().push_back(this);
}

void EventSystem::OnDisable() {
    std::erase(Systems(), this);
    if (BaseInputModule* m = m_CurrentModule.Get()) m->DeactivateModule();
    m_CurrentModule.Reset();
}

void EventSystem::Update() {
    // Only the current system handles input; a second one in another scene stays idle.
    if (Current() != this) return;
    Tick();
}

bool EventSystem::IsPointerOverGameObject(int pointerId) {
    BaseInputModule* m = m_CurrentModule.Get();
    return m && m->IsPointerOverGameObject(pointerId);
}

void EventSystem::Tick() {
    const int frame = static_cast<int>(Time::FrameCount());
    if (frame == m_LastTickFrame) return;  // one step per frame
    m_LastTickFrame = frame;
    std::vector<BaseInputModule*> modules;
    for (BaseInputModule* m : GetObject().GetComponents<BaseInputModule>()) {
        if (m->IsActiveAndEnabled()) modules.push_back(m);
    }
    for (BaseInputModule* m : modules)
        m->UpdateModule();

    BaseInputModule* current = m_CurrentModule.Get();
    if (current && (!current->IsActiveAndEnabled() || !current->IsModuleSupported())) {
        current->DeactivateModule();
        m_CurrentModule.Reset();
        current = nullptr;
    }
    // The first module that asks to be active takes over; otherwise the current one keeps
    // processing, since a module may stop asking on the frame its finger lifts and must still
    // see the release. With none current, the first supported module starts.
    BaseInputModule* wanted = nullptr;
    for (BaseInputModule* m : modules) {
        if (m->IsModuleSupported() && m->ShouldActivateModule()) {
            wanted = m;
            break;
        }
    }
    if (!wanted && !current) {
        for (BaseInputModule* m : modules) {
            if (m->IsModuleSupported()) {
                wanted = m;
                break;
            }
        }
    }
    if (wanted && wanted != current) {
        if (current) current->DeactivateModule();
        wanted->ActivateModule();
        m_CurrentModule = Ref<BaseInputModule>(wanted);
        current = wanted;
    }
    if (current) current->Process();
}

}  // namespace engine
