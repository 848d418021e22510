#include "foundation/uikit/GameLinks.h"

#include "engine/core/Time.h"

#if __has_include("game/CGameManager.h")
#include "game/CGameManager.h"
#define KELBRIN_HAS_GAMEMANAGER 1
#endif
#if __has_include("foundation/audio/CSoundManager.h")
#include "foundation/audio/CSoundManager.h"
#define KELBRIN_HAS_SOUNDMANAGER 1
#endif
#if __has_include("game/GameTables.h")
#include "foundation/text/StringFormat.h"
#include "game/GameTables.h"
#define KELBRIN_HAS_TABLES 1
#endif

namespace uikit {

void SetPause(const bool bPause, const bool bBgm) {
#ifdef KELBRIN_HAS_GAMEMANAGER
    CGameManager::SetPause(bPause, bBgm);
#else
    (void)bBgm;
    engine::Time::SetTimeScale(bPause ? 0.0f : 1.0f);
#endif
}

std::vector<std::int32_t>& PlayedSE() {
    static std::vector<std::int32_t> played;
    return played;
}

void PlaySE(const std::int32_t seId) {
    // Kept short: tests clear it, and a long run keeps only the latest sounds.
    if (PlayedSE().size() >= 64) PlayedSE().erase(PlayedSE().begin());
    PlayedSE().push_back(seId);
#ifdef KELBRIN_HAS_SOUNDMANAGER
    CSoundManager::PlaySE(static_cast<CSoundManager::eID>(seId));
#else
    (void)seId;
#endif
}

std::string GetString(const std::int32_t id) {
#ifdef KELBRIN_HAS_TABLES
    return GameTables::Get().m_StringParam.GetString(id);
#else
    (void)id;
    return {};
#endif
}

std::string FormatString(const std::int32_t id, const std::int32_t arg0) {
#ifdef KELBRIN_HAS_TABLES
    return text::Format(GetString(id), {arg0});
#else
    (void)id;
    return std::to_string(arg0);
#endif
}

std::int32_t BuildMaterialPrice() {
#ifdef KELBRIN_HAS_TABLES
    return GameTables::Get().m_PaymentParam.GetCost(CPaymentParam::eTYPE::BUYBUILDMATERIAL);
#else
    return 0;
#endif
}

void VelmoLink() {
#ifdef KELBRIN_HAS_GAMEMANAGER
    if (CGameManager* gm = CGameManager::Instance()) gm->VelmoLink();
#endif
}

}  // namespace uikit
