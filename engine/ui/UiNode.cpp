/*
 * Records a UI tree as lists of deferred functions and turns it into live objects on Build.
 * Builder calls touch no object: they append to m_Steps, or to m_After for work that needs the
 * finished subtree, and return the node for chaining. Build creates the object, runs its steps in
 * call order, builds the children and then runs the after-steps. The Ui functions combine these
 * calls into widgets; the slider, toggle and scroll view add their control in Then, once the inner
 * parts they look up exist.
 */
#include "engine/ui/UiNode.h"

#include "engine/anim/Animator.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/TouchInputModule.h"

namespace engine {

namespace {
// Dereferences without a check: Build adds the RectTransform before it runs any step, so every
// step can count on it.
RectTransform& Rt(Object& o) {
    return *o.GetComponent<RectTransform>();
}
}  // namespace

UiNode::UiNode(std::string name) : m_Name(std::move(name)) {}

UiNode& UiNode::Anchors(float minX, float minY, float maxX, float maxY) {
    // Steps capture by value because they run in Build, when the arguments of this call are long
    // gone.
    m_Steps.push_back([=](Object& o) { Rt(o).SetAnchors({minX, minY}, {maxX, maxY}); });
    return *this;
}

// With both anchors at one point, Size gives the object's own size instead of a difference from
// the parent's.
UiNode& UiNode::Anchor(float x, float y) {
    return Anchors(x, y, x, y);
}

UiNode& UiNode::Pivot(float x, float y) {
    m_Steps.push_back([=](Object& o) { Rt(o).SetPivot({x, y}); });
    return *this;
}

UiNode& UiNode::Pos(float x, float y) {
    m_Steps.push_back([=](Object& o) { Rt(o).SetAnchoredPosition({x, y}); });
    return *this;
}

UiNode& UiNode::Size(float w, float h) {
    m_Steps.push_back([=](Object& o) { Rt(o).SetSizeDelta({w, h}); });
    return *this;
}

UiNode& UiNode::Stretch(float left, float bottom, float right, float top) {
    m_Steps.push_back([=](Object& o) {
        RectTransform& r = Rt(o);
        r.SetAnchors({0, 0}, {1, 1});
        r.SetPivot({0.5f, 0.5f});
        // The anchors span the parent, so the size delta is relative to the parent's size and the
        // margins enter it negated. The centred pivot then moves by half the difference of
        // opposite margins. Stretch(84, 0, 0, 0) gives a size delta of (-84, 0) and a position of
        // (42, 0): the left edge moves in by 84 and the right edge stays. This replaces any
        // anchors, pivot, size or position set earlier in the chain.
        r.SetSizeDelta({-(left + right), -(bottom + top)});
        r.SetAnchoredPosition({(left - right) * 0.5f, (bottom - top) * 0.5f});
    });
    return *this;
}

UiNode& UiNode::Rotation(float z) {
    m_Steps.push_back([=](Object& o) { Rt(o).SetZRotation(z); });
    return *this;
}

UiNode& UiNode::Scale(float s) {
    m_Steps.push_back([=](Object& o) { o.GetTransform().SetLocalScale({s, s, s}); });
    return *this;
}

UiNode& UiNode::Active(bool active) {
    // Applied after the subtree exists, so children are built under an inactive parent.
    m_After.push_back([=](Object& o) { o.SetActive(active); });
    return *this;
}

UiNode& UiNode::Canvas(std::string sortingLayer, int sortingOrder) {
    m_Steps.push_back([=](Object& o) {
        auto* c = o.AddComponent<engine::Canvas>();
        c->SetSortingLayerName(sortingLayer);
        c->SetSortingOrder(sortingOrder);
        // UiSystem draws a nested canvas within its parent's batch unless it overrides sorting, so
        // the layer and order above need the override. The search starts at the parent so that the
        // canvas just added is not taken for an outer one.
        if (o.Parent() && o.Parent()->GetComponentInParent<engine::Canvas>()) c->SetOverrideSorting(true);
    });
    return *this;
}

UiNode& UiNode::Scaler(float refWidth, float refHeight, float match) {
    m_Steps.push_back([=](Object& o) {
        auto* s = o.AddComponent<CanvasScaler>();
        s->SetReferenceResolution({refWidth, refHeight});
        s->SetMatchWidthOrHeight(match);
    });
    return *this;
}

UiNode& UiNode::Group(float alpha, bool blocksRaycasts, bool interactable) {
    m_Steps.push_back([=](Object& o) {
        auto* g = o.AddComponent<CanvasGroup>();
        g->SetAlpha(alpha);
        g->SetBlocksRaycasts(blocksRaycasts);
        g->SetInteractable(interactable);
    });
    return *this;
}

UiNode& UiNode::Image(Color color) {
    m_Steps.push_back([=](Object& o) { o.AddComponent<engine::Image>()->SetColor(color); });
    return *this;
}

UiNode& UiNode::Image(std::shared_ptr<Sprite> sprite, Color color) {
    m_Steps.push_back([=](Object& o) {
        auto* img = o.AddComponent<engine::Image>();
        img->SetSprite(sprite);
        img->SetColor(color);
    });
    return *this;
}

UiNode& UiNode::Label(std::string text, int fontSize, Color color, Text::Anchor alignment) {
    m_Steps.push_back([=](Object& o) {
        auto* t = o.AddComponent<Text>();
        t->SetText(text);
        t->SetFontSize(fontSize);
        t->SetColor(color);
        t->SetAlignment(alignment);
    });
    return *this;
}

UiNode& UiNode::ButtonControl(std::function<void()> onClick) {
    m_Steps.push_back([=](Object& o) {
        auto* b = o.AddComponent<engine::Button>();
        // Takes the graphic that earlier steps added, so Image must come before ButtonControl in
        // the chain.
        b->SetTargetGraphic(o.GetComponent<Graphic>());
        if (onClick) b->OnClick().AddListener(onClick);
    });
    return *this;
}

UiNode& UiNode::Mask() {
    m_Steps.push_back([](Object& o) { o.AddComponent<RectMask>(); });
    return *this;
}

UiNode& UiNode::Animator(std::shared_ptr<const AnimatorController> controller, bool unscaledTime) {
    m_Steps.push_back([=](Object& o) {
        auto* a = o.AddComponent<engine::Animator>();
        a->SetUpdateMode(unscaledTime ? engine::Animator::UpdateMode::UnscaledTime
                                      : engine::Animator::UpdateMode::Normal);
        a->SetController(controller);
    });
    return *this;
}

UiNode& UiNode::Events() {
    m_Steps.push_back([](Object& o) {
        o.AddComponent<EventSystem>();
        o.AddComponent<TouchInputModule>();
    });
    return *this;
}

UiNode& UiNode::NoRaycast() {
    m_Steps.push_back([](Object& o) {
        // Reaches only graphics that already exist on this object, so call it after Image or
        // Label. Children are not affected.
        for (Graphic* g : o.GetComponents<Graphic>())
            g->SetRaycastTarget(false);
    });
    return *this;
}

UiNode& UiNode::Then(std::function<void(Object&)> f) {
    // Shares one list with Active, Get and GetObject, run in call order: after Active(false), f
    // sees an inactive object. f must not be empty, since Build calls it unchecked.
    m_After.push_back(std::move(f));
    return *this;
}

UiNode& UiNode::Add(UiNode child) {
    m_Children.push_back(std::move(child));
    return *this;
}

// The description is not used up, so each call makes a new tree, and Get or GetObject variables
// end up pointing into the latest one. Those variables must still be alive here, because they are
// written through stored pointers.
Object* UiNode::Build(Object* parent) const {
    Object* o = Object::Create(m_Name, parent);
    o->AddComponent<RectTransform>();
    for (const auto& step : m_Steps)
        step(*o);
    for (const UiNode& child : m_Children)
        child.Build(o);
    for (const auto& after : m_After)
        after(*o);
    return o;
}

namespace Ui {

UiNode Panel(std::string name, Color color) {
    UiNode n(std::move(name));
    n.Image(color);
    return n;
}

UiNode Label(std::string name, std::string text, int fontSize, Color color, Text::Anchor alignment) {
    UiNode n(std::move(name));
    // Without NoRaycast a label lying over a button would take the taps meant for it.
    n.Label(std::move(text), fontSize, color, alignment).NoRaycast();
    return n;
}

UiNode Button(std::string name, std::string label, Color color, Color textColor, int fontSize) {
    UiNode n(std::move(name));
    // The image comes first so that ButtonControl finds it as the target graphic. No click handler
    // is set here; callers add theirs to the built button.
    n.Size(320, 110).Image(color).ButtonControl();
    n.Add(Ui::Label("Text", std::move(label), fontSize, textColor).Stretch());
    return n;
}

UiNode Slider(std::string name, float min, float max, float value, bool wholeNumbers) {
    UiNode n(std::move(name));
    // At the default height of 60, margins of 20 above and below leave a bar 20 high. The slide
    // area's side margins of 30 are half the handle's width of 60, which leaves room for a handle
    // centred on either end.
    n.Size(600, 60)
        .Children(UiNode("Background").Stretch(0, 20, 0, 20).Image(Color{0.8f, 0.8f, 0.8f, 1}),
                  UiNode("Fill Area")
                      .Stretch(10, 20, 40, 20)
                      .Add(UiNode("Fill").Anchors(0, 0, 0, 1).Size(20, 0).Image(Color{0.3f, 0.7f, 0.4f, 1})),
                  UiNode("Handle Slide Area")
                      .Stretch(30, 0, 30, 0)
                      .Add(UiNode("Handle").Anchors(0, 0, 0, 1).Size(60, 0).Image(Color{1, 1, 1, 1})))
        .Then([=](Object& o) {
            auto* s = o.AddComponent<engine::Slider>();
            // These paths must match the node names above, as the results are used without a null
            // check.
            s->SetFillRect(o.Find("Fill Area/Fill")->GetComponent<RectTransform>());
            s->SetHandleRect(o.Find("Handle Slide Area/Handle")->GetComponent<RectTransform>());
            s->SetTargetGraphic(o.Find("Handle Slide Area/Handle")->GetComponent<Graphic>());
            // Whole-number mode and range come before the value, so the starting value is set
            // under its final limits.
            s->SetWholeNumbers(wholeNumbers);
            s->SetRange(min, max);
            s->SetValueWithoutNotify(value);
        });
    return n;
}

UiNode Toggle(std::string name, std::string label, bool on, int fontSize) {
    UiNode n(std::move(name));
    // The box is 64 wide and pinned to the left edge at mid height, and the label starts at 84,
    // leaving a gap of 20. The checkmark's margins of 10 make it 44 by 44.
    n.Size(400, 80)
        .Children(UiNode("Background")
                      .Anchors(0, 0.5f, 0, 0.5f)
                      .Pivot(0, 0.5f)
                      .Size(64, 64)
                      .Image(Color{0.85f, 0.85f, 0.85f, 1})
                      .Add(UiNode("Checkmark").Stretch(10, 10, 10, 10).Image(Color{0.2f, 0.6f, 0.3f, 1})),
                  // The label takes taps too, so the whole row flips the toggle.
                  UiNode("Label")
                      .Label(std::move(label), fontSize, Color::Black(), Text::Anchor::MiddleLeft)
                      .Stretch(84, 0, 0, 0))
        .Then([=](Object& o) {
            auto* t = o.AddComponent<engine::Toggle>();
            t->SetTargetGraphic(o.Find("Background")->GetComponent<Graphic>());
            t->SetGraphic(o.Find("Background/Checkmark")->GetComponent<Graphic>());
            // A new toggle is off and SetGraphic has already hidden the checkmark to match, so
            // this changes something only when on is true.
            t->SetIsOnWithoutNotify(on);
            t->SetGraphic(t->GetGraphic());
        });
    return n;
}

UiNode ScrollView(std::string name, UiNode content) {
    UiNode n(std::move(name));
    // No size is set here, so the caller lays out the returned node. The viewport's mask narrows
    // the clip for everything below it, which limits both drawing and taps to the visible part.
    n.Image(Color{1, 1, 1, 0.4f})
        .Add(UiNode("Viewport").Stretch().Mask().Image(Color{1, 1, 1, 0.01f}).Add(std::move(content)))
        .Then([](Object& o) {
            auto* s = o.AddComponent<ScrollRect>();
            Object* viewport = o.Find("Viewport");
            s->SetViewport(viewport->GetComponent<RectTransform>());
            // The content is found as the viewport's first child and not by path, because its name
            // is the caller's choice.
            if (!viewport->Children().empty())
                s->SetContent(viewport->Children().front()->GetComponent<RectTransform>());
            s->SetHorizontal(false);
        });
    return n;
}

}  // namespace Ui

}  // namespace engine
