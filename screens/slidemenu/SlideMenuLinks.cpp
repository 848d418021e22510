#include "screens/slidemenu/SlideMenuLinks.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/platform/Url.h"


namespace slidemenulinks {

void ShowHudSlideButton() {
    engine::Log::Info("CSlideMenu: the HUD's slide-menu button is not in the game yet; nothing to show again");
}

void OpenAddress(const std::string_view url) {
    if (!engine::Url::Open(url)) engine::Log::Info("CSlideMenu: could not open " + std::string(url));
}

}  // namespace slidemenulinks
