#pragma once

#include "engine/core/Math.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// Scene-wide lighting and fog read by every world shader.
class RenderSettings {
  public:
    enum class FogMode : std::int32_t { Linear, Exponential, ExponentialSquared };

    static Color AmbientColor();
    static void SetAmbientColor(Color c);

    static bool FogEnabled();
    static void SetFogEnabled(bool on);
    static Color FogColor();
    static void SetFogColor(Color c);
    static FogMode GetFogMode();
    static void SetFogMode(FogMode mode);
    static float FogDensity();
    static void SetFogDensity(float density);
    static float FogStart();
    static float FogEnd();
    static void SetFogRange(float start, float end);

    // Draw order of sorting layers by name; names not listed sort with "Default" (0).
    static void SetSortingLayers(std::vector<std::string> namesInOrder);
    static int SortingLayerOrder(std::string_view name);
    // Moves whenever the list of sorting layers may have changed (never 0).
    static std::uint64_t SortingLayersVersion();

    // Defaults: grey ambient, no fog, one "Default" sorting layer.
    static void Reset();
};

}  // namespace engine
