#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace engine {

// A way of drawing: the GL back end has one program for every world shader and switches its
// lighting, blending and depth state from these flags.
struct Shader {
    enum class Blend : std::int32_t { Opaque, Alpha, Additive };

    std::string name;
    bool lit = true;   // ambient + the directional light
    bool fog = true;   // scene fog applies
    bool bend = true;  // world bending applies
    bool depthTest = true;
    bool depthWrite = true;
    Blend blend = Blend::Opaque;
    int renderQueue = 2000;  // default queue of materials made with it

    // Built-in shaders: "Standard" (lit, opaque), "Unlit", "Transparent" (lit, alpha),
    // "Unlit/Transparent", "Sprite", "Sprite/NoDepth", "Line", "Line/NoDepth", "Particle/Alpha",
    // "Particle/Additive". Unknown names give null.
    static std::shared_ptr<const Shader> Find(std::string_view name);
    // Adds or replaces a shader by its name (content may define its own variants).
    static void Register(const Shader& shader);
};

}  // namespace engine
