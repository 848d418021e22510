#pragma once
// Looking up the parts of a built tree by path and wiring its buttons to a component's handler.
#include <string>

#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"

namespace LayoutRefs {

template <class T>
T* Find(engine::Object& root, const std::string& path) {
    engine::Object* o = root.Find(path);
    return o != nullptr ? o->GetComponent<T>() : nullptr;
}

template <class T>
engine::Ref<T> RefAt(engine::Object& root, const std::string& path) {
    return engine::Ref<T>(Find<T>(root, path));
}

// The button at path calls handler(target) while target lives.
template <class T, class F>
void Bind(engine::Object& root, const std::string& path, T& target, F handler) {
    auto* button = Find<engine::Button>(root, path);
    if (button == nullptr) return;
    const engine::Ref<T> ref(&target);
    button->OnClick().AddListener([ref, handler] {
        if (T* c = ref.Get()) handler(*c);
    });
}

}  // namespace LayoutRefs
