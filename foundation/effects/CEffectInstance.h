#pragma once
// One live effect: watches the particle systems and animations of its object tree every frame
// and destroys the effect once everything has finished, its timer ran out, or the map object
// or station it belongs to is gone.
#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Animator;
class ClipPlayer;
class Object;
class ParticleSystem;
}  // namespace engine

class CEffectInstance : public engine::Component {
  public:
    // What the timer does when it runs out.
    enum class eTIMEENDTYPE : std::int32_t { NONE = -1, LOOP_OFF = 0 };
    // What the effect belongs to on the map.
    enum class eMAPOBJLINK : std::int32_t { NONE = 0, OBJ = 1, STAITION = 2 };

    // One object of the effect's tree and what can keep it running.
    struct sComponent {
        engine::Ref<engine::Object> m_GameObject;
        engine::Ref<engine::ParticleSystem> m_Particle;
        // The engine draws no trail renderers, so this stays null.
        engine::Ref<engine::ClipPlayer> m_TrailRendererAnim;
        engine::Ref<engine::Animator> m_Animator;
        engine::Ref<engine::ClipPlayer> m_Animation;
        bool m_bEnd = false;
    };

    // Effect id (CEffectManager::eEFTID as int32).
    std::int32_t m_Id = -1;
    eTIMEENDTYPE m_TimeEndType = eTIMEENDTYPE::NONE;
    // Seconds left; -1 for no timer.
    float m_Time = -1.0f;
    // Survives Clear(true) of the manager.
    bool m_bDontClear = false;
    std::int32_t m_MapObjX = 0;
    std::int32_t m_MapObjY = 0;
    eMAPOBJLINK m_MapObjLink = eMAPOBJLINK::NONE;
    std::vector<sComponent> m_ComponentList;

    // Starts the timer: after time seconds the effect ends (NONE) or stops looping (LOOP_OFF).
    void SetTime(float time, eTIMEENDTYPE type);
    // Ties the effect to the map object or station at cell (x, y).
    void SetMapObjectLink(eMAPOBJLINK link, std::int32_t x, std::int32_t y);
    // Sets the looping flag of every particle system in the effect.
    void SetParticleLoopAll(bool bLoop);
    // Sets the looping flag of every particle system at and below object.
    static void SetParticleLoop(engine::Object* object, bool bLoop);
    // Adds one entry for object, then for its children depth first.
    static void MakeComponetList(engine::Object* object, std::vector<sComponent>& list);
    // Index of the first entry for object, -1 when none.
    static int GetComponentListIdx(const engine::Object* object, const std::vector<sComponent>& list);
    // True when the object's tree has nothing left running; marks finished entries on the way.
    static bool IsEnd(engine::Object* object, std::vector<sComponent>& list);

  protected:
    void Awake() override;
    void Update() override;
    void OnDestroy() override;

  private:
    bool IsLinkGone() const;
};
