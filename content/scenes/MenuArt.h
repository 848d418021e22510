#pragma once
// Pictures and motions of the out-game menu, drawn in code: the guide's faces and speech
// windows, rank badges, the skyline under the title, and the menu's animators.
#include <memory>

#include "engine/anim/AnimatorController.h"
#include "engine/core/Math.h"
#include "engine/render/Sprite.h"
#include "engine/ui/UiNode.h"

namespace MenuArt {

// A round badge with a rank letter 'A' to 'E' in it.
std::shared_ptr<engine::Sprite> RankBadge(char letter, engine::Color fill);
// The guide's face for a facial number 0 to 3 (normal, attention, glad, worry).
std::shared_ptr<engine::Sprite> GuideFace(int facialNo);
// The guide's speech window, its border tinted by mood.
std::shared_ptr<engine::Sprite> GuideWindow(int facialNo);

// "loop" at rest, "out" (fade away) on the trigger "out".
std::shared_ptr<const engine::AnimatorController> TitleAnimator();
// "hidden" until the trigger "in", then "in" and "show".
std::shared_ptr<const engine::AnimatorController> FrameAnimator();
// The guide: "show" at rest; "in", "in_02" (rise) and "out" (sink) on their triggers.
std::shared_ptr<const engine::AnimatorController> GuideAnimator();
// The dark backdrop: "in" then "show"; "out" fades it away.
std::shared_ptr<const engine::AnimatorController> BackdropAnimator();
// A lock cover: "locked" at rest, "in" (it opens and fades) on the trigger "in".
std::shared_ptr<const engine::AnimatorController> LockAnimator();

// The little town along a rail line that stands under the title.
engine::UiNode Skyline();

}  // namespace MenuArt
