#pragma once
// The GLSL of the GL back end. The world program is built in variants, one for each mix of
// the material switches a draw uses, so that a pixel pays only for the lighting, fog and
// texture its material has: software GL runs every branch of a shader for every pixel.
#include <cstdint>
#include <string>

namespace engine {

namespace GlShaders {

// Every uniform of the programs, so that locations are looked up once per program.
enum class Uniform : std::int32_t {
    Model,
    ViewProj,
    CamPos,
    CamFwd,
    Bend,
    UvST,
    Tex,
    Tint,
    Ambient,
    LightDir,
    LightColor,
    FogColor,
    FogParams,
    Screen,
    Step,
    Alpha,
    Count
};
const char* UniformName(Uniform u);

// What one world draw switches on.
struct WorldVariant {
    bool lit = false;
    bool bend = false;      // the world bend is applied (and is not flat)
    bool textured = false;  // false: the texture is one white pixel, which multiplies by one
    int fogMode = 0;        // 0 none, 1 linear, 2 exp, 3 exp2
    bool additive = false;  // fog fades to black rather than to the fog colour
    bool flatLit = false;   // lit per triangle: the mesh's triangles each have one normal

    std::uint32_t Key() const;
};

std::string WorldVertexSource(const WorldVariant& v);
std::string WorldFragmentSource(const WorldVariant& v);

extern const char* const kUiVs;
extern const char* const kUiFs;
extern const char* const kUiFlatFs;  // vertex colour only, for one white pixel
extern const char* const kQuadVs;
extern const char* const kBlurFs;
extern const char* const kCopyFs;

}  // namespace GlShaders

}  // namespace engine
