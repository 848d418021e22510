/*
 * Describes achievement rows and the labels that address them. A label's number is the row's
 * position in the vector, so the lookup is a bounds-checked index and not a search, and the rows
 * must be stored in label order. The title comes back as a pointer to the string inside the row,
 * so it stops being valid once the vector is reallocated or that row is removed.
 */
#pragma once
// Achievement titles. Declared with its lookup; the game ships no rows and nothing reads it.
#include <cstdint>
#include <string>
#include <vector>

struct CAchievementParamData {
    // The numbers are written out and jump from 19 to 32, so a value can't be taken as a position
    // in a dense list.
    enum class eTYPE : std::int32_t {
        DEFAULT = 0,
        RAILSET_TOTAL_DISTANCE = 1,
        RAILERASE_TOTAL_DISTANCE = 2,
        STAITIONBUILD_NUM = 3,
        TRAINRUN_FIRST_TIME = 4,
        CARGO_FIRST_TIME = 5,
        VIEWMODE_FIRST_TIME = 6,
        ATS_NUM = 7,
        COMPANY = 8,
        MENUOPEN = 9,
        GAMEOVER_NUM = 10,
        TOTAL_PLAYTIME = 11,
        SCENARIOMAP_CLEAR = 12,
        RANDOMMAP_PLAY = 13,
        RANDOMMAP_CLEAR = 14,
        TOTAL_PASSENGER = 15,
        MONEY = 16,
        HIDE_LANDMARK_NUM = 17,
        BUILDMATERIAL_TOTAL_BUY = 18,
        GAMESTAR = 19,
        BUFF_NUM = 32,
    };
    enum class ePRGTYPE : std::int32_t { NORMAL = 0, ONCE = 1 };

    std::string m_Name;
    eTYPE m_Type = eTYPE::DEFAULT;
    std::int32_t m_TypeParam = 0;
    ePRGTYPE m_PrgType = ePRGTYPE::NORMAL;
    std::string m_TitleName;
    std::int32_t m_Icon = 0;
    bool m_bPrefix = false;
    bool m_bInfix = false;
    bool m_bSuffix = false;
};

class CAchievementParam {
  public:
    enum class eLABEL : std::int32_t {
        ACH_00 = 0,
        ACH_01 = 1,
        ACH_02 = 2,
        ACH_03 = 3,
        ACH_04 = 4,
        ACH_05 = 5,
        ACH_06 = 6,
        ACH_07 = 7,
        ACH_08 = 8,
        ACH_09 = 9,
        ACH_10 = 10,
        ACH_11 = 11,
        ACH_12 = 12,
        ACH_13 = 13,
        ACH_14 = 14,
        ACH_15 = 15,
        ACH_16 = 16,
        ACH_17 = 17,
        ACH_18 = 18,
        ACH_19 = 19,
        ACH_20 = 20,
        ACH_21 = 21,
        ACH_22 = 22,
        ACH_23 = 23,
        ACH_24 = 24,
        ACH_25 = 25,
        ACH_26 = 26,
        ACH_27 = 27,
        ACH_28 = 28,
        ACH_29 = 29,
        ACH_30 = 30,
        ACH_31 = 31,
        ACH_32 = 32,
        ACH_33 = 33,
        ACH_34 = 34,
        ACH_35 = 35,
        ACH_36 = 36,
        ACH_37 = 37,
        ACH_38 = 38,
        ACH_39 = 39,
        ACH_40 = 40,
        ACH_41 = 41,
        ACH_42 = 42,
        ACH_43 = 43,
        ACH_44 = 44,
        ACH_45 = 45,
        ACH_46 = 46,
        ACH_47 = 47,
        ACH_48 = 48,
        ACH_49 = 49,
        ACH_50 = 50,
        ACH_51 = 51,
        ACH_52 = 52,
        ACH_53 = 53,
        ACH_54 = 54,
        ACH_55 = 55,
        ACH_56 = 56,
        ACH_57 = 57,
        ACH_58 = 58,
        ACH_59 = 59,
        ACH_60 = 60,
        ACH_61 = 61,
        ACH_62 = 62,
        ACH_63 = 63,
        // The lookup returns null for this label even when the table has a row 64. Its neighbours
        // 65 and 66 get no such treatment and index the table like the others.
        ACH_DEF_NONE = 64,
        ACH_DEF_PREFIX = 65,
        ACH_DEF_SUFFIX = 66,
        ACH_67 = 67,
        ACH_68 = 68,
        ACH_69 = 69,
        ACH_INFIX_NO = 70,
        ACH_71 = 71,
        ACH_72 = 72,
        ACH_73 = 73,
        ACH_74 = 74,
        ACH_75 = 75,
        ACH_76 = 76,
        ACH_77 = 77,
        ACH_78 = 78,
        ACH_79 = 79,
        ACH_80 = 80,
        ACH_81 = 81,
        ACH_82 = 82,
        ACH_83 = 83,
        ACH_84 = 84,
        ACH_85 = 85,
        ACH_86 = 86,
        ACH_87 = 87,
        ACH_88 = 88,
        ACH_89 = 89,
        ACH_90 = 90,
    };
    // Comes to 91. It is right only while ACH_90 is the highest label and the numbers run from 0
    // without a hole.
    static constexpr int LABEL_NUM = static_cast<int>(eLABEL::ACH_90) + 1;

    // Indexed by eLABEL and free to be shorter than LABEL_NUM: with 10 rows, labels 0 to 9 find a
    // title and ACH_10 gives null.
    std::vector<CAchievementParamData> m_Param;

    // The row's title; null for ACH_DEF_NONE and for a label outside the table.
    const std::string* GetTitleNameForTitleDisplay(eLABEL label) const;
};
