#pragma once
// The three missions of a game. Placeholder: the statistics are kept so the rules that feed
// them can be followed; drawing, judging and the mission block of the save are filled in
// with the missions.
#include <array>
#include <cstdint>
#include <string>

#include "foundation/lib/CMemoryStream.h"
#include "game/CMissionParam.h"

class CMission {
  public:
    // Draws the game's missions.
    void Setup();
    // Judges the missions once a frame.
    void Update();
    // The text of the mission panel.
    std::string GetMissionString() const;

    void AddStatistics(CMissionParam::eTYPE type, float add);
    void SetStatistics(CMissionParam::eTYPE type, float value);
    void MaxStatistics(CMissionParam::eTYPE type, float value);
    float GetStatistics(CMissionParam::eTYPE type) const;

    // The mission block of the game save.
    void SaveLoad(lib::libdef::CMemoryStream& stream, lib::libdef::CMemoryStream::eTYPE type);

  private:
    std::array<float, static_cast<std::size_t>(CMissionParam::eTYPE::NUM)> m_Statistics{};
};
