#pragma once
// The out-game menu's four pages and the player record's row templates, built as trees and
// wired to their page components by the names the pages look up.
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/ui/UiNode.h"

class CMenu;

namespace MenuPages {

// Template names of the player record's rows.
inline constexpr const char* SCORE_CATEGORY = "MenuScoreCategory";
inline constexpr const char* SCORE_DETAIL = "MenuScoreDetail";

// Builds the pages under parent and hands them to the controller.
void Build(engine::Object& parent, CMenu& menu);
// A save-slot button as the slot logic fills it: "Gage_Data" (date, stars, day, time, money)
// and "Gage_No_Data" (the NO DATA and BROKEN labels); centred at height y.
engine::UiNode SlotButton(int no, float y);
// The "Text_Money" part of a grouped figure (see MenuFigure), right-aligned in its parent.
engine::UiNode FigureText(int size, engine::Color ink);
// Registers the row templates (once).
void RegisterTemplates();

}  // namespace MenuPages
