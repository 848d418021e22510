/*
 * Drives object properties from curves. Add and AddCustom collect bindings and return the clip so
 * calls can be chained; Sample then looks up each binding's target below the root, evaluates its
 * curve and passes the value to the custom setter or to Apply. Bindings run in the order they were
 * added, so of two that write the same property the later one wins.
 */
#include "engine/anim/AnimationClip.h"

#include <algorithm>

#include "engine/core/Object.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

namespace engine {

AnimationClip::AnimationClip(std::string name, bool loop) : m_Name(std::move(name)), m_Loop(loop) {}

AnimationClip& AnimationClip::Add(std::string path, Property property, AnimationCurve curve) {
    m_Bindings.push_back({std::move(path), property, nullptr, std::move(curve)});
    return *this;
}

AnimationClip& AnimationClip::AddCustom(std::string path, Setter setter, AnimationCurve curve) {
    // The property is only a filler, since Sample ignores it when a setter is present. An empty
    // setter would make this an ordinary PositionX binding.
    m_Bindings.push_back({std::move(path), Property::PositionX, std::move(setter), std::move(curve)});
    return *this;
}

AnimationClip& AnimationClip::SetLength(float seconds) {
    m_Length = seconds;
    return *this;
}

float AnimationClip::Length() const {
    // Negative means no length was set; an explicit 0 counts as set. With no bindings either, the
    // result is 0.
    if (m_Length >= 0) return m_Length;
    float len = 0;
    for (const Binding& b : m_Bindings)
        len = std::max(len, b.curve.Duration());
    return len;
}

void AnimationClip::Sample(Object& root, float time) const {
    for (const Binding& b : m_Bindings) {
        Object* target = b.path.empty() ? &root : root.Find(b.path);
        if (!target) continue;
        const float v = b.curve.Evaluate(time);
        if (b.custom) {
            b.custom(*target, v);
        } else {
            Apply(*target, b.property, v);
        }
    }
}

void AnimationClip::Apply(Object& o, Property p, float v) {
    Transform& t = o.GetTransform();
    switch (p) {
        case Property::PositionX:
        case Property::PositionY:
        case Property::PositionZ: {
            RectTransform* rt = o.GetComponent<RectTransform>();
            // Anchored positions have only x and y, so z goes through the transform even for UI
            // elements. One axis is replaced and the others are written back as read.
            if (rt && p != Property::PositionZ) {
                Vec2 a = rt->AnchoredPosition();
                (p == Property::PositionX ? a.x : a.y) = v;
                rt->SetAnchoredPosition(a);
            } else {
                Vec3 pos = t.LocalPosition();
                (p == Property::PositionX ? pos.x : p == Property::PositionY ? pos.y : pos.z) = v;
                t.SetLocalPosition(pos);
            }
            break;
        }
        case Property::ScaleX:
        case Property::ScaleY:
        case Property::ScaleZ: {
            Vec3 s = t.LocalScale();
            (p == Property::ScaleX ? s.x : p == Property::ScaleY ? s.y : s.z) = v;
            t.SetLocalScale(s);
            break;
        }
        case Property::RotationX:
        case Property::RotationY:
        case Property::RotationZ: {
            Vec3 e = t.LocalEulerAngles();
            (p == Property::RotationX ? e.x : p == Property::RotationY ? e.y : e.z) = v;
            t.SetLocalEulerAngles(e);
            break;
        }
        case Property::Alpha:
            // A group takes precedence, and the graphic's own alpha is then left alone. ColorA
            // below writes to the graphic even when there is a group.
            if (CanvasGroup* g = o.GetComponent<CanvasGroup>()) {
                g->SetAlpha(v);
            } else if (Graphic* gr = o.GetComponent<Graphic>()) {
                gr->SetAlpha(v);
            }
            break;
        case Property::ColorR:
        case Property::ColorG:
        case Property::ColorB:
        case Property::ColorA:
            if (Graphic* gr = o.GetComponent<Graphic>()) {
                Color c = gr->GetColor();
                (p == Property::ColorR   ? c.r
                 : p == Property::ColorG ? c.g
                 : p == Property::ColorB ? c.b
                                         : c.a) = v;
                gr->SetColor(c);
            }
            break;
        case Property::Active:
            // Calls SetActive only when the state changes, not on every sample. Exactly 0.5 counts
            // as hidden.
            if (o.ActiveSelf() != (v > 0.5f)) o.SetActive(v > 0.5f);
            break;
    }
}

}  // namespace engine
