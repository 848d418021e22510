#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/core/Templates.h"

// A fixed set of template instances handed out and taken back by activation.
// An element is free exactly while its object is inactive; nothing is created
// or destroyed after construction.
template <class T>
class CComponentPool {
  public:
    // Instantiates num copies of the template, each deactivated under parent.
    CComponentPool(const std::string& templateName, const std::int32_t num, engine::Object* parent,
                   const bool worldPositionStays) {
        const std::int32_t count = num > 0 ? num : 0;
        m_ObjectPools.reserve(static_cast<std::size_t>(count));
        for (std::int32_t i = 0; i < count; ++i) {
            engine::Object* object = engine::Templates::Instantiate(
                templateName, engine::Vec3{0.0f, 0.0f, 0.0f}, engine::Quat::Identity());
            T* component = object != nullptr ? object->GetComponent<T>() : nullptr;
            if (object != nullptr) {
                object->SetActive(false);
                object->SetParent(parent, worldPositionStays);
            }
            m_ObjectPools.emplace_back(component);
        }
    }

    // The elements; a handle reads null once its object was destroyed with its scene.
    const std::vector<engine::Ref<T>>& ObjectPools() const { return m_ObjectPools; }

    // The first free element, activated; null when every element is in use.
    T* GetEmpty() {
        for (auto& ref : m_ObjectPools) {
            T* component = ref.Get();
            if (component != nullptr && !component->GetObject().ActiveSelf()) {
                component->GetObject().SetActive(true);
                return component;
            }
        }
        return nullptr;
    }

    // Takes an element back; null is ignored.
    void Back(T* component) {
        if (component != nullptr) {
            component->GetObject().SetActive(false);
        }
    }

    // Takes every element back.
    void Clear() {
        for (auto& ref : m_ObjectPools) {
            Back(ref.Get());
        }
    }

    // True when at least one element is free (GetEmpty would succeed).
    bool IsEmpty() const {
        for (const auto& ref : m_ObjectPools) {
            const T* component = ref.Get();
            if (component != nullptr && !component->GetObject().ActiveSelf()) {
                return true;
            }
        }
        return false;
    }

  private:
    std::vector<engine::Ref<T>> m_ObjectPools;
};
