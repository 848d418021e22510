#pragma once
// The navigator's hints: decides when a line of the navigator table may show, by request or
// by the automatic triggers of the SERVICE and VELMO modes, and hands it to a navigator window.
#include <array>
#include <cstdint>
#include <vector>

#include "foundation/lib/CMemoryStream.h"
#include "game/CNaviParam.h"

class CNavi {
  public:
    using eLABEL = CNaviParam::eLABEL;
    using sDesc = CNaviParam::sDesc;
    // Per-label arrays (intervals, request flags) have this many entries.
    static constexpr std::int32_t NAVI_NUM = 256;

    CNavi();

    // Builds both trigger lists from the navigator table and empties the per-label arrays.
    void Init();
    // A new game: everything re-armed and no random line pending.
    void Setup();
    // Every entry re-armed, every interval over, no line requested.
    void Clear();
    // Re-arms the once-per-scene lines; at every game set-up, new or loaded.
    void StartScene();
    // Per SERVICE and VIEW frame: intervals run, the four-day random window, the triggers.
    void UpdateService();
    // Per VELMO frame: the planning triggers.
    void UpdateVelmo();
    // The automatic triggers of one list.
    void UpdateNavi(std::vector<sDesc>& descs);

    // Asks for a line; true when it was handed to a window.
    bool AddNavi(eLABEL label, bool bFlagCheck = false, bool bNotPause = false, bool bAdData = false,
                 std::int32_t addData = 0);
    // The line is held back on this map until a later day.
    bool IsNotDisp(std::int32_t idx) const;
    // The line's system flags allow it; bUsed is set when its off-flag is already set.
    bool CheckFlag(std::int32_t idx, bool& bUsed) const;
    bool IsRequest(std::int32_t idx) const;
    void SetRequest(std::int32_t idx);
    void ClearRequestFlag();
    // A window shows the line: its off-flag is set and its entries stop firing.
    void SetUsed(std::int32_t idx);
    // Re-arms the once-in-four-days lines and allows the next random line.
    void ClearOnceIn4Days();
    // A random line of a group from the list (all of the group marked used); -1 for none.
    std::int32_t GetGroupIdx(std::vector<sDesc>& descs, std::int32_t groupNo);
    // Starts a line's effect; the effect id, or -1 for none.
    std::int32_t NaviEffect(CNaviParamData::eEFFECT effect);
    void SetGameStart() {}

    // The navigator block of the game save.
    void SaveLoad(lib::libdef::CMemoryStream& memStream, lib::libdef::CMemoryStream::eTYPE type);

    const std::vector<sDesc>& ServiceNaviDescs() const { return m_ServiceNaviDescs; }
    const std::vector<sDesc>& VelmoNaviDescs() const { return m_VelmoNaviDescs; }
    // Clock units before the line may show again.
    float InterbalTime(eLABEL label) const;
    std::int32_t LastOnceIn4Day() const { return m_LastOnceIn4Day; }
    // Lines handed to a window since the game was set up or loaded, oldest first (the windows
    // keep no history, so tests read it here).
    const std::vector<eLABEL>& Requests() const { return m_Requests; }

  private:
    // The table row of idx, or null outside the table and the per-label arrays.
    static const CNaviParamData* Row(std::int32_t idx);
    void MarkUsed(std::vector<sDesc>& descs, std::int32_t idx);

    std::vector<sDesc> m_ServiceNaviDescs;
    std::vector<sDesc> m_VelmoNaviDescs;
    std::array<float, NAVI_NUM> m_InterbalTimes{};
    std::array<bool, NAVI_NUM> m_bRequestFlags{};
    std::int32_t m_LastOnceIn4Day = -1;
    std::vector<eLABEL> m_Requests;
};
