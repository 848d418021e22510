/*
 * Holds one process-wide set of ambient, fog and sorting-layer values behind static accessors. The
 * plain settings are read and written directly, with no range checks. The layer list also carries
 * a version number, which lets callers such as Renderable keep a looked-up order until the list is
 * replaced or reset.
 */
#include "engine/render/RenderSettings.h"

#include <algorithm>

namespace engine {

namespace {
struct SettingsState {
    Color ambient{0.4f, 0.4f, 0.4f, 1};
    bool fog = false;
    Color fogColor{0.5f, 0.5f, 0.5f, 1};
    RenderSettings::FogMode fogMode = RenderSettings::FogMode::Linear;
    float fogDensity = 0.01f;
    float fogStart = 0;
    float fogEnd = 300;
    std::vector<std::string> layers{"Default"};
};

SettingsState& S() {
    static SettingsState s_State;
    return s_State;
}
}  // namespace

Color RenderSettings::AmbientColor() {
    return S().ambient;
}
void RenderSettings::SetAmbientColor(Color c) {
    S().ambient = c;
}
bool RenderSettings::FogEnabled() {
    return S().fog;
}
void RenderSettings::SetFogEnabled(bool on) {
    S().fog = on;
}
Color RenderSettings::FogColor() {
    return S().fogColor;
}
void RenderSettings::SetFogColor(Color c) {
    S().fogColor = c;
}
RenderSettings::FogMode RenderSettings::GetFogMode() {
    return S().fogMode;
}
void RenderSettings::SetFogMode(FogMode mode) {
    S().fogMode = mode;
}
float RenderSettings::FogDensity() {
    return S().fogDensity;
}
void RenderSettings::SetFogDensity(float density) {
    S().fogDensity = density;
}
float RenderSettings::FogStart() {
    return S().fogStart;
}
float RenderSettings::FogEnd() {
    return S().fogEnd;
}
void RenderSettings::SetFogRange(float start, float end) {
    S().fogStart = start;
    S().fogEnd = end;
}

namespace {
// Kept outside SettingsState so that Reset raises it too; going back to 1 could make an order
// cached under an old list look current.
std::uint64_t s_LayersVersion = 1;
}  // namespace

void RenderSettings::SetSortingLayers(std::vector<std::string> namesInOrder) {
    S().layers = std::move(namesInOrder);
    ++s_LayersVersion;
}

std::uint64_t RenderSettings::SortingLayersVersion() {
    return s_LayersVersion;
}

// The position in the list is the order, and the first of equal names wins. With Background,
// Default, Front, the name Front gives 2 and an unlisted name gives Default's 1; without a Default
// entry an unlisted name gives 0.
int RenderSettings::SortingLayerOrder(std::string_view name) {
    const auto& l = S().layers;
    auto indexOf = [&l](std::string_view n) {
        const auto it = std::find(l.begin(), l.end(), n);
        return it == l.end() ? -1 : static_cast<int>(it - l.begin());
    };
    const int i = indexOf(name);
    if (i >= 0) return i;
    const int d = indexOf("Default");
    return d >= 0 ? d : 0;
}

void RenderSettings::Reset() {
    S() = SettingsState{};
    ++s_LayersVersion;
}

}  // namespace engine
