#pragma once
// The flat markers drawn on the map and the popups over trains and stations. Flags, route
// points, station-site markers and number popups come from fixed pools made once; running a
// pool dry is a planning limit (the request gives null). Popups over trains and stations are
// made per use from their templates and belong to their carrier.
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/render/Material.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "foundation/lib/CComponentPool.h"
#include "foundation/lib/Singleton.h"
#include "foundation/sprites/CGIndStaitionLandSpriteSet.h"
#include "foundation/sprites/CPopupEffect.h"
#include "foundation/sprites/CPopupSprite.h"
#include "foundation/sprites/CSpriteData.h"
#include "railway/rail/CRailManager.h"

namespace engine {
class Transform;
}

class CSpriteManager : public lib::Singleton<CSpriteManager> {
  public:
    static constexpr std::int32_t FLAGOBJECTPOOL_MAX = 16;
    static constexpr std::int32_t POPUPEFFECT_MAX = 20;
    static constexpr std::int32_t STAITIONLANDMAX = 10;
    static constexpr std::int32_t STAITION_ONCE_LANDSPRITE_NUM = 6;
    // One point per planned step, and the station-site marker sets.
    static constexpr std::int32_t RAILLINEPOINT_POOL_NUM = 33;
    static constexpr std::int32_t STAITIONLAND_POOL_NUM = 16;

    enum class eFLAGTYPE : std::int32_t { START = 0, END = 1, POINT = 2 };
    enum class ePOPUPTYPE : std::int32_t {
        NONE = -1,
        TRAIN1 = 0,
        TRAIN2 = 1,
        TRAIN3 = 2,
        TRAIN4 = 3,
        TRAIN5 = 4,
        TRAIN6 = 5,
        TRAIN7 = 6,
        TRAIN8 = 7,
        TRAIN9 = 8,
        VELMO = 9,
        CARGO = 10,
        SPECAIL = 11,
        TKARO = 12,
        TMIREL = 13,
        START = 14,
        GOAL = 15,
        CARGOSTAITION = 16,
    };

    using SpritePool = CComponentPool<engine::SpriteRenderer>;

    std::string m_PointFlagPrefab;
    std::string m_RailLinePointPrefab;
    std::array<std::shared_ptr<engine::Sprite>, 3> m_FlagSprits;
    std::unique_ptr<SpritePool> m_FlagSpritePool;
    std::unique_ptr<SpritePool> m_RailLinePointSpritePool;
    std::string m_StaitionLandPrefab;
    std::unique_ptr<CComponentPool<CGIndStaitionLandSpriteSet>> m_StaitionLandSpritesPool;
    std::string m_PopupEffectPrefab;
    std::unique_ptr<CComponentPool<CPopupEffect>> m_PopupEffectPool;
    std::string m_PopupPrefab;
    std::string m_PopupTrainPrefab;
    std::string m_CrowdedPrefab;
    // By popup type; entries 12 and 13 also serve VELMO and SPECAIL.
    std::vector<std::shared_ptr<engine::Sprite>> m_PopupSprites;
    // Build, move and erase steps.
    std::vector<std::shared_ptr<engine::Sprite>> m_RailLinePointSprites;
    // Element 1 draws without depth, element 0 with it.
    std::vector<std::shared_ptr<engine::Material>> m_RailLinePointMaterials;
    engine::Ref<CSpriteData> m_SpriteData;

    // The pools (callers give elements back with Back); null before the manager has woken.
    SpritePool* FlagSpritePool() { return m_FlagSpritePool.get(); }
    SpritePool* RailLinePointSpritePool() { return m_RailLinePointSpritePool.get(); }
    CComponentPool<CGIndStaitionLandSpriteSet>* StaitionLandSpritePool() {
        return m_StaitionLandSpritesPool.get();
    }

    // Takes back every element of the four pools.
    void Clear();
    // A free flag lying on the ground at cell (x, y); null when all are in use.
    engine::SpriteRenderer* GetEmptyPointFlag(std::int32_t x, std::int32_t y, eFLAGTYPE type);
    void SetPointFlagSprite(engine::SpriteRenderer* renderer, eFLAGTYPE type) const;
    // A free route point on cell (x, y); null when all are in use.
    engine::SpriteRenderer* GetEmptyRailLinePointFlag(std::int32_t x, std::int32_t y, bool bNotDepth);
    void SetRailLinePointParam(engine::SpriteRenderer* renderer, std::int32_t x, std::int32_t y,
                               bool bNotDepth) const;
    // The point's picture for the step's mode; other modes keep the picture.
    void SetRailLinePointSprite(engine::SpriteRenderer* renderer, CRailManager::eVELMOMODE mode) const;
    std::shared_ptr<engine::Material> GetRailLinePointNotDepthMaterial() const;
    // A free station-site marker on station cell (sx, sy) turned toward rail cell (rx, ry).
    CGIndStaitionLandSpriteSet* GetEmptyStaitionLand(std::int32_t rx, std::int32_t ry, std::int32_t sx,
                                                     std::int32_t sy, CGIndStaitionLandSpriteSet::eTYPE type);
    // A popup of type under parent at its position + offsetPos, turned by the Euler angles rot.
    CPopupSprite* CreatePopup(ePOPUPTYPE type, std::int32_t objIdx, engine::Vec3 offsetPos, engine::Vec3 rot,
                              engine::Transform* parent) const;
    // The crowded-station popup under parent.
    CPopupSprite* CreateCrowded(engine::Vec3 offsetPos, engine::Vec3 rot, engine::Transform* parent) const;
    // A number popup at pos, only while the game is in SERVICE and one is free.
    void CreatePopupEffect(CPopupEffect::eType type, std::int32_t num, engine::Vec3 pos);
    void BackPopupEffect(CPopupEffect* effect);
    void ClearPopupEffect();

  protected:
    void Awake() override;
    void Start() override;
};
