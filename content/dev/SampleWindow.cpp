// "ui_sample": a sample window of the UI toolkit (title, Japanese text over several lines, three
// buttons, a slider in whole steps and a toggle). Used to check text, layout and taps by eye and by
// the test driver.
#include <memory>
#include <string>

#include "content/SceneRegistration.h"
#include "engine/anim/AnimationClip.h"
#include "engine/anim/AnimatorController.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UiNode.h"

namespace {

using engine::Color;
using engine::UiNode;
namespace Ui = engine::Ui;

// The window's "in" and "out": a quick fade and grow, then a resting "wait" state.
std::shared_ptr<engine::AnimatorController> WindowAnimator() {
    using P = engine::AnimationClip::Property;
    // Lasts a quarter of a second: alpha rises evenly from 0 to 1 while both scales ease from 0.85
    // to full size. ScaleX and ScaleY share one curve, or the window would look squashed on its
    // way in.
    auto in = std::make_shared<engine::AnimationClip>("in");
    in->Add("", P::Alpha, engine::AnimationCurve::Linear(0, 0, 0.25f, 1))
        .Add("", P::ScaleX, engine::AnimationCurve::EaseInOut(0, 0.85f, 0.25f, 1))
        .Add("", P::ScaleY, engine::AnimationCurve::EaseInOut(0, 0.85f, 0.25f, 1));
    // The reverse, in 0.2 seconds. It begins at alpha 1 and scale 1, where "in" ends, so a resting
    // window starts to close from the look it already has.
    auto out = std::make_shared<engine::AnimationClip>("out");
    out->Add("", P::Alpha, engine::AnimationCurve::Linear(0, 1, 0.2f, 0))
        .Add("", P::ScaleX, engine::AnimationCurve::EaseInOut(0, 1, 0.2f, 0.85f))
        .Add("", P::ScaleY, engine::AnimationCurve::EaseInOut(0, 1, 0.2f, 0.85f));
    auto c = std::make_shared<engine::AnimatorController>();
    c->AddState("in", in).AddState("wait", nullptr, 1.0f, 1).AddState("out", out);
    // The step from "in" to "wait" names no trigger, unlike the two into "out". Those two start
    // from both "wait" and "in", so the window can be closed while it is still opening.
    c->AddExit("in", "wait").AddTransition("wait", "out", "out").AddTransition("in", "out", "out");
    // Open to every state, so a window on its way out can be brought back.
    c->AddAnyTransition("in", "in");
    return c;
}

// One prefix for all controls, so their lines can be picked out of the log.
void LogTap(const std::string& what) {
    engine::Log::Info("ui_sample: " + what);
}

void Build(engine::Scene&) {
    const Color ink{0.12f, 0.12f, 0.16f, 1};
    // The Get calls in the tree below fill these. They are used without a null check after Build,
    // so a control that loses its Get call there must lose its listener too.
    engine::Slider* slider = nullptr;
    engine::Toggle* toggle = nullptr;
    engine::Button* yes = nullptr;
    engine::Button* no = nullptr;
    engine::Button* help = nullptr;

    UiNode("EventSystem").Events().Build();
    // Sizes are in units of the 1080 x 1920 reference: the 900 x 1300 dialog leaves 90 free at
    // each side and 310 above and below. The header takes the top 160 of the dialog, and the text
    // starts at 200, so 40 stay clear between them.
    UiNode("SampleCanvas")
        .Canvas("UI", 0)
        .Scaler(1080, 1920, 0.5f)
        .Children(
            Ui::Panel("Backdrop", Color{0.55f, 0.75f, 0.9f, 1}).Stretch(),
            UiNode("Dialog")
                .Anchor(0.5f, 0.5f)
                .Size(900, 1300)
                .Image(Color{0.98f, 0.97f, 0.93f, 1})
                .Group()
                .Animator(WindowAnimator())
                .Children(
                    UiNode("Header")
                        .Anchors(0, 1, 1, 1)
                        .Pivot(0.5f, 1)
                        .Size(0, 160)
                        .Image(Color{0.2f, 0.45f, 0.7f, 1})
                        .Add(Ui::Label("Text_Title", "サンプルウィンドウ", 64, Color::White()).Stretch()),
                    Ui::Label("Text_Info",
                              "ケルブリン鉄道へようこそ。\n線路を引いて駅を結び、\n町を大きく育てましょう。\n"
                              "列車の衝突には気をつけて！",
                              46, ink, engine::Text::Anchor::UpperLeft)
                        .Anchors(0, 1, 1, 1)
                        .Pivot(0.5f, 1)
                        .Pos(0, -200)
                        .Size(-100, 330),
                    Ui::Label("Text_Volume", "音量", 44, ink, engine::Text::Anchor::MiddleLeft)
                        .Anchor(0.5f, 0.5f)
                        .Pos(-280, 60)
                        .Size(200, 80),
                    Ui::Slider("Slider_Volume", 0, 4, 2, true).Anchor(0.5f, 0.5f).Pos(80, 60).Get(slider),
                    Ui::Toggle("Toggle_Sound", "効果音を鳴らす", true)
                        .Anchor(0.5f, 0.5f)
                        .Pos(-50, -70)
                        .Size(500, 80)
                        .Get(toggle),
                    Ui::Button("Button_Yes", "はい").Anchor(0.5f, 0).Pos(-200, 330).Get(yes),
                    Ui::Button("Button_No", "いいえ", Color{0.75f, 0.3f, 0.3f, 1})
                        .Anchor(0.5f, 0)
                        .Pos(200, 330)
                        .Get(no),
                    Ui::Button("Button_Help", "ヘルプ", Color{0.4f, 0.6f, 0.35f, 1})
                        .Anchor(0.5f, 0)
                        .Pos(0, 160)
                        .Size(720, 110)
                        .Get(help)))
        .Build();

    // The listeners capture nothing, so they can outlive this function's local pointers.
    yes->OnClick().AddListener([] { LogTap("Button_Yes"); });
    no->OnClick().AddListener([] { LogTap("Button_No"); });
    help->OnClick().AddListener([] { LogTap("Button_Help"); });
    // The cast would cut a fraction off, but the slider moves in whole steps from 0 to 4, so 3.0
    // is logged as "Slider_Volume 3".
    slider->OnValueChanged().AddListener(
        [](float v) { LogTap("Slider_Volume " + std::to_string(static_cast<int>(v))); });
    toggle->OnValueChanged().AddListener(
        [](bool on) { LogTap(on ? "Toggle_Sound on" : "Toggle_Sound off"); });
}

const content::SceneRegistration g_Sample("ui_sample", Build);

}  // namespace
