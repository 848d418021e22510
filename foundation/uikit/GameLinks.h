#pragma once
// The few game services that windows call: the pause, window sounds, texts and the purchase
// price. Windows are built before some of these services in the tree, so each call goes through
// here and quietly does the least harmful thing while its service is missing.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/audio/CSoundManager.h"

namespace uikit {

// Window sound ids, as the sound service numbers them.
inline constexpr std::int32_t SE_TOUCH = static_cast<std::int32_t>(CSoundManager::eID::TOUCH);
inline constexpr std::int32_t SE_SELECT = static_cast<std::int32_t>(CSoundManager::eID::SELECT);
inline constexpr std::int32_t SE_OK = static_cast<std::int32_t>(CSoundManager::eID::OK);
inline constexpr std::int32_t SE_PAGE = static_cast<std::int32_t>(CSoundManager::eID::PAGE);
inline constexpr std::int32_t SE_NO = static_cast<std::int32_t>(CSoundManager::eID::NO);
inline constexpr std::int32_t SE_MENUOPEN = static_cast<std::int32_t>(CSoundManager::eID::MENUOPEN);

// The first pause layer of the game manager: the time scale is 0 while it holds.
void SetPause(bool bPause, bool bBgm = false);
// Plays a window sound; nothing without a sound service.
void PlaySE(std::int32_t seId);
// Every window sound asked for since the last clear, in order (for tests of the window sounds).
std::vector<std::int32_t>& PlayedSE();
// A text of the string table by id; row 0 for an unknown id.
std::string GetString(std::int32_t id);
// A text of the string table with its "{0}" placeholder filled with a number.
std::string FormatString(std::int32_t id, std::int32_t arg0);
// The price of one purchase of build material.
std::int32_t BuildMaterialPrice();
// Opens the sibling product's app or web page.
void VelmoLink();

}  // namespace uikit
