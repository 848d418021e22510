#pragma once
// One panel of the shared message dialog. Every widget is optional: a panel has only the ones its
// layout needs, and the dialog skips the rest.
#include <cstdint>
#include <string>

#include "engine/anim/Animator.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"

class CGIndCommonDialogBase : public engine::Component {
  public:
    // Editor-set: the layout builder fills these.
    engine::Ref<engine::Text> m_Title;
    engine::Ref<engine::Text> m_Text;
    engine::Ref<engine::Text> m_Num;
    engine::Ref<engine::Button> m_YesButton;
    engine::Ref<engine::Button> m_NoButton;
    engine::Ref<engine::Button> m_OkButton;
    engine::Ref<engine::Object> m_SaveLoadHeader;
    engine::Ref<engine::Animator> m_Animator;
    engine::Ref<engine::CanvasGroup> m_CanvasGroup;
    engine::Ref<engine::Animator> m_KelbrinAnimator;
    // The panel's own title, shown when its opener gives none: a string-table id, or, where the
    // table has no fitting text (0), a title written with the layout.
    std::int32_t m_DefaultTitleId = 0;
    std::string m_DefaultTitle;

    engine::Text* Title() const { return m_Title.Get(); }
    engine::Text* Text() const { return m_Text.Get(); }
    engine::Text* Num() const { return m_Num.Get(); }
    engine::Button* YesButton() const { return m_YesButton.Get(); }
    engine::Button* NoButton() const { return m_NoButton.Get(); }
    engine::Button* OkButton() const { return m_OkButton.Get(); }
    engine::Object* SaveLoadHeader() const { return m_SaveLoadHeader.Get(); }
    engine::Animator* Animator() const { return m_Animator.Get(); }
    engine::CanvasGroup* CanvasGroup() const { return m_CanvasGroup.Get(); }
    engine::Animator* KelbrinAnimator() const { return m_KelbrinAnimator.Get(); }
    std::string DefaultTitle() const;
};
