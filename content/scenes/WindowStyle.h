#pragma once
// The look every window of the game shares, decided once: the firm's palette (navy frames with
// the orange livery stripe on cream paper), rounded frames with a soft shadow, title bars, pill
// buttons, type sizes, and the short scale-and-fade "in" and "out" of every window.
// Window builders take their parts from here rather than styling each window anew.
#include <memory>
#include <string>

#include "content/Palette.h"
#include "engine/anim/AnimatorController.h"
#include "engine/core/Math.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiNode.h"

namespace WindowStyle {

// The windows draw in the shared palette.
namespace Palette = ::Palette;

// Type sizes in reference units (1080 x 1920).
inline constexpr int TITLE_SIZE = 54;
inline constexpr int BODY_SIZE = 42;
inline constexpr int BUTTON_SIZE = 46;
inline constexpr int SMALL_SIZE = 34;

// Metrics in reference units.
inline constexpr float FRAME_RADIUS = 36;
inline constexpr float FRAME_BORDER = 10;
inline constexpr float TITLE_HEIGHT = 132;
inline constexpr float BUTTON_WIDTH = 380;
inline constexpr float BUTTON_HEIGHT = 124;

enum class eButton { Confirm, Refuse, Plain };

// A rounded rectangle drawn at its on-screen size (so corners never stretch), with an optional
// border; topOnly rounds only the top corners (title bars). Cached by its parameters.
std::shared_ptr<engine::Sprite> RoundRect(int width, int height, int radius, engine::Color fill,
                                          int border = 0, engine::Color borderColor = Palette::White,
                                          bool topOnly = false);
// A soft dark blur of a rounded rectangle, for shadows.
std::shared_ptr<engine::Sprite> Shadow(int width, int height, int radius, int blur);
// A filled circle.
std::shared_ptr<engine::Sprite> Circle(int diameter, engine::Color fill, int border = 0,
                                       engine::Color borderColor = Palette::White);

// A five-pointed star icon; filled, or drawn as an outline.
std::shared_ptr<engine::Sprite> Star(int size, engine::Color fill, engine::Color outline);

// States "in" (scale 0.86 -> 1 and fade in), "wait" (rest) and "out" (the reverse), on real time.
std::shared_ptr<const engine::AnimatorController> WindowAnimator();
// The mascot's pop-up: "idle" (hidden), "in" on the trigger "in", then a gentle "loop". With
// shownAtOnce it starts in "loop", full size, for a screen too brief for the pop-up and
// with no window to trigger it.
std::shared_ptr<const engine::AnimatorController> MascotAnimator(bool shownAtOnce = false);

// A full-screen dim that also swallows taps meant for what lies behind a modal window.
engine::UiNode Dimmer(std::string name = "Dimmer");
// A centred window frame: shadow, cream paper with a navy border, a title bar of barColor with
// its orange stripe and a "Text_Title" label. Content goes in with Add.
engine::UiNode Frame(std::string name, float width, float height, engine::Color barColor);
// A body label on the paper.
engine::UiNode Body(std::string name, std::string text, int fontSize = BODY_SIZE,
                    engine::Text::Anchor alignment = engine::Text::Anchor::MiddleCenter);
// A pill button with a "Text" label and a darker lip beneath it.
engine::UiNode Button(std::string name, std::string label, eButton kind, float width = BUTTON_WIDTH,
                      float height = BUTTON_HEIGHT);
// The firm's mascot badge: a little train in a round badge, shown by the mascot animator.
engine::UiNode Mascot(std::string name, bool shownAtOnce = false);

}  // namespace WindowStyle
