#pragma once
// The root of the screen layer: the shared message dialog, the slide menu, the game-clear
// screens, the star icons and the canvas scalers whose reference resolution follows the view.
#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/render/Sprite.h"
#include "foundation/lib/Singleton.h"
#include "screens/dialogs/CGIndCommonDialog.h"

class CSlideMenu;
class CGIndResultDialog;

class CGIndManager : public lib::Singleton<CGIndManager> {
  public:
    enum class eRESOLUTIONMODE : std::int32_t {
        NORMAL = 0,  // 1080 x 1920, portrait
        VIEW = 1,    // 1920 x 1080, landscape
    };
    enum class eGAMECLEAR : std::int32_t {
        NORMAL = 0,
        ALLCLEAR = 1,
    };

    // Editor-set: the layout builder fills these.
    std::vector<std::shared_ptr<engine::Sprite>> m_IconStars;
    engine::Ref<CSlideMenu> m_SlideMenu;
    std::array<engine::Ref<CGIndResultDialog>, 2> m_GameClearDialogs{};
    engine::Ref<CGIndCommonDialog> m_CommonDialog;
    std::vector<engine::Ref<engine::CanvasScaler>> m_CanvasScalers;
    eRESOLUTIONMODE m_CurrentResolutionMode = eRESOLUTIONMODE::NORMAL;

    // The shared message dialog; null without a UI root.
    static CGIndCommonDialog* CommonDialog();
    // The shared dialog is up and waiting for its answer.
    static bool CommonDialogRunning();
    // The shared dialog's last answer was Yes.
    static bool CommonDialogYes();
    // The in-game slide menu; null without a UI root.
    static CSlideMenu* SlideMenu();

    const std::shared_ptr<engine::Sprite>& GetIconStar(int no) const;
    void OpenGameClear(eGAMECLEAR type);
    void ClearGameClear();
    bool IsGameClearRunning() const;
    // Portrait or landscape reference resolution for every scaler; nothing when already in mode.
    void SetReferenceResolution(eRESOLUTIONMODE mode);

  protected:
    void Awake() override;
};
