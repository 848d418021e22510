#pragma once

#include <iosfwd>

namespace engine {

class Object;

// The active UI as JSON lines, one object a line in drawing order:
//   {"path": "Root/Dialog/Button_Yes", "rect": [x, y, w, h], "text": "...", "taps": true}
// path: names from the scene root; rect: screen pixels from the top left; text: only for objects
// with a text; taps: a tap at the rect's centre would reach a control on this object or above it.
namespace UiTree {

void Write(std::ostream& out);
// Whether a tap at the centre of o's rect reaches an interactable control on o or an ancestor.
bool Taps(Object& o);

}  // namespace UiTree

}  // namespace engine
