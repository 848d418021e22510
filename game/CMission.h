#pragma once
// The three missions of a game: which rows of the mission table they are, the bonus amount
// each pays, whether each is reached, and the statistics the rest of the game feeds them.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "foundation/lib/CMemoryStream.h"
#include "game/CMissionParam.h"

class CMission {
  public:
    static constexpr std::int32_t MISSION_NUM = 3;
    static constexpr std::size_t STATISTICS_NUM = static_cast<std::size_t>(CMissionParam::eTYPE::NUM);
    // Bytes of the mission block in a game save.
    static constexpr std::int32_t SAVE_SIZE = MISSION_NUM * 4 * 2 + MISSION_NUM + 4 * 30;

    CMission() = default;

    // Draws the missions and bonus amounts of a new game on map mapNo from the shared generator.
    void Setup(std::int32_t mapNo);
    // Rows of the mission table in the map's random group, in table order.
    std::vector<std::int32_t> InitGroupIdx(std::int32_t mapNo) const;
    // Judges the missions not yet reached, pays their bonuses and records the clears.
    void Update();

    void AddStatistics(CMissionParam::eTYPE type, float value);
    void SetStatistics(CMissionParam::eTYPE type, float value);
    void MaxStatistics(CMissionParam::eTYPE type, float value);
    float GetStatistics(CMissionParam::eTYPE type) const;
    // A statistic as a whole number; a value past the int range saturates rather than overflow.
    static std::int32_t Truncate(float value);

    bool IsAchievement(std::int32_t no) const;
    std::int32_t GetClearMissionNum() const;
    bool IsComplete() const;
    // Row of the mission table of mission no; -1 for none.
    std::int32_t GetMissionIdx(std::int32_t no) const;
    std::string GetMissionName(std::int32_t no) const;
    // The bonus line of the mission panel, with the drawn amount.
    std::string GetMissionBonus(std::int32_t no) const;
    // The three names, each after a bullet, one per line.
    std::string GetMissionString() const;
    // Progress from 0 to 1 (1 once reached).
    float GetPercent(std::int32_t no) const;
    // The goal value and the progress toward it, as whole numbers.
    void GetParam(std::int32_t no, std::int32_t& now, std::int32_t& max) const;

    // The mission block of the game save.
    void SaveLoad(lib::libdef::CMemoryStream& memStream, lib::libdef::CMemoryStream::eTYPE type);

  private:
    // The table row of mission no, or null when the slot holds none.
    const CMissionParamData* Row(std::int32_t no) const;
    // The drawn bonus amount of mission no; 0 without one.
    std::int32_t BonusValue(std::int32_t no) const;
    void PayBonus(CMissionParam::eBOUNS bonus, std::int32_t value) const;

    std::array<std::int32_t, MISSION_NUM> m_MissionIdxs{-1, -1, -1};
    std::array<std::int32_t, MISSION_NUM> m_BounsParams{};
    std::array<bool, MISSION_NUM> m_bAchievements{};
    std::array<float, STATISTICS_NUM> m_Statistics{};
};
