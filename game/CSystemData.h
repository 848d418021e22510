#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <vector>

#include "foundation/lib/CMemoryStream.h"
#include "game/CGameManagerDefs.h"

// Everything that outlives one game: options, the game counter, system flags
// and values, map clears, best results, lifetime player scores and the
// mission-clear records of saved games. Persisted as the system file.
class CSystemData {
  public:
    using CMemoryStream = lib::libdef::CMemoryStream;

    static constexpr std::int32_t VERSION = 4;
    // Heads the system file and every game save ("KBR1").
    static constexpr std::int32_t KEYCODE = 0x3152424B;
    static constexpr std::int32_t SCENARIOMAPCLEAR_FLAG_MAX = 64;

    static constexpr std::int32_t CLEAR_GAME_ID_NUM = 3;
    static constexpr std::int32_t FLAG_WORD_NUM = 32;
    static constexpr std::int32_t FLAG_NUM = FLAG_WORD_NUM * 32;
    static constexpr std::int32_t VAL_NUM = 32;
    static constexpr std::int32_t RESULT_BEST_NUM = 64;
    static constexpr std::int32_t FIRST_BEST_NUM = 40;
    static constexpr std::int32_t MISSION_CLEAR_NUM = 3;
    static constexpr std::int32_t MISSION_NUM = 3;

    enum class eLANGUAGE : std::int32_t {
        NONE = 0,
        JP = 1,
        US = 2,
        FRENCH = 3,
        GERMAN = 4,
        SPANISH = 5,
        NUM = 6
    };

    enum class ePLAYERSCORE : std::int32_t {
        NONE = -1,
        BOP = 0,
        REVNUE = 1,
        PAYMENT = 2,
        RAILSET = 3,
        RAILDEL = 4,
        POINT = 5,
        STAITION_SML = 6,
        STAITION_CARGO = 7,
        STAITION_EX_BIG = 8,
        STAITION_EX_SML = 9,
        STAITION_DEL = 10,
        BUY_MATERIAL = 11,
        CHANGE_1_TO_3 = 12,
        CHANGE_3_TO_1 = 13,
        DAY = 14,
        CLEAR = 15,
        PLAY = 16,
        RANKA = 17,
        RANKB = 18,
        RANKC = 19,
        RANKD = 20,
        RANKE = 21,
        CITYBUILD = 22,
        CITYLVUP = 23,
        CITYPURCHASE = 24,
        HIDDENLANDMARK = 25,
        PASSENGER = 26,
        ATS = 27,
        CONGESTION = 28,
        FORCESTOP = 29,
        buff0 = 30,
        buff1 = 31,
        buff2 = 32,
        buff3 = 33,
        buff4 = 34,
        buff5 = 35,
        buff6 = 36,
        buff7 = 37,
        buff8 = 38,
        buff9 = 39,
        NUM = 40,
    };

    // One game's result, as the result screens grade and store it.
    struct sResultParam {
        std::int32_t day = 0;
        std::int32_t bop = 0;
        std::int32_t mission_clearNum = 0;
        std::int32_t passengerTotal = 0;
        std::int32_t congestion = 0;
        std::int32_t atsNum = 0;
        std::int32_t cityBuild = 0;
        std::int32_t cityLvup = 0;
        std::int32_t rank = 0;
        bool minus_money = false;

        bool operator==(const sResultParam&) const = default;
    };

    // Which missions of one saved game were cleared; id 0 marks a free record.
    struct sMissionClear {
        std::uint32_t m_GameUniqueId = 0;
        std::array<bool, MISSION_NUM> m_bClearArray{};

        bool operator==(const sMissionClear&) const = default;
    };

    CSystemData();

    // Fresh defaults; the best results keep their contents.
    void Init();
    // Option defaults: full volumes, quality level 1.
    void DefaultSetting();
    // The system file's payload.
    std::vector<std::uint8_t> SaveData();
    // Reads a payload; on any fault every field keeps its default. Applies the
    // stored quality level either way.
    bool LoadData(std::span<const std::uint8_t> data);
    // The one walk over the record for reading, writing and sizing. A read is
    // taken only when the whole record was read and its key code matches;
    // otherwise the record is reset with Init and false is returned.
    bool SaveReadorWrite(CMemoryStream& stream, CMemoryStream::eTYPE type);
    std::int32_t GetGameDataSize();

    // Hands out the next game id.
    std::uint32_t GetGameUniqueId();

    // System flags 0 to 1023; other numbers are ignored and read false.
    void SetFlag(std::int32_t flagNo, bool flag);
    bool GetFlag(std::int32_t flagNo) const;
    void SetFlag(CGameManagerDefs::eFLAG flagNo, bool flag) {
        SetFlag(static_cast<std::int32_t>(flagNo), flag);
    }
    bool GetFlag(CGameManagerDefs::eFLAG flagNo) const { return GetFlag(static_cast<std::int32_t>(flagNo)); }
    // System values 0 to 31; other numbers are ignored and read 0.
    void SetVal(std::int32_t valueNo, std::int32_t val);
    std::int32_t GetVal(std::int32_t valueNo) const;
    void SetVal(CGameManagerDefs::eVAL valueNo, std::int32_t val) {
        SetVal(static_cast<std::int32_t>(valueNo), val);
    }
    std::int32_t GetVal(CGameManagerDefs::eVAL valueNo) const {
        return GetVal(static_cast<std::int32_t>(valueNo));
    }

    // Adds to a lifetime score, held within plus or minus its cap.
    void AddPlayerScore(ePLAYERSCORE type, std::int64_t add);
    std::int64_t GetPlayerScore(ePLAYERSCORE type) const;
    void SetPlayerScore(ePLAYERSCORE type, std::int32_t value);
    static std::int64_t GetPlayerScoreMax(ePLAYERSCORE type);
    void ClearPlayerScore();

    sResultParam GetResultBestScore(std::int32_t no) const;
    void SetResultBestScore(std::int32_t no, const sResultParam& param);
    bool IsFirstBestScoreFlag(std::int32_t no) const;
    void SetFirstBestScoreFlag(std::int32_t no, bool flag);
    void ScenarioMapClear(std::int32_t no, bool flag);
    bool IsScenarioMapClear(std::int32_t no) const;
    // Scenario maps 0, 1 and 2 are all cleared.
    bool IsMapAllClear() const;

    // Cleared-game ids of games in the save slots.
    void SetClearGameUniqueId(std::uint32_t id);
    bool IsClearGameUniqueId(std::uint32_t id) const;
    // Drops the ids of games that are no longer saved.
    void UpdateCleargameUniqueId(std::span<const std::uint32_t> reqIds);

    // ORs the clear flags into the game's record (a set flag stays set).
    void SetMissionClearData(std::uint32_t uniqueId, bool flag0, bool flag1, bool flag2);
    bool IsMissionClearData(std::uint32_t uniqueId, std::int32_t missionIdx) const;
    // Frees the records of games that are no longer saved.
    void UpdateMissionClearData(std::span<const std::uint32_t> reqIds);

    void SetSeVol(std::int32_t vol) { m_SeVol = vol; }
    void SetBgmVol(std::int32_t vol) { m_BgmVol = vol; }
    void SetVoiceVol(std::int32_t vol) { m_VoiceVol = vol; }
    std::int32_t GetSeVol() const { return m_SeVol; }
    std::int32_t GetBgmVol() const { return m_BgmVol; }
    std::int32_t GetVoiceVol() const { return m_VoiceVol; }
    // Volume as a factor (volume / 10).
    float GetSeVolRate() const { return static_cast<float>(m_SeVol) / 10.0f; }
    float GetBgmVolRate() const { return static_cast<float>(m_BgmVol) / 10.0f; }
    float GetVoiceVolRate() const { return static_cast<float>(m_VoiceVol) / 10.0f; }

    // Stores the level and applies the engine quality and frame rate of levels 0 to 2.
    void SetQualityLevel(std::int32_t level);
    std::int32_t GetQualityLevel() const { return m_QualityLevel; }

    std::int32_t m_Ver = VERSION;
    std::int32_t m_Code = KEYCODE;
    std::int32_t m_SeVol = 10;
    std::int32_t m_BgmVol = 10;
    std::int32_t m_VoiceVol = 10;
    std::int32_t m_QualityLevel = 1;
    std::uint32_t m_GameUniqueId = 0;
    std::array<std::uint32_t, CLEAR_GAME_ID_NUM> m_ClearGameUniqueIds{};
    std::array<std::int32_t, FLAG_WORD_NUM> m_Flag{};
    std::array<std::int32_t, VAL_NUM> m_Val{};
    std::array<bool, SCENARIOMAPCLEAR_FLAG_MAX> m_ScenarioMapClears{};
    std::array<sResultParam, RESULT_BEST_NUM> m_ResultBestScore{};
    std::array<bool, FIRST_BEST_NUM> m_bFirstBestScore{};
    std::array<std::int64_t, static_cast<std::size_t>(ePLAYERSCORE::NUM)> m_PlayerScore{};
    std::array<sMissionClear, MISSION_CLEAR_NUM> m_MissionClears{};

  private:
    // Visits every field in file order; false when the key code is wrong or the data ended.
    bool Walk(CMemoryStream& stream, CMemoryStream::eTYPE type);
    static bool IsScoreIndex(ePLAYERSCORE type);
};
