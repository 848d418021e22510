#pragma once
// Every call the slide menu and its windows make outside the screen layer, gathered so that
// the services they wait for are wired in one place.
#include <string_view>

namespace slidemenulinks {

// Brings back the HUD's slide-menu button after the menu has slid out.
void ShowHudSlideButton();
// Opens an address setting of the app in the browser (http and https only).
void OpenAddress(std::string_view url);

// The app's address settings.
inline constexpr std::string_view SUPPORT_URL = "https://www.kelbrin-rail.example/support/";
inline constexpr std::string_view WALLPAPER_URL = "https://www.kelbrin-rail.example/bonus/wallpaper/";
inline constexpr std::string_view MASCOT_URL = "https://www.kelbrin-rail.example/pomuri/";
inline constexpr std::string_view FIRM_URL = "https://www.kelbrin.example/";
inline constexpr std::string_view EDITION_URL = "https://www.kelbrin-rail.example/";
inline constexpr std::string_view FIRM_APP_SCHEME = "kelbrin-app://open";
inline constexpr std::string_view FIRM_APP_STORE_URL = "https://store.kelbrin.example/app/";

}  // namespace slidemenulinks
