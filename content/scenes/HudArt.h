#pragma once
// The pictures of the HUD and the navigator, drawn in code at their on-screen size: the
// navigator's four faces, the speech plate, the highlight rings and the arrow, the gauge and
// button icons and the tutorial pictures.
#include <memory>
#include <string>

#include "engine/core/Math.h"
#include "engine/render/Sprite.h"

namespace HudArt {

// The navigator's face by expression: 0 normal, 1 attention, 2 glad, 3 worry.
std::shared_ptr<engine::Sprite> Face(int no, int size);
// A rounded ring of the given outer size, for the highlight around a HUD part.
std::shared_ptr<engine::Sprite> Ring(int width, int height, int radius, int thickness, engine::Color color);
// Dark towards the rim, thinning to centreAlpha of the same colour in the middle: the walls of
// a tunnel around the way ahead.
std::shared_ptr<engine::Sprite> Vignette(int size, engine::Color edge, float centreAlpha);
// A solid arrow pointing up.
std::shared_ptr<engine::Sprite> Arrow(int size, engine::Color fill, engine::Color edge);

enum class eIcon { Clock, Coin, Material, Play, Stop, Point, Rail, Erase, Station, Undo, Train, Menu, Cart };
// A white-on-transparent icon; tint it through the image colour.
std::shared_ptr<engine::Sprite> Icon(eIcon icon, int size);

// A small tutorial picture (a sketch of the map with a route) named name.
std::shared_ptr<engine::Sprite> TutorialPicture(int no, int width, int height, std::string name);

}  // namespace HudArt
