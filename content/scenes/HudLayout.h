#pragma once
// The in-game screen layer built into "indicator_ruxo": the HUD with its three footers and
// the navigator's two windows, at the portrait reference of 1080 x 1920.
#include <memory>
#include <string>

#include "engine/anim/AnimationClip.h"
#include "engine/anim/AnimatorController.h"
#include "engine/core/Object.h"
#include "engine/ui/CanvasScaler.h"

class CGIndManager;

namespace HudLayout {

// States "hide" (at rest, hidden), "in" on the trigger "in", then "wait", and "out" on the
// trigger "out", which rests at its end. The clip moves property of the object at path from
// hidden to shown; with fade a canvas group on it fades too. With startShown it rests in
// "wait" (shown) until its first trigger.
std::shared_ptr<const engine::AnimatorController> InOutAnimator(const std::string& path,
                                                                engine::AnimationClip::Property property,
                                                                float hidden, float shown, bool fade,
                                                                float seconds = 0.22f,
                                                                bool startShown = false);

// The navigator's windows A and B on their own canvas.
void BuildNaviWindows(CGIndManager& manager);
// The HUD canvas and the riding view's overlays; its scaler joins the manager's list.
void BuildHud(CGIndManager& manager);

}  // namespace HudLayout
