#pragma once
// Creates the game's visual effects from their templates, keeps the live ones in creation
// order and clears them in groups.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "foundation/lib/Singleton.h"

class CEffectInstance;

class CEffectManager : public lib::Singleton<CEffectManager> {
  public:
    enum class eEFTID : std::int32_t {
        NONE = -1,
        DOTHUMAN_CITY = 0,
        DOTHUMAN_STATION_SML = 1,
        DOTHUMAN_STATION_BIG = 2,
        EFT_03 = 3,
        SEASON_SPRING = 4,
        SEASON_SUMMER = 5,
        SEASON_AUTUMN = 6,
        SEASON_WINTER = 7,
        DIRECT_PETAL_1 = 8,
        DIRECT_PETAL_2 = 9,
        DIRECT_PETAL_3 = 10,
        DIRECT_GAMECLEAR_1 = 11,
        DIRECT_GAMECLEAR_2 = 12,
        DIRECT_PAPER = 13,
        INGAMEDIRECT_FIREWORK = 14,
        RAILSET = 15,
        EXCLAMATION_MARK = 16,
        CLEARBONUS = 17,
        TRAIL = 18,
        LANDMARK_QRANGE = 19,
        NUM = 20,
        // The people-figure effects.
        DOTHUMAN_ID_START = 0,
        DOTHUMAN_ID_END = 2,
    };
    static constexpr std::size_t EFTID_NUM = static_cast<std::size_t>(eEFTID::NUM);

    // Live effects, in creation order.
    std::vector<engine::Ref<CEffectInstance>> m_EffectList;
    // Template names by effect id; an empty name is a missing template.
    std::array<std::string, EFTID_NUM> m_EffectPrefab;

    // The effect of id from its template; null without a manager, template or instance.
    static CEffectInstance* Create(eEFTID id, engine::Vec3 position, engine::Quat rotation);
    // An effect of id made from the named template; null when it cannot be made.
    static CEffectInstance* Create(eEFTID id, const std::string& prefab, engine::Vec3 position,
                                   engine::Quat rotation);
    // Destroys every effect; with bDontDestory those marked m_bDontClear stay.
    static void Clear(bool bDontDestory);
    // Destroys every effect whose id is within startId..endID, both included.
    static void Clear(std::int32_t startId, std::int32_t endID);
    static void Clear(eEFTID startId, eEFTID endID) {
        Clear(static_cast<std::int32_t>(startId), static_cast<std::int32_t>(endID));
    }
    // Called by the effects themselves as they come and go.
    static void AddList(CEffectInstance* eft);
    static void RemoveList(CEffectInstance* eft);
    // The template's name; empty when there is none.
    static std::string GetEffectPrefbName(eEFTID id);

  protected:
    void Awake() override { SetupSingleton(); }
    void OnDestroy() override { ClearSingleton(); }
};
