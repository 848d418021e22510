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
    if (current && (!current->IsActiveAndEnabled() || !current->IsModuleSupported() ||
                    !current->ShouldActivateModule())) {
        current->DeactivateModule();
        m_CurrentModule.Reset();
        current = nullptr;
    }
    if (!current) {
        for (BaseInputModule* m : modules) {
            if (m->IsModuleSupported() && m->ShouldActivateModule()) {
                m->ActivateModule();
                m_CurrentModule = Ref<BaseInputModule>(m);
                current = m;
                break;
            }
        }
    }
    if (current) current->Process();
}

}  // namespace engine
