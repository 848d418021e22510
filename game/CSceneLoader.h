#pragma once
// Tracks the additive scene loads that are still under way.
#include <string_view>
#include <vector>

#include "engine/core/Scene.h"
#include "foundation/lib/Singleton.h"

class CSceneLoader : public lib::Singleton<CSceneLoader> {
  public:
    // Starts loading a scene additively and lists the operation.
    static void LoadLevelAdditiveAsync(std::string_view levelName);
    // Listed operations that have not finished.
    static int GetNum();

  protected:
    void Awake() override { SetupSingleton(); }
    void Update() override;
    void OnDestroy() override {
        if (Instance() == this) ClearSingleton();
    }

  private:
    std::vector<engine::AsyncOperation> m_LoadList;
};
