/*
 * Serves the fleet's template names and changes its materials as a group. Templates are picked by
 * train kind and car index, while the shader switch covers the day and container materials and
 * each update tints the night ones.
 */
#include "railway/trains/CTrainData.h"

#include "game/CSceneManager.h"

namespace {

// Returned by reference, so it must outlive the call; a local string would leave the caller with a
// dangling one.
const std::string kNone;

// The shader the scene draws with when nothing special is asked.
std::shared_ptr<const engine::Shader> DefaultShader() {
    return engine::Shader::Find("Standard");
}

}  // namespace

const std::string& CTrainData::GetTrainPrefab(const CTrainManager::eTRAINTYPE type,
                                              const std::int32_t towNo) const {
    const std::vector<std::string>* list = nullptr;
    switch (type) {
        case CTrainManager::eTRAINTYPE::VELMO:
            list = &m_VelmoPerfabs;
            break;
        case CTrainManager::eTRAINTYPE::PASSENGER:
            list = &m_PassengerPerfabs;
            break;
        case CTrainManager::eTRAINTYPE::SPECIAL:
            list = &m_SpecialPerfabs;
            break;
        case CTrainManager::eTRAINTYPE::CARGO:
            list = &m_CargoPerfabs;
            break;
    }
    if (list == nullptr || towNo < 0 || towNo >= static_cast<std::int32_t>(list->size())) return kNone;
    return (*list)[static_cast<std::size_t>(towNo)];
}

void CTrainData::EnableStencilShader(const bool bActive) {
    const std::shared_ptr<const engine::Shader> shader = bActive ? m_TrainShader : DefaultShader();
    // With no shader to set, the materials keep the one they have.
    if (shader == nullptr) return;
    for (const auto& m : m_NoonMaterials)
        if (m) m->SetShader(shader);
    for (const auto& m : m_ContainerMaterials)
        if (m) m->SetShader(shader);
}

void CTrainData::Update() {
    const CSceneManager* scene = CSceneManager::Instance();
    // Without a scene the alpha is 0, which leaves the night materials with no tint strength.
    const float alpha = scene != nullptr ? scene->LightAlpha() : 0.0f;
    for (const auto& m : m_NightMaterials)
        if (m) m->SetColor("_TintColor", {1.0f, 1.0f, 1.0f, alpha});
}
