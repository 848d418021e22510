/*
 * Turns an object-table row index into a paused landmark window, and builds logo popups for the
 * same rows. Open checks the index against the table, fills the window and keeps the index, which
 * the link click later looks up again. Logos are found by a name made from a number, with separate
 * lists for the large and small pictures. Start must have hidden the window before IsRuning gives
 * a useful answer.
 */
#include "screens/windows/CGIndLandmarkDialog.h"

#include <cstdio>

#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Templates.h"
#include "engine/platform/Url.h"
#include "foundation/sprites/CPopupSprite.h"
#include "foundation/uikit/GameLinks.h"
#include "screens/windows/WindowParts.h"
#include "world/map/CMapObjectManager.h"
#include "world/camera/CUICamera.h"
#include "world/map/CObjectParam.h"

namespace {

// Reads the live map's table when a map exists and the shared one otherwise. The sign is tested
// before the cast, since -1 as size_t would be a huge index; an index outside the table gives
// null.
const CObjectParamData* Row(const std::int32_t objIdx) {
    const CMapObjectManager* map = CMapObjectManager::Instance();
    const CObjectParam& table = map != nullptr ? map->ObjectParam() : CObjectParam::Get();
    if (objIdx < 0 || static_cast<std::size_t>(objIdx) >= table.m_Param.size()) return nullptr;
    return &table.m_Param[static_cast<std::size_t>(objIdx)];
}

std::shared_ptr<engine::Sprite> FindLogo(const std::vector<CGIndLandmarkDialog::sLogo>& logos,
                                         const std::string_view name) {
    for (const CGIndLandmarkDialog::sLogo& logo : logos)
        if (logo.m_Name == name) return logo.m_Sprite;
    return nullptr;
}

}  // namespace

std::string CGIndLandmarkDialog::LogoName(const std::int32_t no, const bool bLarge) {
    char name[32];
    // The number is padded to at least two digits but not cut, so 123 with the small size gives
    // "r-logo123s". Even the longest int32 fits the 32 bytes.
    std::snprintf(name, sizeof name, "r-logo%02d%c", no, bLarge ? 'l' : 's');
    return name;
}

void CGIndLandmarkDialog::Start() {
    GetObject().SetActive(false);
    if (engine::Canvas* canvas = m_Canvas.Get()) {
        canvas->SetSortingLayerName("UIOverlay");
        CUICamera::DrawCanvas(*canvas);
    }
}

void CGIndLandmarkDialog::Open(const std::int32_t objIdx) {
    const CObjectParamData* row = Row(objIdx);
    if (row == nullptr) {
        engine::Log::Error("CGIndLandmarkDialog: no object row " + std::to_string(objIdx));
        return;
    }
    // From here on the row is known to exist; a failed lookup above leaves the window and m_ObjIdx
    // as they were.
    windowparts::SetText(m_InfoText, row->GetInfText());
    if (engine::Image* logo = m_LogoImage.Get())
        logo->SetSprite(GetLogoLrgSprite(LogoName(row->m_LogSprite, true)));
    // Puts the text back to the same scroll position each time, so the last landmark's scrolling
    // doesn't carry over.
    if (engine::ScrollRect* scroll = m_ScrollRect.Get()) scroll->SetVerticalNormalizedPosition(1);
    m_ObjIdx = objIdx;
    GetObject().SetActive(true);
    uikit::SetPause(true);
    windowparts::Open(*this, m_Animator, m_CanvasGroup);
}

void CGIndLandmarkDialog::OnClick_Close() {
    windowparts::Close(*this, m_Animator, m_CanvasGroup, true);
    uikit::PlaySE(uikit::SE_OK);
}

void CGIndLandmarkDialog::OnClick_LinkUrl() {
    const CObjectParamData* row = Row(m_ObjIdx);
    // A "-" in the table means no link, just like an empty text; the click then does nothing.
    if (row == nullptr || row->m_LinkUrl.empty() || row->m_LinkUrl == "-") return;
    // The opener takes http and https only and never goes through a shell.
    engine::Url::Open(row->m_LinkUrl);
}

CPopupSprite* CGIndLandmarkDialog::CreateLandMarkPopup(const std::int32_t no, const std::int32_t objIdx,
                                                       const engine::Vec3 offsetPos, const engine::Vec3 rot,
                                                       engine::Transform* parent) {
    // The offset is added in world axes and isn't turned by the parent: a parent at (10, 0, 5)
    // with offset (0, 2, 0) gives (10, 2, 5). Without a parent the offset itself is the position.
    const engine::Vec3 base = parent != nullptr ? parent->Position() : engine::Vec3{};
    engine::Object* object =
        engine::Templates::Instantiate(m_LandmarkPopupPrefab, base + offsetPos, engine::Quat::Euler(rot),
                                       parent != nullptr ? &parent->GetObject() : nullptr);
    // Callers must accept null, which is returned here and when the template has no CPopupSprite.
    if (object == nullptr) return nullptr;
    auto* popup = object->GetComponent<CPopupSprite>();
    if (popup == nullptr) return nullptr;
    popup->Setup(CPopupSprite::eTYPE::NONE, CPopupSprite::eNOTDISPTYPE::VIEW_VELMO, objIdx, true, offsetPos.y,
                 0.8f, 0.0f);
    popup->SetSprite(GetLogoSmlSprite(LogoName(no, false)));
    return popup;
}

std::shared_ptr<engine::Sprite> CGIndLandmarkDialog::GetLogoSmlSprite(
    const std::string_view spriteName) const {
    return FindLogo(m_LogoSmlSprites, spriteName);
}

std::shared_ptr<engine::Sprite> CGIndLandmarkDialog::GetLogoLrgSprite(
    const std::string_view spriteName) const {
    return FindLogo(m_LogoLrgSprites, spriteName);
}
