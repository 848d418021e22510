#pragma once

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/ui/Text.h"

namespace engine {

class AnimatorController;
struct Sprite;

// A fluent description of a UI tree that content builders write as the tree reads. Each node names
// its object once; Get() hands a built component back to the caller, so the names the game looks up
// are written in one place only.
//
//   Object* root = UiNode("Dialog").Anchors(0.1f, 0.3f, 0.9f, 0.7f).Image(Color{0, 0, 0, 0.8f})
//       .Children(Ui::Label("Text_Title", "タイトル", 56),
//                 Ui::Button("Button_Yes", "はい").Pos(-150, -200).Get(yesButton))
//       .Build(canvas);
class UiNode {
  public:
    explicit UiNode(std::string name);

    // Layout (canvas units, y up; see RectTransform).
    UiNode& Anchors(float minX, float minY, float maxX, float maxY);
    UiNode& Anchor(float x, float y);  // both anchors at one point of the parent
    UiNode& Pivot(float x, float y);
    UiNode& Pos(float x, float y);
    UiNode& Size(float w, float h);
    // Fills the parent, inset by the given margins.
    UiNode& Stretch(float left = 0, float bottom = 0, float right = 0, float top = 0);
    UiNode& Rotation(float zDegrees);
    UiNode& Scale(float s);
    UiNode& Active(bool active);

    // Components.
    UiNode& Canvas(std::string sortingLayer = "UI", int sortingOrder = 0);
    UiNode& Scaler(float refWidth = 1080, float refHeight = 1920, float matchWidthOrHeight = 0.5f);
    UiNode& Group(float alpha = 1, bool blocksRaycasts = true, bool interactable = true);
    UiNode& Image(Color color);
    UiNode& Image(std::shared_ptr<Sprite> sprite, Color color = Color::White());
    UiNode& Label(std::string text, int fontSize = 40, Color color = Color::Black(),
                  Text::Anchor alignment = Text::Anchor::MiddleCenter);
    UiNode& ButtonControl(std::function<void()> onClick = {});
    UiNode& Mask();
    UiNode& Animator(std::shared_ptr<const AnimatorController> controller, bool unscaledTime = true);
    // An event system with the standard touch module.
    UiNode& Events();
    UiNode& NoRaycast();  // the graphic takes no taps

    // Adds a component of any type and lets init set it up.
    template <class T, class F>
    UiNode& With(F init) {
        m_Steps.push_back([init](Object& o) mutable { init(*o.AddComponent<T>()); });
        return *this;
    }
    template <class T>
    UiNode& With() {
        m_Steps.push_back([](Object& o) { o.AddComponent<T>(); });
        return *this;
    }
    // After the subtree is built, out points at the object's component T (null if it has none).
    template <class T>
    UiNode& Get(T*& out) {
        T** slot = &out;
        m_After.push_back([slot](Object& o) { *slot = o.GetComponent<T>(); });
        return *this;
    }
    UiNode& GetObject(Object*& out) {
        Object** slot = &out;
        m_After.push_back([slot](Object& o) { *slot = &o; });
        return *this;
    }
    // Runs f on the object once its subtree is built (for wiring children to a control).
    UiNode& Then(std::function<void(Object&)> f);

    UiNode& Add(UiNode child);
    template <class... Nodes>
    UiNode& Children(Nodes&&... nodes) {
        (Add(std::forward<Nodes>(nodes)), ...);
        return *this;
    }

    // Creates the objects under parent (the active scene's root when null); returns the node's object.
    Object* Build(Object* parent = nullptr) const;

  private:
    std::string m_Name;
    std::vector<std::function<void(Object&)>> m_Steps;
    std::vector<std::function<void(Object&)>> m_After;
    std::vector<UiNode> m_Children;
};

// Ready-made widgets built from nodes; their inner parts have fixed names ("Text", "Fill", "Handle").
namespace Ui {

UiNode Panel(std::string name, Color color = Color{1, 1, 1, 1});
UiNode Label(std::string name, std::string text, int fontSize = 40, Color color = Color::Black(),
             Text::Anchor alignment = Text::Anchor::MiddleCenter);
// A button with a child "Text" label.
UiNode Button(std::string name, std::string label, Color color = Color{0.25f, 0.55f, 0.85f, 1},
              Color textColor = Color::White(), int fontSize = 40);
// A horizontal slider: "Background", "Fill Area/Fill", "Handle Slide Area/Handle".
UiNode Slider(std::string name, float min, float max, float value, bool wholeNumbers);
// A toggle: "Background/Checkmark" and a "Label".
UiNode Toggle(std::string name, std::string label, bool on, int fontSize = 40);
// A vertical scroll view: "Viewport/Content"; content's children go into the content.
UiNode ScrollView(std::string name, UiNode content);

}  // namespace Ui

}  // namespace engine
