#pragma once
// The firm's colours, shared by the windows and the models so that a car's livery and a
// window's frame are the same navy and orange, and the sky of every stage is one blue.
#include "engine/core/Math.h"

namespace Palette {

inline constexpr engine::Color Navy{0.106f, 0.227f, 0.420f, 1.0f};      // frames, title bars, car bodies
inline constexpr engine::Color NavyDark{0.063f, 0.145f, 0.286f, 1.0f};  // button shades, ink on paper
inline constexpr engine::Color Orange{0.941f, 0.541f, 0.141f, 1.0f};    // livery stripe, confirm buttons
inline constexpr engine::Color OrangeDark{0.761f, 0.384f, 0.063f, 1.0f};
inline constexpr engine::Color Cream{1.0f, 0.973f, 0.910f, 1.0f};    // window paper, car roofs' trim
inline constexpr engine::Color Paper{0.957f, 0.929f, 0.855f, 1.0f};  // inset boxes on the paper
inline constexpr engine::Color Ink{0.141f, 0.165f, 0.220f, 1.0f};    // body text
inline constexpr engine::Color Grey{0.478f, 0.541f, 0.651f, 1.0f};   // refusing buttons
inline constexpr engine::Color GreyDark{0.337f, 0.388f, 0.475f, 1.0f};
inline constexpr engine::Color Red{0.784f, 0.216f, 0.176f, 1.0f};    // warnings
inline constexpr engine::Color Green{0.180f, 0.545f, 0.404f, 1.0f};  // missions, records
inline constexpr engine::Color White{1.0f, 1.0f, 1.0f, 1.0f};
inline constexpr engine::Color Dim{0.0f, 0.0f, 0.0f, 0.5f};       // behind modal windows
inline constexpr engine::Color Steel{0.66f, 0.68f, 0.72f, 1.0f};  // rails, buffers, couplings
inline constexpr engine::Color Sky{0.62f, 0.78f, 0.93f, 1.0f};    // the clear colour of the stages

}  // namespace Palette
