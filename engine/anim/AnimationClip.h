#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/AnimationCurve.h"

namespace engine {

class Object;

// Keyframed curves bound to properties of objects below a root, found by relative path ("" is the
// root itself). Positions of UI elements are their anchored positions; alpha is a canvas group's when
// the object has one, else its graphic's colour alpha.
class AnimationClip {
  public:
    enum class Property : std::int32_t {
        PositionX,
        PositionY,
        PositionZ,
        ScaleX,
        ScaleY,
        ScaleZ,
        RotationX,
        RotationY,
        RotationZ,
        Alpha,
        ColorR,
        ColorG,
        ColorB,
        ColorA,
        Active,  // shown while the value is above 0.5
    };
    using Setter = std::function<void(Object&, float)>;

    struct Binding {
        std::string path;
        Property property = Property::PositionX;
        Setter custom;  // used instead of property when set
        AnimationCurve curve;
    };

    explicit AnimationClip(std::string name, bool loop = false);

    AnimationClip& Add(std::string path, Property property, AnimationCurve curve);
    // A binding to anything else (a material colour, a light), through a setter.
    AnimationClip& AddCustom(std::string path, Setter setter, AnimationCurve curve);
    // The length; by default the time of the last key of any curve.
    AnimationClip& SetLength(float seconds);

    const std::string& Name() const { return m_Name; }
    float Length() const;
    bool Loop() const { return m_Loop; }
    const std::vector<Binding>& Bindings() const { return m_Bindings; }

    // Applies every curve at time (seconds) to the objects below root; missing paths are skipped.
    void Sample(Object& root, float time) const;

    static void Apply(Object& target, Property property, float value);

  private:
    std::string m_Name;
    bool m_Loop;
    float m_Length = -1;
    std::vector<Binding> m_Bindings;
};

}  // namespace engine
