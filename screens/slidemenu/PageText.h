#pragma once
// The few writes that every slide-menu page and window makes to its optional parts.
#include <cstdint>
#include <string>

#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/ui/Text.h"
#include "foundation/text/CStringParam.h"
#include "foundation/uikit/GameLinks.h"

namespace slidemenu {

inline void SetText(const engine::Ref<engine::Text>& text, const std::string& s) {
    if (engine::Text* t = text.Get()) t->SetText(s);
}

// A text of the string table, on a label that may be absent.
inline void SetString(const engine::Ref<engine::Text>& text, const CStringParam::eSTRING id) {
    SetText(text, uikit::GetString(static_cast<std::int32_t>(id)));
}

inline void Show(const engine::Ref<engine::Object>& o, const bool on) {
    if (engine::Object* obj = o.Get()) obj->SetActive(on);
}

}  // namespace slidemenu
