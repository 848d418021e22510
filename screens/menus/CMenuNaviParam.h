#pragma once
// The out-game guide's lines: where each is shown (a menu page or a slide-menu page), on which
// occasion, with which face, and its text.
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

struct CMenuNaviParamData {
    enum class eDISPMENU : std::int32_t {
        MENU_TOP = 0,
        MENU_LOAD = 1,
        MENU_MAP = 2,
        MENU_RANDOM = 3,
        SLIDE_SAVELOAD = 4,
        SLIDE_MISSION = 5,
        SLIDE_GAMEOPTION = 6,
        SLIDE_HELP = 7,
        SLIDE_REPORT = 8,
        MENU_PLAYERSCORE = 9,
    };
    enum class eTYPE : std::int32_t {
        INITIAL_PLAY = 0,
        NORMAL = 1,
        GAMECLEAR = 2,
        GAMEOVER = 3,
        RETURNMENU = 4,
        CONSTANT_TIME = 5,
        RANDOM = 6,
    };

    eDISPMENU m_DispMenu = eDISPMENU::MENU_TOP;
    eTYPE m_Type = eTYPE::NORMAL;
    std::int32_t m_NaviFacialNo = 0;  // index into the guide's face and window pictures
    std::string m_VMessage;           // another wording, kept for reference
    std::string m_KMessage;           // the line that is shown
};

class CMenuNaviParam {
  public:
    // Faces the guide has; the table's facial numbers stay below this.
    static constexpr std::int32_t FACIAL_NUM = 4;

    std::vector<CMenuNaviParamData> m_Param;

    // A line drawn at random, with the shared generator, among the rows of this page and
    // occasion. Without a row: an empty line and faicalNo left as it was.
    std::string GetMessage(CMenuNaviParamData::eDISPMENU dispMenu, CMenuNaviParamData::eTYPE type,
                           std::int32_t& faicalNo) const;
    // The level-th player-record row (from 0); the last one past the end; row 0 without any.
    CMenuNaviParamData GetPlayerScoreData(std::int32_t level) const;

    // The table in use; tests may fill Mutable() with fixtures of their own.
    static const CMenuNaviParam& Get() { return Mutable(); }
    static CMenuNaviParam& Mutable();
    // Adds "tables/CMenuNaviParam.json" to the start-up load of the content loader.
    static void RegisterTable();
    static bool Parse(std::span<const std::uint8_t> bytes, std::string_view file, CMenuNaviParam& out,
                      std::string& error);
};
