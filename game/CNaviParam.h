#pragma once
// The navigator's lines: when each may show (trigger, mode, interval, map and day limits,
// system flags), how it looks (window, face, pictures, effect) and its text.
#include <cstdint>
#include <string>
#include <vector>

#include "game/CGameManagerDefs.h"

struct CNaviParamData {
    // Automatic trigger kinds.
    enum class eTYPE : std::int32_t {
        LOAD = 0,
        RAILDISTANCE = 1,
        SEASON = 2,
        STAITIONNUM = 3,
        STAITION_CONGESTION = 4,
        TRAIN_CONGESTION = 5,
        BUILDMATERIAL_REMAING = 6,
        BUILDMATERIAL_EMPTY = 7,
        BUILDMATERIAL_OVER = 8,
        NIGHTTIME = 9,
        NOTSETRAIL = 10,
        STAITION_RAIL_ERASE = 11,
        STAITION_BUILD_OVER = 12,
        TRAIN_START_24 = 13,
        MONEY_REMAING = 14,
        RANDOM = 15,
        ATS = 16,
        PASSENGER = 17,
        MAP_POSITION = 18,
        DAY = 19,
        MISSION_COMPLETE = 20,
        STAITION_CONGESTION_MULT = 21,
        TRAIN_CONGESTION_MULT = 22,
        MONEY_MINUS = 23,
        PASSENGER_RUN = 24,
        NONE = 25,
        UNOPENED_STAITION = 26,
        ONCE_STAITION_BUILD_MAX = 27,
        NAVI_BUILDMATERIAL_TOTAL = 28,
    };
    enum class eMODE : std::int32_t { SERVICE = 0, VELMO = 1 };
    enum class eTRIGTYPE : std::int32_t {
        ONCE = 0,
        EVERYTIME = 1,
        ONCE_IN_4_DAYS = 2,
        MANUAL = 3,
        SCENE_ONCE = 4
    };
    enum class eNAVITYPE : std::int32_t { A = 0, B = 1 };
    enum class eFAICALNO : std::int32_t { normal = 0, attention = 1, glad = 2, worry = 3 };
    enum class eEFFECT : std::int32_t {
        NONE = 0,
        SEASON_SPRING = 1,
        SEASON_SUMMER = 2,
        SEASON_AUTUMN = 3,
        SEASON_WINTER = 4,
        DIRECT_PETAL_1 = 5,
        DIRECT_PETAL_2 = 6,
        DIRECT_PETAL_3 = 7,
    };

    eTYPE m_Type = eTYPE::NONE;
    std::int32_t m_TypeParam = 0;  // threshold or parameter of the trigger
    eMODE m_Mode = eMODE::SERVICE;
    eTRIGTYPE m_TrigType = eTRIGTYPE::MANUAL;
    std::int32_t m_InterbalDay = -1;  // days before the line may show again, -1 none
    std::int32_t m_NotDispMapNo = 0;  // scenario map number before which it is hidden
    std::int32_t m_NotDispDay = 0;    // on that map, hidden before this day
    std::int32_t m_DispTime = -1;     // hour from which it may show, -1 any time
    CGameManagerDefs::eFLAG m_FlagOff = CGameManagerDefs::eFLAG::NONE;  // set when shown; NONE for none
    CGameManagerDefs::eFLAG m_FlagOn = CGameManagerDefs::eFLAG::NONE;   // must be set to show; NONE for none
    std::int32_t m_Group = 0;                                           // random pick group
    eNAVITYPE m_NaviType = eNAVITYPE::A;
    eFAICALNO m_NaviFacialNo = eFAICALNO::normal;
    std::int32_t m_PlateNo = 0;
    std::int32_t m_ImageNo = 0;
    std::int32_t m_ArrowNo = 0;
    eEFFECT m_Effect = eEFFECT::NONE;
    std::string m_VMessage;  // kept for reference, not shown
    std::string m_KMessage;  // the line that is shown
};

class CNaviParam {
  public:
    // One label per row, in row order.
    enum class eLABEL : std::int32_t {
        NAVI_LOAD1 = 0,
        NAVI_LOAD2 = 1,
        NAVI_02 = 2,
        NAVI_03 = 3,
        NAVI_04 = 4,
        NAVI_SEASONN_0 = 5,
        NAVI_SEASONN_1 = 6,
        NAVI_SEASONN_2 = 7,
        NAVI_SEASONN_3 = 8,
        NAVI_10 = 9,
        NAVI_11 = 10,
        NAVI_12 = 11,
        NAVI_13 = 12,
        NAVI_14 = 13,
        NAVI_STAITION_CONGESTION_1 = 14,
        NAVI_STAITION_CONGESTION_2 = 15,
        NAVI_59 = 16,
        NAVI_TRAIN_CONGESTION_1 = 17,
        NAVI_61 = 18,
        NAVI_BUILDMATERIAL_REMAING = 19,
        NAVI_BUILDMATERIAL_OVER = 20,
        NAVI_BUILDMATERIAL_TOTAL = 21,
        NAVI_NIGHTTIME = 22,
        NAVI_SETRAIL_BUILDMATERIAL_EMPTY = 23,
        NAVI_SETRAIL_NOTSETRAIL = 24,
        NAVI_SETRAIL_LIMIT = 25,
        NAVI_SETRAIL_AREA_OVER = 26,
        NAVI_SETRAIL_ANGLE_ERROR = 27,
        NAVI_SETRAIL_NOT_OVER3 = 28,
        NAVI_SETRAIL_OVER = 29,
        NAVI_DEFAULT_RAIL_ERASE = 30,
        NAVI_STAITION_RAIL_ERASE = 31,
        NAVI_STAITION_BUILD_OVER = 32,
        NAVI_TRAIN_START_24 = 33,
        NAVI_RND_1 = 34,
        NAVI_RND_2 = 35,
        NAVI_RND_3 = 36,
        NAVI_RND_4 = 37,
        NAVI_RND_5 = 38,
        NAVI_RND_6 = 39,
        NAVI_RND_7 = 40,
        NAVI_RND_8 = 41,
        NAVI_RND_9 = 42,
        NAVI_RND_10 = 43,
        NAVI_RND_11 = 44,
        NAVI_RND_12 = 45,
        NAVI_RND_13 = 46,
        NAVI_RND_14 = 47,
        NAVI_RND_15 = 48,
        NAVI_RND_16 = 49,
        NAVI_RND_17 = 50,
        NAVI_GAME_START = 51,
        NAVI_ATS = 52,
        NAVI_ATS_RETRY = 53,
        NAVI_ATS_RETRY2 = 54,
        NAVI_46 = 55,
        NAVI_47 = 56,
        NAVI_48 = 57,
        NAVI_49 = 58,
        NAVI_50 = 59,
        NAVI_51 = 60,
        NAVI_52 = 61,
        NAVI_53 = 62,
        NAVI_54 = 63,
        NAVI_55 = 64,
        NAVI_MISSION_COMPLETE = 65,
        NAVI_MISSION_FULL_COMPLETE = 66,
        NAVI_62 = 67,
        NAVI_63 = 68,
        NAVI_MONEYMINUS = 69,
        NAVI_FIRST_GAME_TUT_1_0 = 70,
        NAVI_FIRST_GAME_TUT_1_1 = 71,
        NAVI_FIRST_GAME_TUT_1_2 = 72,
        NAVI_FIRST_GAME_TUT_1_3 = 73,
        NAVI_FIRST_GAME_TUT_1_4 = 74,
        NAVI_FIRST_GAME_TUT_1_5 = 75,
        NAVI_FIRST_GAME_TUT_1_6 = 76,
        NAVI_FIRST_GAME_TUT_1_7 = 77,
        NAVI_FIRST_GAME_TUT_1_8 = 78,
        NAVI_FIRST_GAME_TUT_1_9 = 79,
        NAVI_FIRST_GAME_TUT_1_10 = 80,
        NAVI_FIRST_GAME_TUT_1_11 = 81,
        NAVI_FIRST_GAME_TUT_1_12 = 82,
        NAVI_FIRST_GAME_TUT_1_13 = 83,
        NAVI_TUT_2_1 = 84,
        NAVI_TUT_2_2 = 85,
        NAVI_TUT_2_3 = 86,
        NAVI_TUT_2_4 = 87,
        NAVI_TUT_2_5 = 88,
        NAVI_TUT_2_6 = 89,
        NAVI_TUT_3_1 = 90,
        NAVI_TUT_3_2 = 91,
        NAVI_TUT_4_1 = 92,
        NAVI_TUT_4_2 = 93,
        NAVI_TUT_5_1 = 94,
        NAVI_TUT_5_2 = 95,
        NAVI_BUY_MATERIAL0 = 96,
        NAVI_BUY_MATERIAL1 = 97,
        NAVI_BUY_MATERIAL2 = 98,
        NAVI_BUY_MATERIAL3 = 99,
        NAVI_VIEW_MODE0 = 100,
        NAVI_VIEW_MODE1 = 101,
        NAVI_VIEW_MODE2 = 102,
        NAVI_VIEW_MODE3 = 103,
        NAVI_VIEW_MODE4 = 104,
        NAVI_CREATE_STAITION0 = 105,
        NAVI_CREATE_STAITION1 = 106,
        NAVI_CREATE_STAITION2 = 107,
        NAVI_BUY_MATERIAL_NOT_STATION0 = 108,
        NAVI_SLIDE_MENU0 = 109,
        NAVI_SLIDE_MENU1 = 110,
        NAVI_SLIDE_MENU2 = 111,
        NAVI_SLIDE_MENU3 = 112,
        NAVI_UNOPENED_STAITION = 113,
        NAVI_UNOPENED_STAITION_GOAL = 114,
        NAVI_ONCE_STAITION_BUILD_MAX = 115,
        NAVI_HIDDEN_LANDMARK_EVENT = 116,
        NAVI_HIDDEN_LANDMARK_NORMAL = 117,
        NAVI_HIDDEN_LANDMARK_OPEN = 118,
        NAVI_HIDDEN_LANDMARK_HIT = 119,
        NAVI_HIDDEN_LANDMARK_HIT_INNER = 120,
        NAVI_HIDDEN_LANDMARK_MISS = 121,
        NAVI_HIDDEN_LANDMARK_TIMEOVER = 122,
        NAVI_GAMECLEAR_CONTINUE = 123,
    };
    static constexpr int LABEL_NUM = static_cast<int>(eLABEL::NAVI_GAMECLEAR_CONTINUE) + 1;
    // Trigger lists are padded to at least this many entries (the save stores them whole).
    static constexpr int DESC_MIN = 256;

    // An entry of the navigator's trigger lists.
    struct sDesc {
        std::int32_t m_Idx = -1;  // row number, -1 for an empty entry
        bool m_bUsed = false;     // already fired
    };

    std::vector<CNaviParamData> m_Param;

    // The row's trigger parameter; 0 for a label outside the table.
    std::int32_t GetTypeParam(eLABEL label) const;
    // The trigger list of a mode: every non-MANUAL row of that mode in table order, then
    // empty entries up to DESC_MIN.
    std::vector<sDesc> MakeParamFromMode(CNaviParamData::eMODE mode) const;
};
