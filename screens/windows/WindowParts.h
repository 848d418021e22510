#pragma once
// Small pieces every service window uses: optional widgets set only where the layout has them,
// and the shared open and close sequences.
#include <string>

#include "engine/anim/Animator.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "foundation/text/CStringParam.h"
#include "foundation/uikit/EngineUtil.h"
#include "foundation/uikit/GameLinks.h"

namespace windowparts {

inline std::string Label(const CStringParam::eSTRING id) {
    return uikit::GetString(static_cast<std::int32_t>(id));
}

inline void SetText(const engine::Ref<engine::Text>& text, std::string value) {
    if (engine::Text* t = text.Get()) t->SetText(std::move(value));
}

inline void SetActive(const engine::Ref<engine::Object>& object, const bool active) {
    if (engine::Object* o = object.Get()) o->SetActive(active);
}

// Activates the owner's object and lets the window take touches once its "in" has played.
inline void Open(engine::Component& owner, const engine::Ref<engine::Animator>& animator,
                 const engine::Ref<engine::CanvasGroup>& group) {
    owner.GetObject().SetActive(true);
    EngineUtil::animator::DialogOpenCoroutine(&owner, animator.Get(), group.Get());
}

// Touches off, "out", then hidden; the pause is lifted afterwards when bPauseOff.
inline void Close(engine::Component& owner, const engine::Ref<engine::Animator>& animator,
                  const engine::Ref<engine::CanvasGroup>& group, const bool bPauseOff) {
    EngineUtil::animator::DialogCloseCoroutine(&owner, animator.Get(), group.Get(), bPauseOff, nullptr);
}

}  // namespace windowparts
