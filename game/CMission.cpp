/*
 * Runs a game's three mission slots, from drawing them to paying them out. Setup fills each slot
 * with a mission table row index and a bonus pick; the game then feeds numbers into m_Statistics,
 * and Update compares them with each row's goal. A slot that reaches its goal is announced, paid
 * and flagged, and the clear is recorded in the system data under the game's id. Getters that need
 * the table go through Row, which turns an empty or out-of-range slot into null, so callers get
 * neutral values instead of a bad index.
 */
#include "game/CMission.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/Log.h"
#include "foundation/lib/libdef.h"
#include "foundation/text/CStringParam.h"
#include "foundation/text/StringFormat.h"
#include "game/CGameManager.h"
#include "game/CNaviParam.h"
#include "game/CSceneManager.h"
#include "game/CSystemData.h"
#include "game/GameTables.h"
#include "railway/stations/CStaition.h"
#include "screens/hud/CGIndNaviTypeA.h"
#include "world/map/CMapObjectManager.h"
#include "world/map/CMapSettingParam.h"

using eTYPE = CMissionParam::eTYPE;
using eBOUNS = CMissionParam::eBOUNS;
using StreamType = lib::libdef::CMemoryStream::eTYPE;

namespace {

// Guards the use of a goal kind as an index into m_Statistics; the kind can come from table data,
// so it need not be a named enumerator.
bool InRange(const eTYPE type) {
    const auto i = static_cast<std::int32_t>(type);
    return i >= 0 && i < static_cast<std::int32_t>(eTYPE::NUM);
}

const std::vector<CMissionParamData>& Rows() {
    return GameTables::Get().m_MissionParam.m_Param;
}

bool IsRow(const std::int32_t idx) {
    return idx >= 0 && static_cast<std::size_t>(idx) < Rows().size();
}

// Groups 0, 1 and 2 select the A, B and C flags; another number matches no row, which leaves a
// random map without missions.
bool InGroup(const CMissionParamData& row, const std::int32_t group) {
    switch (group) {
        case 0:
            return row.m_bAGroup;
        case 1:
            return row.m_bBGroup;
        case 2:
            return row.m_bCGroup;
        default:
            return false;
    }
}

// A statistic as a whole number; a value past the int range saturates rather than overflow.
std::int32_t Truncate(const float value) {
    // NaN is unequal to itself. It would fail both range tests below and reach the cast.
    if (!(value == value)) return 0;       // NaN
    constexpr float kMax = 2147483520.0f;  // the largest float below 2^31
    // Floats just below 2^31 lie 128 apart, so the next one after kMax is 2^31 itself, which an
    // int32 can't hold; casting it would be undefined behaviour.
    if (value >= kMax) return std::numeric_limits<std::int32_t>::max();
    if (value <= -kMax) return std::numeric_limits<std::int32_t>::min();
    return static_cast<std::int32_t>(value);
}

// The strings for the bonus kinds must lie in eBOUNS order from the given first id: RAILSET_FREE,
// value 3, reads first + 3.
const std::string& MissionText(const CStringParam::eSTRING first, const eBOUNS bonus) {
    return CGameManager::StringParam().GetString(static_cast<std::int32_t>(first) +
                                                 static_cast<std::int32_t>(bonus));
}

}  // namespace

// Also resets the progress, so it must run before the new game feeds statistics. An unknown map
// leaves all three slots at -1 but still draws the bonus picks.
void CMission::Setup(const std::int32_t mapNo) {
    const CMapSettingParamData* row = CMapSettingParam::Get().Row(mapNo);
    m_MissionIdxs.fill(-1);
    // A -1 in the first fixed column marks a random map. Its group is shuffled and the first three
    // rows are taken, so no row fills two slots; a group of two leaves the third slot at -1.
    if (row != nullptr && row->m_MissionIdx0 == -1) {
        std::vector<std::int32_t> group = InitGroupIdx(mapNo);
        lib::libdef::Shuffle(group, &CSceneManager::GetRandom());
        for (std::size_t i = 0; i < m_MissionIdxs.size() && i < group.size(); ++i)
            m_MissionIdxs[i] = group[i];
    } else if (row != nullptr) {
        const std::int32_t fixed[MISSION_NUM] = {row->m_MissionIdx0, row->m_MissionIdx1, row->m_MissionIdx2};
        // A fixed row past the table stays empty instead of pointing outside it.
        for (std::size_t i = 0; i < m_MissionIdxs.size(); ++i)
            m_MissionIdxs[i] = IsRow(fixed[i]) ? fixed[i] : -1;
    }
    m_bAchievements.fill(false);
    m_Statistics.fill(0.0f);
    // Drawn for every map, fixed or random, so the shared generator always advances by three.
    for (auto& bonus : m_BounsParams)
        bonus = CSceneManager::RndRange(0, CMissionParam::BONUS_PARAM_NUM);
}

std::vector<std::int32_t> CMission::InitGroupIdx(const std::int32_t mapNo) const {
    std::vector<std::int32_t> result;
    const CMapSettingParamData* map = CMapSettingParam::Get().Row(mapNo);
    if (map == nullptr) return result;
    const auto& rows = Rows();
    for (std::size_t i = 0; i < rows.size(); ++i) {
        if (InGroup(rows[i], map->m_RndMissionGroup)) result.push_back(static_cast<std::int32_t>(i));
    }
    return result;
}

void CMission::Update() {
    CSceneManager* const scene = CSceneManager::Instance();
    CSystemData* const system = CGameManager::SystemData();
    const std::uint32_t gameId = scene != nullptr ? scene->GameUniqueId() : 0;
    for (std::int32_t i = 0; i < MISSION_NUM; ++i) {
        const auto slot = static_cast<std::size_t>(i);
        const CMissionParamData* row = Row(i);
        // A reached slot is skipped, so its bonus isn't paid again and a statistic that falls
        // later doesn't take the mission back.
        if (row == nullptr || m_bAchievements[slot]) continue;
        // Reaching the goal exactly counts: with a goal of 5, a statistic of 4.5 waits and 5.0
        // passes.
        if (GetStatistics(row->m_Type) < static_cast<float>(row->m_Param)) continue;

        const std::int32_t value = BonusValue(i);
        if (CGIndNaviTypeA* naviA = CGIndNaviTypeA::Instance()) {
            const std::string text = text::Format(
                MissionText(CStringParam::eSTRING::MISSION_BOUNS_NAVI_RUXO_0, row->m_Bonus), {value});
            const auto& navi = GameTables::Get().m_NaviParam.m_Param;
            const auto complete = static_cast<std::size_t>(CNaviParam::eLABEL::NAVI_MISSION_COMPLETE);
            // A table too short for this label gives the default look, so the message is still
            // sent.
            const CNaviParamData look = complete < navi.size() ? navi[complete] : CNaviParamData{};
            naviA->AddMessage(text, static_cast<std::int32_t>(look.m_NaviFacialNo),
                              static_cast<std::int32_t>(look.m_Effect), look.m_PlateNo, look.m_ImageNo,
                              m_MissionIdxs[slot], false, -1, -1);
        }
        // The payment doesn't depend on the message: without a HUD instance the bonus is still
        // paid.
        PayBonus(row->m_Bonus, value);

        // Set before SetMissionClearData below, which is given all three flags and would otherwise
        // miss this one.
        m_bAchievements[slot] = true;
        if (system != nullptr) {
            // A save of the same game reloaded and reached again must not score twice.
            if (!system->IsMissionClearData(gameId, i)) {
                system->AddPlayerScore(CSystemData::ePLAYERSCORE::CLEAR, 1);
                engine::Log::Info("プレイヤー評価加算：ミッションクリア");
            }
            system->SetMissionClearData(gameId, m_bAchievements[0], m_bAchievements[1], m_bAchievements[2]);
        }
    }
}

// A kind outside the cases pays nothing, as does a call without a scene.
void CMission::PayBonus(const eBOUNS bonus, const std::int32_t value) const {
    CSceneManager* const scene = CSceneManager::Instance();
    if (scene == nullptr) return;
    switch (bonus) {
        case eBOUNS::MONEY:
            // Paid with the day's settlement.
            scene->AddDayCost(CSceneManager::eCOSTTYPE::OTHER, value);
            break;
        case eBOUNS::MATERIAL_FREE:
            scene->AddFreeBuildMaterialBuyNum(value);
            break;
        case eBOUNS::RAILSET_FREE:
            scene->AddFreeRailSetNum(value);
            break;
        case eBOUNS::MATERIAL_ADD_START:
            // The stock goes to the START station itself; without a map or such a station nothing
            // is added.
            if (const CMapObjectManager* map = CMapObjectManager::Instance())
                if (CStaition* start = map->FindStaition(CStaition::eTYPE::START))
                    start->AddBuildMaterialImm(value);
            break;
        case eBOUNS::MATERIAL:
            // The build material the message announces, at once.
            scene->AddBuildMaterialImm(value);
            break;
    }
}

void CMission::AddStatistics(const eTYPE type, const float value) {
    if (InRange(type)) m_Statistics[static_cast<std::size_t>(type)] += value;
}

void CMission::SetStatistics(const eTYPE type, const float value) {
    if (InRange(type)) m_Statistics[static_cast<std::size_t>(type)] = value;
}

// Keeps the highest value reported, for records rather than totals: 3, 8 and 6 in turn, starting
// from 0, leave 8.
void CMission::MaxStatistics(const eTYPE type, const float value) {
    if (!InRange(type)) return;
    float& s = m_Statistics[static_cast<std::size_t>(type)];
    if (value > s) s = value;
}

// An out-of-range kind reads as 0, so a mission on it with a goal above 0 isn't reached.
float CMission::GetStatistics(const eTYPE type) const {
    return InRange(type) ? m_Statistics[static_cast<std::size_t>(type)] : 0.0f;
}

bool CMission::IsAchievement(const std::int32_t no) const {
    return no >= 0 && no < MISSION_NUM && m_bAchievements[static_cast<std::size_t>(no)];
}

std::int32_t CMission::GetClearMissionNum() const {
    return static_cast<std::int32_t>(std::count(m_bAchievements.begin(), m_bAchievements.end(), true));
}

bool CMission::IsComplete() const {
    return GetClearMissionNum() == MISSION_NUM;
}

// Asks Row first, so an index outside the table is reported as -1, like an empty slot.
std::int32_t CMission::GetMissionIdx(const std::int32_t no) const {
    return Row(no) != nullptr ? m_MissionIdxs[static_cast<std::size_t>(no)] : -1;
}

// The pointer leads into the shared table's vector, so it must not be kept across a change to that
// vector.
const CMissionParamData* CMission::Row(const std::int32_t no) const {
    if (no < 0 || no >= MISSION_NUM) return nullptr;
    const std::int32_t idx = m_MissionIdxs[static_cast<std::size_t>(no)];
    return IsRow(idx) ? &Rows()[static_cast<std::size_t>(idx)] : nullptr;
}

// m_BounsParams holds a position in the row's amounts, not an amount. A row may list fewer than
// three: pick 2 on the amounts {100, 200} gives 0.
std::int32_t CMission::BonusValue(const std::int32_t no) const {
    const CMissionParamData* row = Row(no);
    if (row == nullptr) return 0;
    const std::int32_t pick = m_BounsParams[static_cast<std::size_t>(no)];
    if (pick < 0 || static_cast<std::size_t>(pick) >= row->m_BonusParams.size()) return 0;
    return row->m_BonusParams[static_cast<std::size_t>(pick)];
}

std::string CMission::GetMissionName(const std::int32_t no) const {
    const CMissionParamData* row = Row(no);
    return row != nullptr ? row->m_Name : std::string();
}

// Takes the amount from BonusValue as Update does, so the panel and the payment agree.
std::string CMission::GetMissionBonus(const std::int32_t no) const {
    const CMissionParamData* row = Row(no);
    if (row == nullptr) return {};
    return text::Format(MissionText(CStringParam::eSTRING::MISSION_BOUNS_RUXO_0, row->m_Bonus),
                        {BonusValue(no)});
}

// An empty slot still gets its bullet, so the text keeps three lines.
std::string CMission::GetMissionString() const {
    std::string text;
    for (std::int32_t i = 0; i < MISSION_NUM; ++i) {
        if (i > 0) text += "\n";
        text += "・" + GetMissionName(i);
    }
    return text;
}

float CMission::GetPercent(const std::int32_t no) const {
    // A reached mission stays at 1 even if its statistic drops afterwards.
    if (IsAchievement(no)) return 1.0f;
    const CMissionParamData* row = Row(no);
    if (row == nullptr) return 0.0f;
    // A goal of 0 or less counts as met, which also keeps a zero divisor out of the division
    // below.
    if (row->m_Param <= 0) return 1.0f;
    return GetStatistics(row->m_Type) / static_cast<float>(row->m_Param);
}

void CMission::GetParam(const std::int32_t no, std::int32_t& now, std::int32_t& max) const {
    const CMissionParamData* row = Row(no);
    if (row == nullptr) {
        now = max = 0;
        return;
    }
    max = row->m_Param;
    // A reached mission reports its goal as its progress; otherwise the fraction is dropped, so
    // 12.9 toward 20 gives now 12 and max 20.
    now = IsAchievement(no) ? max : Truncate(GetStatistics(row->m_Type));
}

// Indices, bonus picks, reached flags and statistics are told apart by position alone, so the
// writing and reading halves must keep the same order and counts.
void CMission::SaveLoad(lib::libdef::CMemoryStream& memStream, const StreamType type) {
    if (type == StreamType::WRITE) {
        for (auto& v : m_MissionIdxs)
            memStream.ReadorWrite(v, type);
        for (auto& v : m_BounsParams)
            memStream.ReadorWrite(v, type);
        for (auto& v : m_bAchievements)
            memStream.ReadorWrite(v, type);
        for (auto& v : m_Statistics)
            memStream.ReadorWrite(v, type);
        return;
    }
    // Every other mode reads. The block comes from a file, so it is read aside and taken only
    // when each row and bonus pick is one the game could have drawn.
    auto idxs = m_MissionIdxs;
    auto bonus = m_BounsParams;
    auto reached = m_bAchievements;
    auto stats = m_Statistics;
    for (auto& v : idxs)
        memStream.ReadorWrite(v, StreamType::READ);
    for (auto& v : bonus)
        memStream.ReadorWrite(v, StreamType::READ);
    for (auto& v : reached)
        memStream.ReadorWrite(v, StreamType::READ);
    for (auto& v : stats)
        memStream.ReadorWrite(v, StreamType::READ);
    // The state is still untouched here, so a failed stream leaves the missions as they were.
    if (memStream.IsFailed()) return;
    const bool idxOk =
        std::all_of(idxs.begin(), idxs.end(), [](std::int32_t v) { return v == -1 || IsRow(v); });
    const bool bonusOk = std::all_of(bonus.begin(), bonus.end(), [](std::int32_t v) {
        return v >= 0 && v < CMissionParam::BONUS_PARAM_NUM;
    });
    // A NaN or infinite statistic would survive later additions and spoil the goal comparison in
    // Update, so it refuses the block.
    const bool statsOk = std::all_of(stats.begin(), stats.end(), [](float v) { return std::isfinite(v); });
    if (!idxOk || !bonusOk || !statsOk) {
        // Marks the stream as failed, since the function returns nothing that would tell a refused
        // block from an accepted one.
        memStream.Fail();
        return;
    }
    m_MissionIdxs = idxs;
    m_BounsParams = bonus;
    m_bAchievements = reached;
    m_Statistics = stats;
}
