/*
 * Supplies the sprites that stand on the map. Flags, rail line points, station land markers and
 * number effects come from pools, while popups and crowd icons are instantiated from prefabs.
 * Awake builds the pools and Start finds the sprite data; the pooled getters return null before
 * Awake or when a pool yields nothing, so callers must check. Pooled items are placed and dressed
 * on each request, because they may still carry the state of their last use.
 */
#include "foundation/sprites/CSpriteManager.h"

#include "engine/core/Object.h"
#include "engine/core/Templates.h"
#include "engine/core/Transform.h"
#include "game/CSceneManager.h"

namespace {

// Gives null for an index past the end, so a short or empty list means no picture or material
// instead of a read out of range.
template <class T>
std::shared_ptr<T> Element(const std::vector<std::shared_ptr<T>>& v, const std::size_t i) {
    return i < v.size() ? v[i] : nullptr;
}

// Yaw in degrees that turns a station on (x, y) toward its rail cell (rx, ry); the station
// model has no CalcRotation yet, so its rule is kept here.
float CalcRotation(const std::int32_t x, const std::int32_t y, const std::int32_t rx, const std::int32_t ry) {
    // Columns are tested before rows, so a diagonal neighbour is turned by its column. A station
    // at x 4 with its rail at x 5 gets 180 degrees, and with its rail at x 3 it gets 0.
    if (rx - x == 1 || rx - x == -1) return rx > x ? 180.0f : 0.0f;
    if (ry - y == 1 || ry - y == -1) return ry > y ? 270.0f : 90.0f;
    // The rail cell is not one step away on either axis, so the station is left unturned.
    return 0.0f;
}

// The offset is added to the parent's position along world axes, so the parent's heading does not
// swing it round. Without a parent it counts from the world origin.
CPopupSprite* MakePopup(const std::string& prefab, const engine::Vec3 offsetPos, const engine::Vec3 rot,
                        engine::Transform* parent) {
    engine::Object* parentObject = parent != nullptr ? &parent->GetObject() : nullptr;
    const engine::Vec3 base = parent != nullptr ? parent->Position() : engine::Vec3{};
    engine::Object* object =
        engine::Templates::Instantiate(prefab, base + offsetPos, engine::Quat::Euler(rot), parentObject);
    if (object == nullptr) return nullptr;
    CPopupSprite* popup = object->GetComponent<CPopupSprite>();
    // An instance lacking the component is useless to the callers, so it is destroyed and the null
    // popup is returned.
    if (popup == nullptr) engine::Object::Destroy(object);
    return popup;
}

}  // namespace

void CSpriteManager::Awake() {
    SetupSingleton();
    engine::Object* self = &GetObject();
    m_FlagSpritePool = std::make_unique<SpritePool>(m_PointFlagPrefab, FLAGOBJECTPOOL_MAX, self, true);
    m_RailLinePointSpritePool =
        std::make_unique<SpritePool>(m_RailLinePointPrefab, RAILLINEPOINT_POOL_NUM, self, true);
    m_StaitionLandSpritesPool = std::make_unique<CComponentPool<CGIndStaitionLandSpriteSet>>(
        m_StaitionLandPrefab, STAITIONLAND_POOL_NUM, self, true);
    m_PopupEffectPool =
        std::make_unique<CComponentPool<CPopupEffect>>(m_PopupEffectPrefab, POPUPEFFECT_MAX, self, true);
}

void CSpriteManager::Start() {
    // If this child is absent, START and GOAL popups are still created but get a null sprite.
    if (engine::Object* data = GetObject().Find("SpriteDataK"))
        m_SpriteData = engine::Ref<CSpriteData>(data->GetComponent<CSpriteData>());
}

void CSpriteManager::Clear() {
    // The pools exist only after Awake, so each is checked and an early Clear does nothing.
    if (m_FlagSpritePool) m_FlagSpritePool->Clear();
    if (m_RailLinePointSpritePool) m_RailLinePointSpritePool->Clear();
    if (m_StaitionLandSpritesPool) m_StaitionLandSpritesPool->Clear();
    if (m_PopupEffectPool) m_PopupEffectPool->Clear();
}

engine::SpriteRenderer* CSpriteManager::GetEmptyPointFlag(const std::int32_t x, const std::int32_t y,
                                                          const eFLAGTYPE type) {
    engine::SpriteRenderer* flag = m_FlagSpritePool ? m_FlagSpritePool->GetEmpty() : nullptr;
    if (flag == nullptr) return nullptr;
    engine::Transform& t = flag->GetTransform();
    // Cell (4, 2) puts the flag at (5, 0, -1.64), and the 90 degrees about x below lay it flat.
    t.SetPosition({static_cast<float>(x) + 1.0f, 0.0f, -static_cast<float>(y) + 0.36f});
    t.SetRotation(engine::Quat::Euler(90.0f, 0.0f, 0.0f));
    SetPointFlagSprite(flag, type);
    return flag;
}

void CSpriteManager::SetPointFlagSprite(engine::SpriteRenderer* renderer, const eFLAGTYPE type) const {
    const auto i = static_cast<std::size_t>(type);
    // An index outside the list changes nothing, so a reused flag would keep its former picture.
    if (renderer != nullptr && i < m_FlagSprits.size()) renderer->SetSprite(m_FlagSprits[i]);
}

engine::SpriteRenderer* CSpriteManager::GetEmptyRailLinePointFlag(const std::int32_t x, const std::int32_t y,
                                                                  const bool bNotDepth) {
    engine::SpriteRenderer* point =
        m_RailLinePointSpritePool ? m_RailLinePointSpritePool->GetEmpty() : nullptr;
    if (point != nullptr) SetRailLinePointParam(point, x, y, bNotDepth);
    return point;
}

void CSpriteManager::SetRailLinePointParam(engine::SpriteRenderer* renderer, const std::int32_t x,
                                           const std::int32_t y, const bool bNotDepth) const {
    if (renderer == nullptr) return;
    engine::Transform& t = renderer->GetTransform();
    // Cell (4, 2) gives its centre, x 4.5 and z -2.5, at the height the rail manager defines.
    t.SetPosition({static_cast<float>(x) + 0.5f, CRailManager::LOCUSY_OFS, -static_cast<float>(y) - 0.5f});
    t.SetRotation(engine::Quat::Euler(90.0f, 0.0f, 0.0f));
    t.SetLocalScale({2.0f, 2.0f, 2.0f});
    // A missing material leaves the renderer's current one in use.
    if (auto material = Element(m_RailLinePointMaterials, bNotDepth ? 1 : 0))
        renderer->SetSharedMaterial(material);
}

void CSpriteManager::SetRailLinePointSprite(engine::SpriteRenderer* renderer,
                                            const CRailManager::eVELMOMODE mode) const {
    if (renderer == nullptr) return;
    using M = CRailManager::eVELMOMODE;
    // Modes other than these three keep the sprite already shown, whereas a slot missing from the
    // list passes null to SetSprite.
    switch (mode) {
        case M::CREATE:
            renderer->SetSprite(Element(m_RailLinePointSprites, 0));
            break;
        case M::MOVE:
            renderer->SetSprite(Element(m_RailLinePointSprites, 1));
            break;
        case M::ERASE:
            renderer->SetSprite(Element(m_RailLinePointSprites, 2));
            break;
        default:
            break;
    }
}

std::shared_ptr<engine::Material> CSpriteManager::GetRailLinePointNotDepthMaterial() const {
    return Element(m_RailLinePointMaterials, 0);
}

CGIndStaitionLandSpriteSet* CSpriteManager::GetEmptyStaitionLand(
    const std::int32_t rx, const std::int32_t ry, const std::int32_t sx, const std::int32_t sy,
    const CGIndStaitionLandSpriteSet::eTYPE type) {
    CGIndStaitionLandSpriteSet* set =
        m_StaitionLandSpritesPool ? m_StaitionLandSpritesPool->GetEmpty() : nullptr;
    if (set == nullptr) return nullptr;
    engine::Transform& t = set->GetTransform();
    // The marker stands on the station cell and turns toward the rail cell: station (4, 2) with
    // rail (5, 2) gives position (4.5, 0, -2.5) and a yaw of 180 degrees.
    t.SetPosition({static_cast<float>(sx) + 0.5f, 0.0f, -static_cast<float>(sy) - 0.5f});
    t.SetRotation(engine::Quat::Euler(0.0f, CalcRotation(sx, sy, rx, ry), 0.0f));
    set->SetType(rx, ry, sx, sy, type);
    return set;
}

CPopupSprite* CSpriteManager::CreatePopup(const ePOPUPTYPE type, const std::int32_t objIdx,
                                          const engine::Vec3 offsetPos, const engine::Vec3 rot,
                                          engine::Transform* parent) const {
    const auto t = static_cast<std::int32_t>(type);
    if (t < 0) return nullptr;
    // The order of the enum matters: kinds up to SPECAIL count as train popups, and the same value
    // serves as the sprite index in the default case below. Moving an entry can change both its
    // prefab and its picture.
    const bool bTrain = t <= static_cast<std::int32_t>(ePOPUPTYPE::SPECAIL);
    CPopupSprite* popup = MakePopup(bTrain ? m_PopupTrainPrefab : m_PopupPrefab, offsetPos, rot, parent);
    if (popup == nullptr) return nullptr;

    using ND = CPopupSprite::eNOTDISPTYPE;
    ND notDisp = ND::VIEW_VELMO;
    bool bCollider = false;
    if (bTrain) {
        popup->GetTransform().SetLocalScale({0.6f, 0.6f, 0.6f});
        // Train popups stay visible in EDIT mode; the others keep VIEW_VELMO and hide there.
        notDisp = ND::VIEW;
    } else if (type == ePOPUPTYPE::TKARO || type == ePOPUPTYPE::TMIREL) {
        bCollider = true;
    }
    // START and the cargo station hold build material; START's number stands higher.
    const bool bMaterial = type == ePOPUPTYPE::START || type == ePOPUPTYPE::CARGOSTAITION;
    const float matOffset = type == ePOPUPTYPE::START ? 1.0f : 0.0f;
    // The height of the offset is used again as the local height in RUN, while outside RUN every
    // kind sits at 0.8. matOffset raises the number in RUN only.
    popup->Setup(bMaterial ? CPopupSprite::eTYPE::BUILDMATERIAL : CPopupSprite::eTYPE::NONE, notDisp, objIdx,
                 bCollider, offsetPos.y, 0.8f, matOffset);

    std::shared_ptr<engine::Sprite> sprite;
    switch (type) {
        // VELMO and SPECAIL read fixed slots 12 and 13 instead of using their enum value as the
        // index.
        case ePOPUPTYPE::VELMO:
            sprite = Element(m_PopupSprites, 12);
            break;
        case ePOPUPTYPE::SPECAIL:
            sprite = Element(m_PopupSprites, 13);
            break;
        case ePOPUPTYPE::START:
        case ePOPUPTYPE::GOAL:
            if (const CSpriteData* data = m_SpriteData.Get())
                sprite = data->GetSprite(type == ePOPUPTYPE::START ? 0 : 1);
            break;
        default:
            sprite = Element(m_PopupSprites, static_cast<std::size_t>(t));
            break;
    }
    popup->SetSprite(sprite);
    return popup;
}

CPopupSprite* CSpriteManager::CreateCrowded(const engine::Vec3 offsetPos, const engine::Vec3 rot,
                                            engine::Transform* parent) const {
    CPopupSprite* popup = MakePopup(m_CrowdedPrefab, offsetPos, rot, parent);
    // A crowd icon has no number and no collider, and its object index is 0. No sprite is set, so
    // the prefab's own picture stays.
    if (popup != nullptr)
        popup->Setup(CPopupSprite::eTYPE::NONE, CPopupSprite::eNOTDISPTYPE::VIEW_VELMO, 0, false, offsetPos.y,
                     0.0f, 0.0f);
    return popup;
}

void CSpriteManager::CreatePopupEffect(const CPopupEffect::eType type, const std::int32_t num,
                                       const engine::Vec3 pos) {
    const CSceneManager* scene = CSceneManager::Instance();
    // Effects appear only in SERVICE mode; in another mode, without a scene manager or before
    // Awake the request is dropped.
    if (scene == nullptr || scene->Mode() != CSceneManager::eMODE::SERVICE || !m_PopupEffectPool) return;
    CPopupEffect* effect = m_PopupEffectPool->GetEmpty();
    // When the pool yields nothing the amount is simply not shown, and the caller is not told.
    if (effect == nullptr) return;
    effect->Setup(type, num);
    effect->GetTransform().SetPosition(pos);
}

// An effect calls this from its own Update once its animation has ended, which makes room for the
// next request.
void CSpriteManager::BackPopupEffect(CPopupEffect* effect) {
    if (m_PopupEffectPool) m_PopupEffectPool->Back(effect);
}

void CSpriteManager::ClearPopupEffect() {
    // Clears the number effects alone; flags, line points and land markers stay as they are.
    if (m_PopupEffectPool) m_PopupEffectPool->Clear();
}
