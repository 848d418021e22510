#pragma once
// The slide menu with its pages, and the small information windows, built as trees and wired
// to their components by the names they look up.
#include "engine/core/Object.h"
#include "screens/slidemenu/CSlideMenu.h"

class CMenuMain;

namespace SlideMenuLayout {

// The slide menu of one side under parent: all five tabs in the game, options and help outside.
CSlideMenu* Build(engine::Object& parent, CSlideMenu::eTYPE type);
// The play guide and the credit window, shared by both slide menus (the screen layer's).
void BuildInfoWindows(engine::Object& parent);
// The top page's clear-bonus and link windows, handed to the top page.
void BuildTopWindows(engine::Object& parent, CMenuMain& top);

}  // namespace SlideMenuLayout
