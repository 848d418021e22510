#pragma once
// The tap bursts of the screen layer: the burst template, and the UI camera that draws the
// bursts over every window.
namespace engine {
class Object;
}

namespace TapEffect {

// Template name of one burst.
inline constexpr const char* TEMPLATE = "TapEffect";
// Object layer the bursts draw on; only the UI camera looks at it.
inline constexpr int LAYER = 5;

// Builds the UI camera and the burst manager at the root of the scene being built.
engine::Object* BuildLayer();

}  // namespace TapEffect
