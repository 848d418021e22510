/*
 * Gives other code one access point to the screen layer through the singleton instance. The static
 * getters go through Instance and return null or false when there is no manager, so callers can
 * ask without checking for a UI root first.
 */
#include "screens/dialogs/CGIndManager.h"

#include "screens/results/CGIndResultDialog.h"

void CGIndManager::Awake() {
    SetupSingleton();
    // Only records the mode and leaves the scalers alone, so the layout is expected to start them
    // at 1080 x 1920.
    m_CurrentResolutionMode = eRESOLUTIONMODE::NORMAL;
}

CGIndCommonDialog* CGIndManager::CommonDialog() {
    CGIndManager* self = Instance();
    return self != nullptr ? self->m_CommonDialog.Get() : nullptr;
}

bool CGIndManager::CommonDialogRunning() {
    const CGIndCommonDialog* dialog = CommonDialog();
    return dialog != nullptr && dialog->IsRuning();
}

bool CGIndManager::CommonDialogYes() {
    // The answer outlives the window, so it belongs to the current question only once
    // CommonDialogRunning has turned false.
    const CGIndCommonDialog* dialog = CommonDialog();
    return dialog != nullptr && dialog->GetResult() == CGIndCommonDialog::eRESULT::YES;
}

CSlideMenu* CGIndManager::SlideMenu() {
    CGIndManager* self = Instance();
    return self != nullptr ? self->m_SlideMenu.Get() : nullptr;
}

const std::shared_ptr<engine::Sprite>& CGIndManager::GetIconStar(const int no) const {
    // The function returns a reference, so an index out of range needs an empty pointer that
    // outlives the call.
    static const std::shared_ptr<engine::Sprite> none;
    if (no < 0 || no >= static_cast<int>(m_IconStars.size())) return none;
    return m_IconStars[static_cast<std::size_t>(no)];
}

void CGIndManager::OpenGameClear(const eGAMECLEAR type) {
    // The unsigned cast turns a negative value into a huge one, so the single upper check covers
    // both ends.
    const auto i = static_cast<std::size_t>(type);
    if (i >= m_GameClearDialogs.size()) return;
    if (CGIndResultDialog* dialog = m_GameClearDialogs[i].Get()) dialog->Open();
}

void CGIndManager::ClearGameClear() {
    for (auto& ref : m_GameClearDialogs)
        if (CGIndResultDialog* dialog = ref.Get()) dialog->Clear();
}

bool CGIndManager::IsGameClearRunning() const {
    for (const auto& ref : m_GameClearDialogs) {
        const CGIndResultDialog* dialog = ref.Get();
        if (dialog != nullptr && dialog->IsRunning()) return true;
    }
    return false;
}

void CGIndManager::SetReferenceResolution(const eRESOLUTIONMODE mode) {
    if (mode == m_CurrentResolutionMode) return;
    const engine::Vec2 resolution =
        mode == eRESOLUTIONMODE::VIEW ? engine::Vec2{1920.0f, 1080.0f} : engine::Vec2{1080.0f, 1920.0f};
    for (auto& ref : m_CanvasScalers) {
        if (engine::CanvasScaler* scaler = ref.Get()) scaler->SetReferenceResolution(resolution);
    }
    m_CurrentResolutionMode = mode;
}
