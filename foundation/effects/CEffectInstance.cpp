/*
 * Decides each frame whether one effect is over and then destroys its object. Awake records the
 * components of the whole object tree and registers with CEffectManager, and OnDestroy takes the
 * effect off that list. While a timer runs, Update only counts it down; without one, IsEnd walks
 * the tree looking for anything still playing. A lost map link ends the effect in either mode.
 */
#include "foundation/effects/CEffectInstance.h"

#include "engine/anim/Animator.h"
#include "engine/anim/ClipPlayer.h"
#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "engine/render/ParticleSystem.h"
#include "foundation/effects/CEffectManager.h"
#include "railway/stations/CStaition.h"
#include "world/map/CMapObjectManager.h"

namespace {

// Whether anything on the object itself (not its children) still plays.
bool IsRunning(const engine::ParticleSystem* particle, const engine::ClipPlayer* trailAnim,
               const engine::Animator* animator, const engine::ClipPlayer* animation) {
    if (particle != nullptr && particle->IsAlive()) return true;
    if (trailAnim != nullptr && trailAnim->IsPlaying()) return true;
    // A state machine without a controller has no state to finish.
    if (animator != nullptr && animator->LayerCount() > 0 &&
        animator->GetCurrentAnimatorStateInfo(0).normalizedTime < 1.0f)
        return true;
    // Reached only when the other three are absent or finished, so a single playing component is
    // enough to keep the object running.
    return animation != nullptr && animation->IsPlaying();
}

}  // namespace

// Exactly -1 means no timer, so passing it here switches the timer off and hands the ending back
// to IsEnd.
void CEffectInstance::SetTime(const float time, const eTIMEENDTYPE type) {
    m_TimeEndType = type;
    m_Time = time;
}

void CEffectInstance::SetMapObjectLink(const eMAPOBJLINK link, const std::int32_t x, const std::int32_t y) {
    m_MapObjLink = link;
    m_MapObjX = x;
    m_MapObjY = y;
}

void CEffectInstance::SetParticleLoopAll(const bool bLoop) {
    SetParticleLoop(&GetObject(), bLoop);
}

void CEffectInstance::SetParticleLoop(engine::Object* object, const bool bLoop) {
    if (object == nullptr) return;
    for (engine::ParticleSystem* ps : object->GetComponentsInChildren<engine::ParticleSystem>(true)) {
        ps->GetSettings().looping = bLoop;
    }
}

void CEffectInstance::MakeComponetList(engine::Object* object, std::vector<sComponent>& list) {
    if (object == nullptr) return;
    sComponent c;
    c.m_GameObject = engine::Ref<engine::Object>(object);
    c.m_Particle = engine::Ref<engine::ParticleSystem>(object->GetComponent<engine::ParticleSystem>());
    c.m_Animator = engine::Ref<engine::Animator>(object->GetComponent<engine::Animator>());
    c.m_Animation = engine::Ref<engine::ClipPlayer>(object->GetComponent<engine::ClipPlayer>());
    // Objects with nothing to play start out as ended, which spares them the running test; IsEnd
    // still visits their children.
    c.m_bEnd = !c.m_Particle && !c.m_TrailRendererAnim && !c.m_Animator && !c.m_Animation;
    list.push_back(c);
    for (engine::Object* child : object->Children())
        MakeComponetList(child, list);
}

int CEffectInstance::GetComponentListIdx(const engine::Object* object, const std::vector<sComponent>& list) {
    for (std::size_t i = 0; i < list.size(); ++i) {
        if (list[i].m_GameObject.Get() == object) return static_cast<int>(i);
    }
    return -1;
}

// Recursive: an object is over when its own components have finished and the same holds for every
// child. The list must have been built from this tree for the finished marks to be reused.
bool CEffectInstance::IsEnd(engine::Object* object, std::vector<sComponent>& list) {
    // An inactive object counts as finished along with everything below it, so a hidden branch
    // cannot keep the effect alive.
    if (object == nullptr || !object->ActiveInHierarchy()) return true;
    const int idx = GetComponentListIdx(object, list);
    if (idx >= 0) {
        sComponent& c = list[static_cast<std::size_t>(idx)];
        if (!c.m_bEnd) {
            if (IsRunning(c.m_Particle.Get(), c.m_TrailRendererAnim.Get(), c.m_Animator.Get(),
                          c.m_Animation.Get()))
                return false;
            // The mark is permanent: a component that starts playing again later is not looked at,
            // and only the children can still hold the effect.
            c.m_bEnd = true;
        }
    } else if (IsRunning(object->GetComponent<engine::ParticleSystem>(), nullptr,
                         object->GetComponent<engine::Animator>(),
                         object->GetComponent<engine::ClipPlayer>())) {
        return false;
    }
    bool bEnd = true;
    for (engine::Object* child : object->Children()) {
        // No early exit here, so the remaining children are still visited and their finished
        // entries marked in the same pass.
        if (!IsEnd(child, list)) bEnd = false;
    }
    return bEnd;
}

// CEffectManager::Create sets m_Id only after AddComponent returns, so nothing here may depend on
// the id.
void CEffectInstance::Awake() {
    MakeComponetList(&GetObject(), m_ComponentList);
    CEffectManager::AddList(this);
}

void CEffectInstance::OnDestroy() {
    CEffectManager::RemoveList(this);
}

bool CEffectInstance::IsLinkGone() const {
    if (m_MapObjLink == eMAPOBJLINK::NONE) return false;
    const CMapObjectManager* map = CMapObjectManager::Instance();
    // Without a map manager the linked object cannot exist, so a linked effect ends too; unlinked
    // effects returned earlier.
    if (map == nullptr) return true;
    if (m_MapObjLink == eMAPOBJLINK::OBJ) {
        return !map->IsObject(m_MapObjX, m_MapObjY, CMapObjectManager::eIsObjectType::ALL);
    }
    return map->FindStaitionFromStaitionPos(m_MapObjX, m_MapObjY) == nullptr;
}

void CEffectInstance::Update() {
    bool bEnd = false;
    if (m_Time != -1.0f) {
        m_Time -= engine::Time::DeltaTime();
        // With 0.05 s set and frames of 0.02 s the timer reads 0.03, 0.01, then -0.01, and runs
        // out on the third Update.
        if (m_Time < 0.0f) {
            if (m_TimeEndType == eTIMEENDTYPE::LOOP_OFF) {
                // Back to no timer: from the next frame IsEnd watches the tree, and the effect
                // lives until its last particles are gone.
                m_Time = -1.0f;
                SetParticleLoopAll(false);
            } else {
                bEnd = true;
            }
        }
    } else {
        bEnd = IsEnd(&GetObject(), m_ComponentList);
    }
    if (bEnd || IsLinkGone()) engine::Object::Destroy(&GetObject());
}
