#include "foundation/uikit/GameLinks.h"

#include "foundation/text/StringFormat.h"
#include "game/CGameManager.h"
#include "game/GameTables.h"
#include "engine/core/Math.h"
#include "foundation/audio/CSoundManager.h"

namespace uikit {

void SetPause(const bool bPause, const bool bBgm) {
    CGameManager::SetPause(bPause, bBgm);
}

std::vector<std::int32_t>& PlayedSE() {
    static std::vector<std::int32_t> played;
    return played;
}

void PlaySE(const std::int32_t seId) {
    // Kept short: tests clear it, and a long run keeps only the latest sounds.
    if (PlayedSE().size() >= 64) PlayedSE().erase(PlayedSE().begin());
    PlayedSE().push_back(seId);
    // As every caller of the game does: no same-frame check, earlier sounds of the id turned down.
    CSoundManager::PlaySE(static_cast<CSoundManager::eID>(seId), engine::Vec3{}, 1.0f, false, false, true);
}

std::string GetString(const std::int32_t id) {
    return GameTables::Get().m_StringParam.GetString(id);
}

std::string FormatString(const std::int32_t id, const std::int32_t arg0) {
    return text::Format(GetString(id), {arg0});
}

std::int32_t BuildMaterialPrice() {
    return GameTables::Get().m_PaymentParam.GetCost(CPaymentParam::eTYPE::BUYBUILDMATERIAL);
}

void VelmoLink() {
    CGameManager::VelmoLink();
}

}  // namespace uikit
