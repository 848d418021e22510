/*
 * Builds effects from templates and destroys them in groups. Create instantiates a template,
 * parents it under the manager and adds a CEffectInstance, which puts itself on m_EffectList
 * through AddList and takes itself off through RemoveList. The Clear overloads only request
 * destruction and leave the list to those callbacks. Without a manager the list calls do nothing.
 */
#include "foundation/effects/CEffectManager.h"

#include <algorithm>

#include "engine/core/Object.h"
#include "engine/core/Templates.h"
#include "foundation/effects/CEffectInstance.h"

namespace {

// Guards the index into m_EffectPrefab: 0 to 19 pass, while NONE (-1) and NUM (20) are refused.
bool IsId(const CEffectManager::eEFTID id) {
    const auto i = static_cast<std::int32_t>(id);
    return i >= 0 && i < static_cast<std::int32_t>(CEffectManager::EFTID_NUM);
}

}  // namespace

CEffectInstance* CEffectManager::Create(const eEFTID id, const engine::Vec3 position,
                                        const engine::Quat rotation) {
    const CEffectManager* manager = Instance();
    if (manager == nullptr || !IsId(id)) return nullptr;
    return Create(id, manager->m_EffectPrefab[static_cast<std::size_t>(id)], position, rotation);
}

// Here id is only a label stored on the effect and is not range-checked, since the template comes
// from the name; Clear by range later matches on that label.
CEffectInstance* CEffectManager::Create(const eEFTID id, const std::string& prefab,
                                        const engine::Vec3 position, const engine::Quat rotation) {
    if (prefab.empty() || !engine::Templates::Has(prefab)) return nullptr;
    engine::Object* object = engine::Templates::Instantiate(prefab, position, rotation);
    if (object == nullptr) return nullptr;
    // Without a manager the effect is still made, but it has no parent.
    if (CEffectManager* manager = Instance()) object->SetParent(&manager->GetObject(), true);
    auto* eft = object->AddComponent<CEffectInstance>();
    eft->m_Id = static_cast<std::int32_t>(id);
    return eft;
}

void CEffectManager::Clear(const bool bDontDestory) {
    CEffectManager* manager = Instance();
    if (manager == nullptr) return;
    // From the end: an effect leaves the list when the engine runs its destroy callback.
    for (std::size_t i = manager->m_EffectList.size(); i-- > 0;) {
        CEffectInstance* eft = manager->m_EffectList[i].Get();
        // Handles may read null for effects already gone, so they are tested before use.
        if (eft == nullptr || (bDontDestory && eft->m_bDontClear)) continue;
        engine::Object::Destroy(&eft->GetObject());
    }
}

// Clear(0, 2), the DOTHUMAN_ID range, removes the city, small station and big station figures. A
// start above the end matches nothing.
void CEffectManager::Clear(const std::int32_t startId, const std::int32_t endID) {
    CEffectManager* manager = Instance();
    if (manager == nullptr) return;
    for (std::size_t i = manager->m_EffectList.size(); i-- > 0;) {
        CEffectInstance* eft = manager->m_EffectList[i].Get();
        if (eft == nullptr || eft->m_Id < startId || eft->m_Id > endID) continue;
        engine::Object::Destroy(&eft->GetObject());
    }
}

void CEffectManager::AddList(CEffectInstance* eft) {
    if (CEffectManager* manager = Instance(); manager != nullptr && eft != nullptr)
        manager->m_EffectList.emplace_back(eft);
}

void CEffectManager::RemoveList(CEffectInstance* eft) {
    CEffectManager* manager = Instance();
    if (manager == nullptr) return;
    // Handles of effects already gone read null and go too.
    std::erase_if(manager->m_EffectList, [eft](const engine::Ref<CEffectInstance>& ref) {
        // Sweeping the null handles here keeps the list from filling with dead entries; erase_if
        // leaves the rest in creation order.
        return ref.Get() == nullptr || ref.Get() == eft;
    });
}

std::string CEffectManager::GetEffectPrefbName(const eEFTID id) {
    const CEffectManager* manager = Instance();
    if (manager == nullptr || !IsId(id)) return {};
    const std::string& name = manager->m_EffectPrefab[static_cast<std::size_t>(id)];
    // A name that is set but has no registered template also comes back empty, so a caller needs
    // to test only for an empty string.
    return engine::Templates::Has(name) ? name : std::string{};
}
