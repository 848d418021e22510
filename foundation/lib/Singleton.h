#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Log.h"
#include "engine/core/Ref.h"
#include "engine/core/Scene.h"
#include "foundation/lib/TypeName.h"

namespace lib {

// Scene singleton base of the managers: a manager binds itself with
// SetupSingleton when created and is reached through Instance. The binding is a
// weak handle, so it reads null once the manager's object is destroyed and a
// manager of a reloaded scene binds again.
template <class T>
class Singleton : public engine::Component {
  public:
    // The bound instance; null when none is bound or it was destroyed.
    static T* Instance() { return ms_Instance.Get(); }
    static T* GetInstance() { return ms_Instance.Get(); }

    // Binds the first active T in the loaded scenes unless one is bound already;
    // logs an error line when the scenes hold none.
    static void SetupSingleton() {
        if (ms_Instance.Get() != nullptr) {
            return;
        }
        ms_Instance = engine::Ref<T>(engine::Scenes::FindObjectOfType<T>());
        if (ms_Instance.Get() == nullptr) {
            engine::Log::Error(ReadableTypeName<T>() + "はシーンに含まれて居ません");
        }
    }

  protected:
    // For managers that must be found again after their scene is unloaded.
    static void ClearSingleton() { ms_Instance.Reset(); }

    static inline engine::Ref<T> ms_Instance{nullptr};
};

}  // namespace lib
