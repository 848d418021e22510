/*
 * Holds the table of the guide's lines and picks one for a menu page. GetMessage draws at random
 * among the rows for a page and occasion, while GetPlayerScoreData picks by position, so the order
 * of the score rows in the table matters. RegisterTable hands the content loader the shared table
 * and the parser that fills it.
 */
#include "screens/menus/CMenuNaviParam.h"

#include "game/CSceneManager.h"
#include "game/ContentLoader.h"
#include "game/ParamFields.h"

namespace {

// The names are the spellings accepted in the table file, and the numbers must match the enum's
// values.
constexpr ParamFields::EnumName kDispMenuNames[] = {
    {"MENU_TOP", 0},       {"MENU_LOAD", 1},        {"MENU_MAP", 2},         {"MENU_RANDOM", 3},
    {"SLIDE_SAVELOAD", 4}, {"SLIDE_MISSION", 5},    {"SLIDE_GAMEOPTION", 6}, {"SLIDE_HELP", 7},
    {"SLIDE_REPORT", 8},   {"MENU_PLAYERSCORE", 9},
};
constexpr ParamFields::EnumName kTypeNames[] = {
    {"INITIAL_PLAY", 0}, {"NORMAL", 1},        {"GAMECLEAR", 2}, {"GAMEOVER", 3},
    {"RETURNMENU", 4},   {"CONSTANT_TIME", 5}, {"RANDOM", 6},
};
static_assert(ParamFields::ListsEveryMember(kDispMenuNames, CMenuNaviParamData::eDISPMENU::MENU_PLAYERSCORE));
static_assert(ParamFields::ListsEveryMember(kTypeNames, CMenuNaviParamData::eTYPE::RANDOM));

}  // namespace

std::string CMenuNaviParam::GetMessage(const CMenuNaviParamData::eDISPMENU dispMenu,
                                       const CMenuNaviParamData::eTYPE type, std::int32_t& faicalNo) const {
    std::vector<const CMenuNaviParamData*> rows;
    for (const CMenuNaviParamData& row : m_Param)
        if (row.m_DispMenu == dispMenu && row.m_Type == type) rows.push_back(&row);
    // No matching row gives an empty text and leaves faicalNo as the caller set it.
    if (rows.empty()) return {};
    std::int32_t i = CSceneManager::RndRange(0, static_cast<std::int32_t>(rows.size()));
    // An index outside the rows falls back to the first one, so the access below stays in range.
    if (i < 0 || i >= static_cast<std::int32_t>(rows.size())) i = 0;
    const CMenuNaviParamData& row = *rows[static_cast<std::size_t>(i)];
    faicalNo = row.m_NaviFacialNo;
    return row.m_KMessage;
}

// Counts only the MENU_PLAYERSCORE rows, from 0. With three of them, level 1 gives the second and
// level 7 the last; a negative level also ends at the last. With none, the table's first row is
// returned, or a default one if the table is empty.
CMenuNaviParamData CMenuNaviParam::GetPlayerScoreData(const std::int32_t level) const {
    const CMenuNaviParamData* last = nullptr;
    std::int32_t n = 0;
    for (const CMenuNaviParamData& row : m_Param) {
        if (row.m_DispMenu != CMenuNaviParamData::eDISPMENU::MENU_PLAYERSCORE) continue;
        if (n++ == level) return row;
        last = &row;
    }
    if (last != nullptr) return *last;
    return m_Param.empty() ? CMenuNaviParamData{} : m_Param.front();
}

CMenuNaviParam& CMenuNaviParam::Mutable() {
    static CMenuNaviParam table;
    return table;
}

bool CMenuNaviParam::Parse(std::span<const std::uint8_t> bytes, std::string_view file, CMenuNaviParam& out,
                           std::string& error) {
    using namespace ParamFields;
    using R = CMenuNaviParamData;
    static const std::vector<Field<R>> fields = {
        Enum("m_DispMenu", &R::m_DispMenu, std::span(kDispMenuNames)),
        Enum("m_Type", &R::m_Type, std::span(kTypeNames)),
        Int("m_NaviFacialNo", &R::m_NaviFacialNo, 0, FACIAL_NUM - 1),
        String("m_VMessage", &R::m_VMessage),
        String("m_KMessage", &R::m_KMessage, false),
    };
    // Rows are read into a local table and moved to out only on success, so a bad file leaves the
    // lines already loaded untouched.
    CMenuNaviParam table;
    if (!ParseRows(bytes, file, std::span<const Field<R>>(fields), Shape{}, table.m_Param, error))
        return false;
    out = std::move(table);
    return true;
}

void CMenuNaviParam::RegisterTable() {
    ContentLoader::RegisterTable<CMenuNaviParam>("tables/CMenuNaviParam.json", Mutable, Parse);
}
