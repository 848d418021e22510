#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/render/Material.h"
#include "engine/render/Shader.h"
#include "railway/trains/CTrainManager.h"

// The car templates and materials of the fleet, set on the train manager's child
// "TrainDataK". Templates are named; an empty name means none.
class CTrainData : public engine::Component {
  public:
    std::vector<std::string> m_VelmoPerfabs;
    std::vector<std::string> m_PassengerPerfabs;
    std::vector<std::string> m_SpecialPerfabs;
    std::vector<std::string> m_CargoPerfabs;
    std::vector<std::shared_ptr<engine::Material>> m_NoonMaterials;
    std::vector<std::shared_ptr<engine::Material>> m_NightMaterials;
    std::vector<std::shared_ptr<engine::Material>> m_ContainerMaterials;
    // The shader the cars are drawn with while the player plans the Velmo route.
    std::shared_ptr<const engine::Shader> m_TrainShader;

    // The template of a kind and car template index; empty for another kind or index.
    const std::string& GetTrainPrefab(CTrainManager::eTRAINTYPE type, std::int32_t towNo) const;
    void EnableStencilShader(bool bActive);

  protected:
    // The night materials fade in with the scene's light.
    void Update() override;
};
