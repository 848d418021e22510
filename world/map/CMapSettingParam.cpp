/*
 * Holds the map settings table and answers lookups on it. Parse reads the rows through a list of
 * field readers with ranges, and RegisterTable hands it to the content loader together with
 * Mutable, whose one static table Get also returns. Lookups go either by position, where the row's
 * index is the map number, or by scenario number through a forward scan.
 */
#include "world/map/CMapSettingParam.h"

#include "game/ContentLoader.h"
#include "game/ParamFields.h"

// Tests the thresholds from the highest down, so the first one met decides, and reaching a
// threshold exactly counts. With thresholds 100, 200, 300 and 400, money of 250 fails 400 and 300,
// meets 200 and gives level 2.
std::int32_t CMapSettingParamData::GetCompanyLevel(const std::int32_t money) const {
    if (m_CompanyLvUpRevenue4 <= money) return 4;
    if (m_CompanyLvUpRevenue3 <= money) return 3;
    if (m_CompanyLvUpRevenue2 <= money) return 2;
    if (m_CompanyLvUpRevenue1 <= money) return 1;
    return 0;
}

CMapSettingParamData CMapSettingParam::GetScenarioMapParam(const std::int32_t scenario,
                                                           const std::int32_t startIdx) const {
    const std::int32_t idx = GetScenarioMapParamIdx(scenario, startIdx);
    if (idx < 0) {
        // A default row holds -1 in these six fields, so they are cleared by hand to make the row
        // all zero. Its m_BlockW of 0 lies outside the range Parse accepts, which tells it apart
        // from a loaded row.
        CMapSettingParamData zero;
        zero.m_SettingScripteIdx = zero.m_StartPaternIdx = zero.m_GoalPaternIdx = 0;
        zero.m_MissionIdx0 = zero.m_MissionIdx1 = zero.m_MissionIdx2 = 0;
        return zero;
    }
    return m_Param[static_cast<std::size_t>(idx)];
}

std::int32_t CMapSettingParam::GetScenarioMapParamIdx(const std::int32_t scenario,
                                                      const std::int32_t startIdx) const {
    // A negative start counts as 0, and a start past the end gives -1. To find the next row of the
    // same scenario, pass the last index plus one: with matches at 3 and 7, a start of 4 gives 7.
    for (std::int32_t i = startIdx < 0 ? 0 : startIdx; i < GetNum(); ++i)
        if (m_Param[static_cast<std::size_t>(i)].m_ScenarioMapNo == scenario) return i;
    return -1;
}

const CMapSettingParamData* CMapSettingParam::Row(const std::int32_t mapNo) const {
    // The range test must come before the cast, which would turn a negative number into a huge
    // index. The pointer leads into m_Param and is good until the rows are replaced or the vector
    // grows.
    if (mapNo < 0 || mapNo >= GetNum()) return nullptr;
    return &m_Param[static_cast<std::size_t>(mapNo)];
}

CMapSettingParam& CMapSettingParam::Mutable() {
    // Built on the first call, so use during start-up does not depend on the order in which static
    // objects are made.
    static CMapSettingParam table;
    return table;
}

bool CMapSettingParam::Parse(std::span<const std::uint8_t> bytes, std::string_view file,
                             CMapSettingParam& out, std::string& error) {
    using namespace ParamFields;
    using R = CMapSettingParamData;
    // Keeps amounts of either sign well inside 32 bits.
    constexpr long long kMoney = 999999999;
    // Maps are at most 32 x 32 blocks, so every grid index fits easily in 32 bits.
    static const std::vector<Field<R>> fields = {
        String("m_Name", &R::m_Name),
        Int("m_ScenarioMapNo", &R::m_ScenarioMapNo, 0, 63),
        Int("m_BlockW", &R::m_BlockW, 1, 32),
        Int("m_BlockH", &R::m_BlockH, 1, 32),
        Int("m_BaseTerrainIdx", &R::m_BaseTerrainIdx, 0, 9999),
        Int("m_RndMapParamIdx", &R::m_RndMapParamIdx, 0, 9999),
        Int("m_SettingScripteIdx", &R::m_SettingScripteIdx, -1, 9999),
        Int("m_StartPaternIdx", &R::m_StartPaternIdx, -1, 9999),
        Int("m_GoalPaternIdx", &R::m_GoalPaternIdx, -1, 9999),
        Int("m_StartMoney", &R::m_StartMoney, -kMoney, kMoney),
        Int("m_StartBuildMaterial", &R::m_StartBuildMaterial, 0, kMoney),
        Int("m_StartStaitionMaterialNum", &R::m_StartStaitionMaterialNum, 0, kMoney),
        Bool("m_bDefaultTrainBase", &R::m_bDefaultTrainBase),
        Bool("m_bUseFixTrainBase", &R::m_bUseFixTrainBase),
        Int("m_StartSeason", &R::m_StartSeason, -1, 3),
        Int("m_Diffcult", &R::m_Diffcult, 0, 99),
        Int("m_Rev", &R::m_Rev, 0, 1),
        Int("m_TrainPassengerMin", &R::m_TrainPassengerMin, 0, CMapSettingParam::TRAIN_PASSENGER_MAX),
        Int("m_TrainPassengerMax", &R::m_TrainPassengerMax, 0, CMapSettingParam::TRAIN_PASSENGER_MAX),
        Int("m_MissionIdx0", &R::m_MissionIdx0, -1, 9999),
        Int("m_MissionIdx1", &R::m_MissionIdx1, -1, 9999),
        Int("m_MissionIdx2", &R::m_MissionIdx2, -1, 9999),
        Int("m_RndMissionGroup", &R::m_RndMissionGroup, 0, 2),
        Int("m_CompanyLvUpRevenue1", &R::m_CompanyLvUpRevenue1, -kMoney, kMoney),
        Int("m_CompanyLvUpRevenue2", &R::m_CompanyLvUpRevenue2, -kMoney, kMoney),
        Int("m_CompanyLvUpRevenue3", &R::m_CompanyLvUpRevenue3, -kMoney, kMoney),
        Int("m_CompanyLvUpRevenue4", &R::m_CompanyLvUpRevenue4, -kMoney, kMoney),
    };
    // Rows go into a local table first, so out keeps its old contents when either check fails.
    CMapSettingParam table;
    if (!ParseRows(bytes, file, std::span<const Field<R>>(fields), Shape{}, table.m_Param, error))
        return false;
    // A rule between two fields, which the ranges above cannot express. Equal values pass; a
    // minimum of 4 with a maximum of 3 is refused.
    for (std::size_t i = 0; i < table.m_Param.size(); ++i)
        if (table.m_Param[i].m_TrainPassengerMin > table.m_Param[i].m_TrainPassengerMax) {
            error = Fault(file, static_cast<long long>(i), {}, "m_TrainPassengerMax",
                          "below m_TrainPassengerMin");
            return false;
        }
    out = std::move(table);
    return true;
}

void CMapSettingParam::RegisterTable() {
    ContentLoader::RegisterTable<CMapSettingParam>("tables/CMapSettingParam.json", Mutable, Parse);
}
