#pragma once
// Shared pieces of the service windows' layouts: the modal window shell, lookups of the widgets
// the game wires by name, and button bindings to a window's handlers.
#include <string>

#include "content/scenes/WindowStyle.h"
#include "engine/anim/Animator.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiNode.h"

namespace servicewindows {

using engine::Color;
using engine::Object;
using engine::UiNode;
namespace Palette = WindowStyle::Palette;
using WindowStyle::eButton;
using A = engine::Text::Anchor;

// The window's root (stretched, holds the component T) with the dim and a framed "Panel" that
// carries the animator and the touch gate. Content goes into the panel.
template <class T>
engine::UiNode Window(std::string name, engine::UiNode panel) {
    engine::UiNode root(std::move(name));
    root.Stretch().With<T>().Children(WindowStyle::Dimmer(), std::move(panel));
    return root;
}

inline engine::UiNode Panel(std::string name, const float width, const float height,
                            const engine::Color bar) {
    engine::UiNode n = WindowStyle::Frame(std::move(name), width, height, bar);
    n.Group().Animator(WindowStyle::WindowAnimator());
    return n;
}

template <class C>
engine::Ref<C> RefAt(const engine::Object& root, const std::string& path) {
    engine::Object* o = root.Find(path);
    return engine::Ref<C>(o != nullptr ? o->GetComponentInChildren<C>(true) : nullptr);
}

inline engine::Ref<engine::Object> ObjectAt(const engine::Object& root, const std::string& path) {
    return engine::Ref<engine::Object>(root.Find(path));
}

// Wires the panel's animator and touch gate into the window.
template <class T>
void WireShell(const engine::Object& root, T& window, const std::string& panel = "Panel") {
    window.m_Animator = RefAt<engine::Animator>(root, panel);
    window.m_CanvasGroup = RefAt<engine::CanvasGroup>(root, panel);
}

// A tap on the button at path calls handler on the window (while it lives).
template <class T, class F>
void Bind(const engine::Object& root, const std::string& path, T& window, F handler) {
    engine::Object* o = root.Find(path);
    auto* button = o != nullptr ? o->GetComponent<engine::Button>() : nullptr;
    if (button == nullptr) return;
    const engine::Ref<T> ref(&window);
    button->OnClick().AddListener([ref, handler] {
        if (T* w = ref.Get()) handler(*w);
    });
}

// A small caption on the paper.
inline engine::UiNode Caption(std::string name, std::string text, const int size = WindowStyle::SMALL_SIZE,
                              const engine::Color color = WindowStyle::Palette::Ink,
                              const engine::Text::Anchor anchor = engine::Text::Anchor::MiddleCenter) {
    return engine::Ui::Label(std::move(name), std::move(text), size, color, anchor);
}

// A 340 x 116 button on the panel's bottom edge, x from its centre: the windows' footers.
inline engine::UiNode FooterButton(std::string name, std::string label, const eButton kind, const float x,
                                   const float y = 48) {
    return WindowStyle::Button(std::move(name), std::move(label), kind, 340, 116)
        .Anchor(0.5f, 0)
        .Pivot(0.5f, 0)
        .Pos(x, y);
}

// The orange number disc at the left of a list row, its label named textName.
inline engine::UiNode NumberBadge(std::string textName, std::string text) {
    return engine::UiNode("No")
        .Anchors(0, 0.5f, 0, 0.5f)
        .Pivot(0, 0.5f)
        .Pos(20, 0)
        .Size(80, 80)
        .Image(WindowStyle::Circle(80, Palette::Orange))
        .NoRaycast()
        .Add(Caption(std::move(textName), std::move(text), WindowStyle::BODY_SIZE, Palette::White).Stretch());
}

// Builds every service window under the canvas (ServiceWindows.cpp, ServiceWindowsTrain.cpp).
void BuildStaitionBuildDialog(engine::Object& canvas);
void BuildLandmarkDialog(engine::Object& canvas);
void BuildTrainSwitchingVehicles(engine::Object& canvas);
void BuildTimetableDialogs(engine::Object& canvas);
void BuildSwitchDialog(engine::Object& canvas);

inline void BuildAll(engine::Object& canvas) {
    BuildStaitionBuildDialog(canvas);
    BuildLandmarkDialog(canvas);
    BuildTrainSwitchingVehicles(canvas);
    BuildTimetableDialogs(canvas);
    BuildSwitchDialog(canvas);
}

}  // namespace servicewindows
