// The ten rail piece shapes in the six rail colours. A piece runs along local +z
// from its first end; a turn at a joint is shared half and half by the two
// pieces that meet there, so curves join smoothly. Mirrored shapes turn the
// other way through the object's x scale.
#include <array>
#include <string>

#include "content/models/RailModelKit.h"

namespace {

using engine::Color;
using engine::Vec2;

constexpr float kDiag = 1.4142135f;
const Vec2 kFwd{0, 1};
const Vec2 kLeft{-0.38268343f, 0.92387953f};
const Vec2 kRight{0.38268343f, 0.92387953f};

struct sShape {
    float length;
    Vec2 t0, t1;
};

// Indexed by shape id; shape 2 is the half rail shown at dead ends.
const std::array<sShape, 10> kShapes = {{
    {1.0f, kFwd, kFwd},      // 0 straight
    {kDiag, kFwd, kFwd},     // 1 diagonal
    {0.5f, kFwd, kFwd},      // 2 half rail
    {kDiag, kLeft, kFwd},    // 3 diagonal out of a straight
    {kDiag, kLeft, kRight},  // 4 diagonal turning between two axes
    {kDiag, kLeft, kLeft},   // 5 diagonal jog between parallel straights
    {kDiag, kFwd, kRight},   // 6 diagonal into a straight
    {1.0f, kFwd, kFwd},      // 7 straight into a diagonal
    {1.0f, kLeft, kFwd},     // 8 straight out of a diagonal
    {1.0f, kLeft, kFwd},     // 9 straight between diagonals
}};

constexpr const char* kColorNames[6] = {"", "Green", "Blue", "Red", "Orange", "Purple"};
constexpr Color kRailColors[6] = {
    railkit::kSteel,          {0.28f, 0.72f, 0.33f, 1}, {0.28f, 0.48f, 0.88f, 1},
    {0.88f, 0.27f, 0.22f, 1}, {0.96f, 0.62f, 0.16f, 1}, {0.62f, 0.32f, 0.78f, 1},
};

struct Register {
    Register() {
        for (int c = 0; c < 6; ++c) {
            for (int s = 0; s < 10; ++s) {
                const sShape shape = kShapes[static_cast<std::size_t>(s)];
                const Color color = kRailColors[c];
                const bool curved = !(shape.t0 == kFwd && shape.t1 == kFwd);
                railkit::RegisterMeshTemplate(
                    std::string("Rail") + kColorNames[c] + "_" + std::to_string(s),
                    [shape, color, curved](engine::Mesh& m) {
                        railkit::AddTrack(m, railkit::Curve(shape.length, shape.t0, shape.t1, curved ? 4 : 1),
                                          color);
                    });
            }
        }
    }
} g_Register;

}  // namespace
