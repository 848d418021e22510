#include "screens/slidemenu/SlideMenuLinks.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/platform/Url.h"
#include "screens/hud/CGIndMainIndicator.h"

namespace slidemenulinks {

void ShowHudSlideButton() {
    // Out of the game there is no HUD, and nothing to bring back.
    if (CGIndMainIndicator* hud = CGIndMainIndicator::Instance()) hud->SetSlideButtonObject(true);
}

void OpenAddress(const std::string_view url) {
    if (!engine::Url::Open(url)) engine::Log::Info("CSlideMenu: could not open " + std::string(url));
}

}  // namespace slidemenulinks
