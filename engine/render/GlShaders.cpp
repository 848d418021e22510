/*
 * Supplies the GLSL text of the GL back end. A world shader is a fixed body with a generated
 * header of defines in front, so one body serves every mix of lighting, bend, texture and fog.
 * Both stages must be built from the same WorldVariant, because the values passed between them
 * exist only under matching switches. The UI, blur and copy shaders are complete sources that need
 * no header.
 */
#include "engine/render/GlShaders.h"

namespace engine::GlShaders {
namespace {

// Has no version line and cannot compile without Header in front. The bend is added in world space
// before projection, so fog depth is measured from the bent position too. It grows with the square
// of the distance from the pivot: an amount of 0.001 at 10 units along x lifts a vertex by 0.1.
const char* const kWorldVsBody = R"(
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec4 aColor;
uniform mat4 uModel;
uniform mat4 uViewProj;
#if BEND
uniform vec4 uBend;  // x, z amounts (already scaled), pivot x, pivot z
#endif
#if LIT && FLAT_LIT
// Every triangle's corners share one normal: its light is one colour, worked out per corner.
uniform vec3 uAmbient;
uniform vec3 uLightDir;
uniform vec3 uLightColor;
flat out vec3 vLight;
#elif LIT
out vec3 vNormal;
#endif
#if TEXTURED
uniform vec4 uUvST;  // scale xy, offset zw
out vec2 vUv;
#endif
#if FOG != 0
uniform vec3 uCamPos;
uniform vec3 uCamFwd;
out float vDepth;
#endif
out vec4 vColor;
void main() {
    vec4 w = uModel * vec4(aPos, 1.0);
#if BEND
    float dx = w.x - uBend.z;
    float dz = w.z - uBend.w;
    w.y += uBend.x * dx * dx + uBend.y * dz * dz;
#endif
    gl_Position = uViewProj * w;
#if LIT && FLAT_LIT
    vec3 nw = mat3(uModel) * aNormal;
    float l = length(nw);
    vec3 n = l > 1e-6 ? nw / l : vec3(0.0, 1.0, 0.0);
    vLight = uAmbient + uLightColor * max(dot(n, -uLightDir), 0.0);
#elif LIT
    vNormal = mat3(uModel) * aNormal;
#endif
#if TEXTURED
    vUv = aUv * uUvST.xy + uUvST.zw;
#endif
    vColor = aColor;
#if FOG != 0
    vDepth = dot(w.xyz - uCamPos, uCamFwd);
#endif
}
)";

// Light scales the colour before fog is mixed in, and neither changes alpha. The factor f is the
// share of its own colour a pixel keeps: linear fog from 10 to 110 gives 0.5 at depth 60. With
// density 0.02 at depth 25, mode 2 gives about 0.61 and mode 3 about 0.78. Additive draws fade to
// black because adding the fog colour would brighten what lies behind.
const char* const kWorldFsBody = R"(
in vec4 vColor;
uniform vec4 uTint;
#if LIT && FLAT_LIT
flat in vec3 vLight;
#elif LIT
in vec3 vNormal;
uniform vec3 uAmbient;
uniform vec3 uLightDir;
uniform vec3 uLightColor;
#endif
#if TEXTURED
in vec2 vUv;
uniform sampler2D uTex;
#endif
#if FOG != 0
in float vDepth;
uniform vec3 uFogColor;
uniform vec3 uFogParams;  // start, end, density
#endif
out vec4 fragColor;
void main() {
#if TEXTURED
    // uv (0, 0) is the bottom left of the picture; rows are stored top first.
    vec4 c = texture(uTex, vec2(vUv.x, 1.0 - vUv.y)) * vColor * uTint;
#else
    vec4 c = vColor * uTint;
#endif
#if LIT && FLAT_LIT
    c.rgb *= vLight;
#elif LIT
    float l = length(vNormal);
    vec3 n = l > 1e-6 ? vNormal / l : vec3(0.0, 1.0, 0.0);
    float d = max(dot(n, -uLightDir), 0.0);
    c.rgb *= uAmbient + uLightColor * d;
#endif
#if FOG != 0
    float z = max(vDepth, 0.0);
#if FOG == 1
    float f = clamp((uFogParams.y - z) / max(uFogParams.y - uFogParams.x, 1e-4), 0.0, 1.0);
#elif FOG == 2
    float f = clamp(exp(-uFogParams.z * z), 0.0, 1.0);
#else
    float f = clamp(exp(-(uFogParams.z * z) * (uFogParams.z * z)), 0.0, 1.0);
#endif
#if ADDITIVE
    c.rgb = mix(vec3(0.0), c.rgb, f);
#else
    c.rgb = mix(uFogColor, c.rgb, f);
#endif
#endif
    fragColor = c;
}
)";

// GLSL wants the version line before everything else, so this text must lead. Each switch is
// written out even when it is 0, because the bodies test them with #if, which needs a defined
// value. A new switch has to be added here and in WorldVariant::Key.
std::string Header(const WorldVariant& v) {
    std::string s = "#version 330 core\n";
    s += "#define LIT " + std::to_string(v.lit ? 1 : 0) + "\n";
    s += "#define BEND " + std::to_string(v.bend ? 1 : 0) + "\n";
    s += "#define TEXTURED " + std::to_string(v.textured ? 1 : 0) + "\n";
    s += "#define FOG " + std::to_string(v.fogMode) + "\n";
    s += "#define ADDITIVE " + std::to_string(v.additive ? 1 : 0) + "\n";
    s += "#define FLAT_LIT " + std::to_string(v.flatLit ? 1 : 0) + "\n";
    return s;
}

}  // namespace

const char* UniformName(Uniform u) {
    // Listed in the order of the enum: Uniform::Step has value 14 and finds "uStep". The assertion
    // below checks only the number of names, so two swapped entries would still compile.
    static const char* const kNames[] = {
        "uModel",   "uViewProj", "uCamPos",     "uCamFwd",   "uBend",      "uUvST",   "uTex",  "uTint",
        "uAmbient", "uLightDir", "uLightColor", "uFogColor", "uFogParams", "uScreen", "uStep", "uAlpha"};
    static_assert(sizeof kNames / sizeof kNames[0] == static_cast<int>(Uniform::Count));
    return kNames[static_cast<int>(u)];
}

// Gives each switch its own bit and fog mode two, at bits 4 and 5, so variants with different
// headers get different keys as long as fogMode stays within 0 to 3. Lit, textured and fog mode 2
// make 1 + 4 + 32 = 37.
std::uint32_t WorldVariant::Key() const {
    return (lit ? 1u : 0u) | (bend ? 2u : 0u) | (textured ? 4u : 0u) | (additive ? 8u : 0u) |
           (static_cast<std::uint32_t>(fogMode & 3) << 4) | (flatLit ? 64u : 0u);
}

std::string WorldVertexSource(const WorldVariant& v) {
    return Header(v) + kWorldVsBody;
}

std::string WorldFragmentSource(const WorldVariant& v) {
    return Header(v) + kWorldFsBody;
}

// Positions are in pixels from the top left with y downwards, so y is flipped for clip space. On a
// 1280 by 720 screen, (320, 180) becomes (-0.5, 0.5).
const char* const kUiVs = R"(#version 330 core
layout(location = 0) in vec2 aPos;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform vec2 uScreen;
out vec2 vUv;
out vec4 vColor;
void main() {
    gl_Position = vec4(aPos.x / uScreen.x * 2.0 - 1.0, 1.0 - aPos.y / uScreen.y * 2.0, 0.0, 1.0);
    vUv = aUv;
    vColor = aColor;
}
)";

// Samples uv as given, without the vertical flip that the world shader applies.
const char* const kUiFs = R"(#version 330 core
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uTex;
out vec4 fragColor;
void main() { fragColor = texture(uTex, vUv) * vColor; }
)";

const char* const kUiFlatFs = R"(#version 330 core
in vec4 vColor;
out vec4 fragColor;
void main() { fragColor = vColor; }
)";

// Corners from -1 to 1 give uv from 0 to 1, the vUv that the blur and copy shaders read.
const char* const kQuadVs = R"(#version 330 core
layout(location = 0) in vec2 aPos;
out vec2 vUv;
void main() {
    gl_Position = vec4(aPos, 0.0, 1.0);
    vUv = aPos * 0.5 + 0.5;
}
)";

// Nine taps along one line: the centre and four on each side. The weights add up to about 1, so
// repeated passes keep the brightness.
const char* const kBlurFs = R"(#version 330 core
in vec2 vUv;
uniform sampler2D uTex;
uniform vec2 uStep;  // one tap, in uv
out vec4 fragColor;
void main() {
    const float w[5] = float[](0.227027, 0.1945946, 0.1216216, 0.054054, 0.016216);
    vec4 c = texture(uTex, vUv) * w[0];
    for (int i = 1; i < 5; ++i) {
        c += texture(uTex, vUv + uStep * float(i)) * w[i];
        c += texture(uTex, vUv - uStep * float(i)) * w[i];
    }
    fragColor = c;
}
)";

// Replaces the texture's alpha with uAlpha, which lets blending set the strength of the whole
// copy.
const char* const kCopyFs = R"(#version 330 core
in vec2 vUv;
uniform sampler2D uTex;
uniform float uAlpha;
out vec4 fragColor;
void main() { fragColor = vec4(texture(uTex, vUv).rgb, uAlpha); }
)";

}  // namespace engine::GlShaders
