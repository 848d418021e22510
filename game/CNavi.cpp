/*
 * Decides when the guide's lines appear and hands them to the HUD. Lines watched for automatically
 * sit in two lists of table indices, one for service and one for Velmo mode; UpdateNavi tests each
 * line's condition and passes those that hold to AddNavi, which other code can also call directly.
 * AddNavi applies the interval, map and hour limits, then records the request and sends the
 * message. Three states hold a line back: its used mark, its request flag and its running
 * interval. SetUsed makes the used mark, and StartScene and ClearOnceIn4Days lift it for their own
 * trigger kinds.
 */
#include "game/CNavi.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Time.h"
#include "foundation/audio/CSoundManager.h"
#include "foundation/effects/CEffectManager.h"
#include "foundation/text/StringFormat.h"
#include "game/CGameManager.h"
#include "game/CMission.h"
#include "game/CSceneManager.h"
#include "game/CSystemData.h"
#include "game/GameTables.h"
#include "railway/stations/CStaition.h"
#include "railway/trains/CTrainBase.h"
#include "railway/trains/CTrainManager.h"
#include "screens/hud/CGIndNaviTypeA.h"
#include "screens/hud/CGIndNaviTypeB.h"
#include "world/map/CMapObjectManager.h"

using eTYPE = CNaviParamData::eTYPE;
using eTRIGTYPE = CNaviParamData::eTRIGTYPE;
using eMODE = CNaviParamData::eMODE;
using eEFFECT = CNaviParamData::eEFFECT;
using eFLAG = CGameManagerDefs::eFLAG;
using StreamType = lib::libdef::CMemoryStream::eTYPE;

namespace {

const CNaviParam& Table() {
    return GameTables::Get().m_NaviParam;
}

// Without system data a flag reads as unset.
bool GetSystemFlag(const eFLAG flag) {
    const CSystemData* system = CGameManager::SystemData();
    return system != nullptr && system->GetFlag(flag);
}

// The trigger kinds that UpdateNavi holds back by used mark and request flag; lines of other kinds
// may repeat and are slowed by their interval alone.
bool IsOnceKind(const eTRIGTYPE trig) {
    return trig == eTRIGTYPE::ONCE || trig == eTRIGTYPE::ONCE_IN_4_DAYS || trig == eTRIGTYPE::SCENE_ONCE;
}

float Statistic(const CMissionParam::eTYPE type) {
    const CMission* mission = CSceneManager::Mission();
    return mission != nullptr ? mission->GetStatistics(type) : 0.0f;
}

}  // namespace

CNavi::CNavi() {
    Init();
}

// Checks NAVI_NUM as well as the table's size, because the interval and request arrays are bounded
// by NAVI_NUM. A non-null result therefore means idx may index them too, which AddNavi relies on.
const CNaviParamData* CNavi::Row(const std::int32_t idx) {
    const auto& rows = Table().m_Param;
    if (idx < 0 || idx >= NAVI_NUM || static_cast<std::size_t>(idx) >= rows.size()) return nullptr;
    return &rows[static_cast<std::size_t>(idx)];
}

// Rebuilds both lists from the table as it stands now, so it must run again if the table is filled
// or changed later. It leaves m_LastOnceIn4Day alone.
void CNavi::Init() {
    m_ServiceNaviDescs = Table().MakeParamFromMode(eMODE::SERVICE);
    m_VelmoNaviDescs = Table().MakeParamFromMode(eMODE::VELMO);
    m_InterbalTimes.fill(0.0f);
    m_bRequestFlags.fill(false);
}

// Clear keeps the day of the last random line; a new game must forget it as well, or the first
// random draw could be held back.
void CNavi::Setup() {
    Clear();
    m_LastOnceIn4Day = -1;
}

void CNavi::Clear() {
    for (sDesc& d : m_ServiceNaviDescs)
        d.m_bUsed = false;
    for (sDesc& d : m_VelmoNaviDescs)
        d.m_bUsed = false;
    m_InterbalTimes.fill(0.0f);
    ClearRequestFlag();
}

// Re-arms the once-per-scene lines; the used marks of the other once kinds stay.
void CNavi::StartScene() {
    for (auto* list : {&m_ServiceNaviDescs, &m_VelmoNaviDescs}) {
        for (sDesc& d : *list) {
            const CNaviParamData* row = Row(d.m_Idx);
            if (row != nullptr && row->m_TrigType == eTRIGTYPE::SCENE_ONCE) d.m_bUsed = false;
        }
    }
}

void CNavi::UpdateService() {
    const CSceneManager* scene = CSceneManager::Instance();
    if (scene == nullptr) return;
    // Game time: the intervals stop with the clock while the game is paused.
    const float step = engine::Time::DeltaTime() * scene->GetGameSpd();
    // The intervals of both lists run down here, so they stand still while UpdateVelmo alone is
    // called. A timer may end slightly below zero, which is why the tests ask for more than 0.
    for (float& t : m_InterbalTimes) {
        if (t > 0) t -= step;
    }
    // After a random draw on day 10 the block lifts on day 14, since 14 - 10 = 4 is the first
    // difference above 3. It comes before UpdateNavi so that a new draw is possible in the same
    // call.
    if (m_LastOnceIn4Day != -1 && scene->Day() - m_LastOnceIn4Day > 3) ClearOnceIn4Days();
    UpdateNavi(m_ServiceNaviDescs);
}

void CNavi::UpdateVelmo() {
    UpdateNavi(m_VelmoNaviDescs);
}

void CNavi::UpdateNavi(std::vector<sDesc>& descs) {
    const CSceneManager* scene = CSceneManager::Instance();
    if (scene == nullptr) return;
    const CSceneManager::eMODE mode = scene->Mode();
    for (std::size_t i = 0; i < descs.size(); ++i) {
        const std::int32_t idx = descs[i].m_Idx;
        const CNaviParamData* row = Row(idx);
        if (row == nullptr) continue;
        // The request flag covers the time between AddNavi accepting a line and SetUsed marking
        // it; without it the same once line would be queued on each update.
        if (IsOnceKind(row->m_TrigType) && (descs[i].m_bUsed || IsRequest(idx))) continue;
        // Velmo rows need the scene in Velmo mode, and rows of other modes need service or view
        // mode, whichever list they came from.
        if (row->m_Mode == eMODE::VELMO) {
            if (mode != CSceneManager::eMODE::VELMO) continue;
        } else if (mode != CSceneManager::eMODE::SERVICE && mode != CSceneManager::eMODE::VIEW) {
            continue;
        }
        bool bUsed = false;
        if (!CheckFlag(idx, bUsed)) {
            // The line's off flag is already set, so a once line is retired here and skipped
            // earlier next time. Repeating lines don't read the mark and simply fail the flag
            // check again.
            if (bUsed) descs[i].m_bUsed = true;
            continue;
        }

        const std::int32_t p = row->m_TypeParam;
        const auto label = static_cast<eLABEL>(idx);
        bool show = false;
        // Stays the line itself unless a group draw below replaces it; -1 from that draw means the
        // group had nothing to show.
        std::int32_t pick = idx;
        switch (row->m_Type) {
            case eTYPE::LOAD:
                if (GetSystemFlag(eFLAG::NAVI_LOADGAME)) {
                    pick = GetGroupIdx(descs, row->m_Group);
                    show = pick != -1;
                }
                break;
            case eTYPE::RAILDISTANCE:
                show = Statistic(CMissionParam::eTYPE::RAIL_TOTAL) >= static_cast<float>(p);
                break;
            case eTYPE::STAITIONNUM:
                show = Statistic(CMissionParam::eTYPE::STAITION_SML) >= static_cast<float>(p);
                break;
            case eTYPE::MONEY_REMAING:
                // Fires on the drop across the limit, not while below it: with p 1000, OldMoney()
                // 1200 and Money() 900 it shows, but once both are 900 it doesn't.
                show = scene->OldMoney() > p && p >= scene->Money();
                break;
            case eTYPE::RANDOM:
                if (m_LastOnceIn4Day == -1 &&
                    CSceneManager::IsTimeOver(static_cast<float>(9 * CSceneManager::ONE_HOUR),
                                              scene->DayTime(), scene->OldDayTime())) {
                    pick = GetGroupIdx(descs, row->m_Group);
                    // Set even when the group is empty, so the next attempt also waits for
                    // ClearOnceIn4Days. It also stops further RANDOM rows in this same loop from
                    // drawing a second line.
                    m_LastOnceIn4Day = scene->Day();
                    show = pick != -1;
                }
                break;
            case eTYPE::PASSENGER:
                show = Statistic(CMissionParam::eTYPE::PASSENGER_TOTAL) >= static_cast<float>(p);
                break;
            case eTYPE::MAP_POSITION:
                if (const CTrainManager* trains = CTrainManager::Instance())
                    if (const CTrainBase* velmo = trains->GetVelmo();
                        velmo != nullptr && scene->Height() > 0) {
                        const float z = velmo->GetTransform().Position().z;
                        // Closeness to the map's middle line in percent: 100 at z = 0 and 0 at z =
                        // Height() or its negative. With a height of 200 and z = -150, the
                        // distance is 75, so d is 25 and a p of 20 shows the line. Height() above
                        // 0 is required for the division.
                        const auto d = 100 - static_cast<std::int32_t>(
                                                 std::fabs(z / static_cast<float>(scene->Height())) * 100.0f);
                        show = d >= p;
                    }
                break;
            case eTYPE::DAY:
                show = scene->Day() >= p;
                break;
            case eTYPE::MISSION_COMPLETE: {
                const CMission* mission = CSceneManager::Mission();
                show = mission != nullptr && mission->IsComplete();
                break;
            }
            case eTYPE::STAITION_CONGESTION_MULT:
                if (const CMapObjectManager* map = CMapObjectManager::Instance())
                    show = map->GetCongestionNum() > 1;
                break;
            case eTYPE::TRAIN_CONGESTION_MULT:
                if (const CTrainManager* trains = CTrainManager::Instance())
                    show = trains->GetCongestionTrainNum() > 1;
                break;
            case eTYPE::NONE:
                // No condition of its own; flags, trigger kind and the limits in AddNavi decide
                // how often it appears.
                show = true;
                break;
            case eTYPE::NAVI_BUILDMATERIAL_TOTAL: {
                bool cargo = false;
                // Summed in 64 bits so that adding the START station's stock can't overflow.
                std::int64_t stock = scene->BuildMaterial();
                if (const CMapObjectManager* map = CMapObjectManager::Instance()) {
                    cargo = map->FindStaition(CStaition::eTYPE::CARGO) != nullptr;
                    if (const CStaition* start = map->FindStaition(CStaition::eTYPE::START))
                        stock += start->m_BuildMaterial;
                }
                // Warns of low stock while no CARGO station exists: 30 in the scene and 15 at
                // START make 45, which shows for a p of 50.
                show = !cargo && static_cast<std::int64_t>(p) >= stock;
                break;
            }
            default:
                // Lines of the other kinds come by request only.
                break;
        }
        // Flags were checked above, so AddNavi isn't asked to repeat it. Its check would also
        // refuse a line already requested and so stop repeating lines after their first showing.
        if (show) AddNavi(pick == idx ? label : static_cast<eLABEL>(pick), false, false, false, 0);
    }
}

// Returns false when a limit holds the line back, and true once the request is recorded, even if
// no HUD instance exists to take the message.
bool CNavi::AddNavi(const eLABEL label, const bool bFlagCheck, const bool bNotPause, const bool bAdData,
                    const std::int32_t addData) {
    const auto idx = static_cast<std::int32_t>(label);
    const CNaviParamData* row = Row(idx);
    if (row == nullptr) return false;
    if (m_InterbalTimes[static_cast<std::size_t>(idx)] > 0 || IsNotDisp(idx)) return false;
    // The earliest hour of the day, with -1 for no limit: 9 refuses the line until nine full hours
    // have passed. Without a scene the time counts as 0.
    if (row->m_DispTime != -1) {
        const CSceneManager* scene = CSceneManager::Instance();
        const float time = scene != nullptr ? scene->DayTime() : 0.0f;
        if (static_cast<std::int32_t>(time / static_cast<float>(CSceneManager::ONE_HOUR)) < row->m_DispTime)
            return false;
    }
    // For callers that haven't checked the flags themselves; here a line already requested is
    // refused whatever its trigger kind.
    if (bFlagCheck) {
        bool bUsed = false;
        if (IsRequest(idx) || !CheckFlag(idx, bUsed)) return false;
    }
    SetRequest(idx);
    // Days become game time, the unit UpdateService counts down in; -1 leaves the timer as it is,
    // so the line has no waiting time.
    if (row->m_InterbalDay != -1)
        m_InterbalTimes[static_cast<std::size_t>(idx)] =
            static_cast<float>(row->m_InterbalDay) * static_cast<float>(CSceneManager::ONE_DAY);

    const std::string message = bAdData ? text::Format(row->m_KMessage, {addData}) : row->m_KMessage;
    const auto face = static_cast<std::int32_t>(row->m_NaviFacialNo);
    const auto effect = static_cast<std::int32_t>(row->m_Effect);
    if (row->m_NaviType == CNaviParamData::eNAVITYPE::B) {
        if (CGIndNaviTypeB* naviB = CGIndNaviTypeB::Instance())
            naviB->AddMessage(message, face, effect, false, idx);
    } else if (CGIndNaviTypeA* naviA = CGIndNaviTypeA::Instance()) {
        naviA->AddMessage(message, face, effect, row->m_PlateNo, row->m_ImageNo, -1, bNotPause, idx,
                          row->m_ArrowNo);
    }
    m_Requests.push_back(label);
    return true;
}

// Lines can be held back until a certain scenario map and day. With map 2 and day 3 in the row,
// map 1 hides the line, map 2 hides it while Day() is 0 to 2, and map 3 shows it. Outside a
// scenario (-1) nothing is hidden.
bool CNavi::IsNotDisp(const std::int32_t idx) const {
    const CNaviParamData* row = Row(idx);
    const CSceneManager* scene = CSceneManager::Instance();
    if (row == nullptr || scene == nullptr) return false;
    const std::int32_t mapNo = scene->ScenarioMapNo();
    if (mapNo == -1) return false;
    if (mapNo < row->m_NotDispMapNo) return true;
    if (mapNo > row->m_NotDispMapNo) return false;
    return scene->Day() + 1 <= row->m_NotDispDay;
}

// The off flag wins over the on flag. bUsed is set to true for a set off flag but isn't reset
// otherwise, so the caller must start it at false.
bool CNavi::CheckFlag(const std::int32_t idx, bool& bUsed) const {
    const CNaviParamData* row = Row(idx);
    if (row == nullptr) return false;
    if (row->m_FlagOff != eFLAG::NONE && GetSystemFlag(row->m_FlagOff)) {
        bUsed = true;
        return false;
    }
    return row->m_FlagOn == eFLAG::NONE || GetSystemFlag(row->m_FlagOn);
}

bool CNavi::IsRequest(const std::int32_t idx) const {
    return idx >= 0 && idx < NAVI_NUM && m_bRequestFlags[static_cast<std::size_t>(idx)];
}

void CNavi::SetRequest(const std::int32_t idx) {
    if (idx >= 0 && idx < NAVI_NUM) m_bRequestFlags[static_cast<std::size_t>(idx)] = true;
}

// The flags and the request list describe the same requests and must be emptied together.
void CNavi::ClearRequestFlag() {
    m_bRequestFlags.fill(false);
    m_Requests.clear();
}

void CNavi::MarkUsed(std::vector<sDesc>& descs, const std::int32_t idx) {
    for (sDesc& d : descs) {
        if (d.m_Idx == idx) d.m_bUsed = true;
    }
}

// Also sets the row's off flag in the system data, which silences other rows that share the flag.
// The index is looked for in both lists, and one found in neither changes no mark.
void CNavi::SetUsed(const std::int32_t idx) {
    const CNaviParamData* row = Row(idx);
    if (row == nullptr) return;
    if (row->m_FlagOff != eFLAG::NONE) {
        if (CSystemData* system = CGameManager::SystemData()) system->SetFlag(row->m_FlagOff, true);
    }
    MarkUsed(m_ServiceNaviDescs, idx);
    MarkUsed(m_VelmoNaviDescs, idx);
}

void CNavi::ClearOnceIn4Days() {
    for (auto* list : {&m_ServiceNaviDescs, &m_VelmoNaviDescs}) {
        for (sDesc& d : *list) {
            const CNaviParamData* row = Row(d.m_Idx);
            if (row != nullptr && row->m_TrigType == eTRIGTYPE::ONCE_IN_4_DAYS) d.m_bUsed = false;
        }
    }
    m_LastOnceIn4Day = -1;
}

// Draws one line of the group and marks all eligible members used, not just the drawn one. Once
// lines of the group that come later in UpdateNavi's loop are then skipped, so the group speaks
// with one voice.
std::int32_t CNavi::GetGroupIdx(std::vector<sDesc>& descs, const std::int32_t groupNo) {
    std::vector<std::size_t> group;
    for (std::size_t i = 0; i < descs.size(); ++i) {
        const CNaviParamData* row = Row(descs[i].m_Idx);
        if (row == nullptr || IsNotDisp(descs[i].m_Idx) || row->m_Group != groupNo) continue;
        descs[i].m_bUsed = true;
        group.push_back(i);
    }
    // Must come before the draw, which needs at least one position to choose from.
    if (group.empty()) return -1;
    const std::int32_t pick = CSceneManager::RndRange(0, static_cast<std::int32_t>(group.size()));
    return descs[group[static_cast<std::size_t>(pick)]].m_Idx;
}

// Seasons play a sound along with their effect, petals don't. The sound starts before the effect
// is created, so it can be heard even when -1 comes back.
std::int32_t CNavi::NaviEffect(const eEFFECT effect) {
    using eID = CSoundManager::eID;
    using eEFTID = CEffectManager::eEFTID;
    eEFTID id = eEFTID::NONE;
    switch (effect) {
        case eEFFECT::SEASON_SPRING:
            id = eEFTID::SEASON_SPRING;
            CSoundManager::PlaySE(eID::SPRING, engine::Vec3{}, 1.0f, false, false, true);
            break;
        case eEFFECT::SEASON_SUMMER:
            id = eEFTID::SEASON_SUMMER;
            CSoundManager::PlaySE(eID::SUMMER, engine::Vec3{}, 1.0f, false, false, true);
            break;
        case eEFFECT::SEASON_AUTUMN:
            id = eEFTID::SEASON_AUTUMN;
            CSoundManager::PlaySE(eID::AUTUM, engine::Vec3{}, 1.0f, false, false, true);
            break;
        case eEFFECT::SEASON_WINTER:
            id = eEFTID::SEASON_WINTER;
            CSoundManager::PlaySE(eID::WINTER, engine::Vec3{}, 1.0f, false, false, true);
            break;
        case eEFFECT::DIRECT_PETAL_1:
            id = eEFTID::DIRECT_PETAL_1;
            break;
        case eEFFECT::DIRECT_PETAL_2:
            id = eEFTID::DIRECT_PETAL_2;
            break;
        case eEFFECT::DIRECT_PETAL_3:
            id = eEFTID::DIRECT_PETAL_3;
            break;
        default:
            return -1;
    }
    // No effect made (no manager or template) means no id to give back.
    if (CEffectManager::Create(id, engine::Vec3{}, engine::Quat::Identity()) == nullptr) return -1;
    return static_cast<std::int32_t>(id);
}

float CNavi::InterbalTime(const eLABEL label) const {
    const auto idx = static_cast<std::int32_t>(label);
    return idx >= 0 && idx < NAVI_NUM ? m_InterbalTimes[static_cast<std::size_t>(idx)] : 0.0f;
}

// Writes the used marks of the service list, then the Velmo list, then the intervals and the last
// random day. Requests aren't saved.
void CNavi::SaveLoad(lib::libdef::CMemoryStream& memStream, const StreamType type) {
    if (type == StreamType::WRITE) {
        for (sDesc& d : m_ServiceNaviDescs)
            memStream.ReadorWrite(d.m_bUsed, type);
        for (sDesc& d : m_VelmoNaviDescs)
            memStream.ReadorWrite(d.m_bUsed, type);
        for (float& t : m_InterbalTimes)
            memStream.ReadorWrite(t, type);
        memStream.ReadorWrite(m_LastOnceIn4Day, type);
        return;
    }
    // Every other mode reads. The lists' lengths come from the table, not the file; the values
    // are read aside and taken only when they are ones the game can hold.
    std::vector<bool> used;
    // One mark is read for each list entry, so a table that gains or loses such rows shifts
    // everything after them in an existing save.
    used.reserve(m_ServiceNaviDescs.size() + m_VelmoNaviDescs.size());
    for (std::size_t i = 0; i < m_ServiceNaviDescs.size() + m_VelmoNaviDescs.size(); ++i) {
        bool b = false;
        memStream.ReadorWrite(b, StreamType::READ);
        used.push_back(b);
    }
    auto times = m_InterbalTimes;
    for (float& t : times)
        memStream.ReadorWrite(t, StreamType::READ);
    std::int32_t last = -1;
    memStream.ReadorWrite(last, StreamType::READ);
    if (memStream.IsFailed()) return;
    const bool timesOk = std::all_of(times.begin(), times.end(), [](float t) { return std::isfinite(t); });
    // The day of the last random line is compared with the day, so it must be one.
    const bool lastOk = last == -1 || (last >= 0 && last <= CSceneManager::DAY_MAX);
    // An infinite interval would block its line for good, and a bad day would upset the four-day
    // count, so the whole block is refused with nothing changed.
    if (!timesOk || !lastOk) {
        memStream.Fail();
        return;
    }
    // One counter runs through both lists, because their marks were read into one row in the order
    // they were written.
    std::size_t k = 0;
    for (sDesc& d : m_ServiceNaviDescs)
        d.m_bUsed = used[k++];
    for (sDesc& d : m_VelmoNaviDescs)
        d.m_bUsed = used[k++];
    m_InterbalTimes = times;
    m_LastOnceIn4Day = last;
    // Requests made before the load belong to the replaced state; left standing, their flags would
    // hold back once lines that the save still has unused.
    ClearRequestFlag();
}
