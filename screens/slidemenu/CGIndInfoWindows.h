#pragma once
// The small information windows: the how-to-play guide, the credits and licences, and the
// top page's clear-bonus and link windows. Each is open exactly while its object is active.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/core/Component.h"
#include "engine/render/Sprite.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "foundation/lib/Singleton.h"

// Paged how-to-play guide: a picture, a title and a text per page.
class CGIndPlayGuide : public lib::Singleton<CGIndPlayGuide> {
  public:
    static constexpr std::int32_t PAGE_MAX = 19;

    // Set by the layout builder.
    engine::Ref<engine::Text> m_TitleText;
    engine::Ref<engine::Text> m_PageText;
    engine::Ref<engine::Text> m_GuideTitleText;
    engine::Ref<engine::Text> m_GuideText;
    engine::Ref<engine::Image> m_Image;
    engine::Ref<engine::Animator> m_Animator;
    engine::Ref<engine::CanvasGroup> m_CanvasGroup;
    std::vector<std::shared_ptr<engine::Sprite>> m_GuideImageArray;

    std::int32_t m_PageNo = 0;

    // Opens on the first page.
    void Open();
    void UpdatePage();
    // no is -1 or +1; the pages wrap round.
    void OnClick_PageButton(int no);
    void OnClick_ReturnButton();

  protected:
    void Awake() override { SetupSingleton(); }
    void Start() override;
};

// The credit and licence texts, each in its own scroll view.
class CGIndCreditDialog : public lib::Singleton<CGIndCreditDialog> {
  public:
    enum class eMODE : std::int32_t { CREDIT = 0, LICENSE = 1 };

    // Set by the layout builder.
    engine::Ref<engine::Animator> m_Animator;
    engine::Ref<engine::CanvasGroup> m_CanvasGroup;
    engine::Ref<engine::Text> m_TitleText;
    engine::Ref<engine::ScrollRect> m_LicensScrollRect;
    engine::Ref<engine::ScrollRect> m_CrditScrollRect;

    void Open(eMODE mode);
    void OnClick_Return();

  protected:
    void Awake() override { SetupSingleton(); }
    void Start() override;
};

// The top page's clear-bonus window: the wallpaper offered to players who cleared the game.
class CGIndClearBonus : public engine::Component {
  public:
    engine::Ref<engine::Animator> m_Animator;
    engine::Ref<engine::CanvasGroup> m_CanvasGroup;

    void Open();
    bool IsRunning() const;
    void OnClick_Return();
    void OnClick_Bonus();

  protected:
    void Start() override;
};

// The top page's link window: the mascot, the firm, this edition and the firm's apps.
class CGIndLinkDialog : public engine::Component {
  public:
    engine::Ref<engine::Animator> m_Animator;
    engine::Ref<engine::CanvasGroup> m_CanvasGroup;

    void Open();
    bool IsRunning() const;
    void OnClick_Return();
    void OnClick_PomuriButton();
    void OnClick_KelbrinButton();
    void OnClick_SiteButton();
    void OnClick_KelbrinStoreButton();
    void OnClick_VStoreButton();

  protected:
    void Start() override;
};
