#pragma once
// Map settings: one row per map number, naming the map's ground, layout, scripts, start
// figures, season, missions and company-level thresholds.
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

struct CMapSettingParamData {
    std::string m_Name;
    std::int32_t m_ScenarioMapNo = 0;
    std::int32_t m_BlockW = 0;
    std::int32_t m_BlockH = 0;
    std::int32_t m_BaseTerrainIdx = 0;
    std::int32_t m_RndMapParamIdx = 0;
    std::int32_t m_SettingScripteIdx = -1;
    std::int32_t m_StartPaternIdx = -1;
    std::int32_t m_GoalPaternIdx = -1;
    std::int32_t m_StartMoney = 0;
    std::int32_t m_StartBuildMaterial = 0;
    std::int32_t m_StartStaitionMaterialNum = 0;
    bool m_bDefaultTrainBase = false;
    bool m_bUseFixTrainBase = false;
    std::int32_t m_StartSeason = 0;  // CSceneManager::eSEASONNO, -1 random
    std::int32_t m_Diffcult = 0;
    std::int32_t m_Rev = 0;
    std::int32_t m_TrainPassengerMin = 0;
    std::int32_t m_TrainPassengerMax = 0;
    std::int32_t m_MissionIdx0 = -1;
    std::int32_t m_MissionIdx1 = -1;
    std::int32_t m_MissionIdx2 = -1;
    std::int32_t m_RndMissionGroup = 0;  // CMapSettingParam::eRNDMISSIONGROUP
    std::int32_t m_CompanyLvUpRevenue1 = 0;
    std::int32_t m_CompanyLvUpRevenue2 = 0;
    std::int32_t m_CompanyLvUpRevenue3 = 0;
    std::int32_t m_CompanyLvUpRevenue4 = 0;

    // Company level 0 to 4 reached with money.
    std::int32_t GetCompanyLevel(std::int32_t money) const;
};

class CMapSettingParam {
  public:
    enum class eRNDMISSIONGROUP : std::int32_t { A = 0, B = 1, C = 2 };
    // Passenger trains take the ids 2 to 10, so a map holds nine at the most.
    static constexpr std::int32_t TRAIN_PASSENGER_MAX = 9;

    std::vector<CMapSettingParamData> m_Param;

    // The first row at or after startIdx whose scenario number is scenario; an all-zero row when none.
    CMapSettingParamData GetScenarioMapParam(std::int32_t scenario, std::int32_t startIdx) const;
    // That row's index, -1 when none.
    std::int32_t GetScenarioMapParamIdx(std::int32_t scenario, std::int32_t startIdx) const;
    // The row of a map number; null outside the table.
    const CMapSettingParamData* Row(std::int32_t mapNo) const;
    std::int32_t GetNum() const { return static_cast<std::int32_t>(m_Param.size()); }

    // The table in use; tests may fill Mutable() with fixtures of their own.
    static const CMapSettingParam& Get() { return Mutable(); }
    static CMapSettingParam& Mutable();
    // Adds "tables/CMapSettingParam.json" to the start-up load of the content loader.
    static void RegisterTable();
    static bool Parse(std::span<const std::uint8_t> bytes, std::string_view file, CMapSettingParam& out,
                      std::string& error);
};
