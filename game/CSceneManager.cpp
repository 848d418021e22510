// The scene manager's state: construction, tables, properties, speed, flags, material,
// clock, seasons, light, grid helpers and the shared generator.
#include "game/CSceneManager.h"

#include <climits>
#include <cstdlib>
#include <ctime>

#include "engine/core/Object.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "foundation/lib/libdef.h"
#include "game/CGameManager.h"
#include "game/CSceneData.h"
#include "game/CSystemData.h"
#include "game/GameTables.h"
#include "railway/trains/CTrainManager.h"
#include "screens/hud/CGIndMainIndicator.h"
#include "world/map/CMapSettingParam.h"

CSceneManager::CSceneManager() {
    m_GameSpd = DEFAULT_GAMESPD;
    m_Ver = VERSION;
}

CSceneManager::~CSceneManager() = default;

void CSceneManager::Awake() {
    SetupSingleton();
    m_DayCostArray.fill(0);
    m_PrevDayCostArray.fill(0);
    m_DelayEffectList.clear();
    // Seeded from the engine's generator; RndSetup replaces this generator when a known seed is
    // wanted.
    m_Random = lib::Random(engine::Random::Range(INT_MIN, INT_MAX));
    m_DefaultShader = engine::Shader::Find("Standard");
}

void CSceneManager::Start() {
    // A missing child is tolerated here because NaviParam() falls back to the shared tables when
    // m_SceneData is null.
    if (engine::Object* data = GetObject().Find("SceneDataK")) m_SceneData = data->GetComponent<CSceneData>();
    // Mission and navigator are created here, not in the constructor, so Mission() and Navi() can
    // answer null even when an instance exists, until Start has run.
    m_Mission = std::make_unique<CMission>();
    m_Navi = std::make_unique<CNavi>();
    // Off until a game is set up.
    GetObject().SetActive(false);
}

void CSceneManager::OnDestroy() {
    // Only the registered instance clears the registration; destroying another one must not make
    // the live manager unreachable.
    if (Instance() == this) ClearSingleton();
}

// ---------------------------------------------------------------------------------------
// Tables and owned objects

CMission* CSceneManager::Mission() {
    CSceneManager* const self = Instance();
    return self != nullptr ? self->m_Mission.get() : nullptr;
}

// The manager keeps ownership; the pointer is borrowed and must be checked for null at each use,
// as AddBuildMaterialImm does.
CNavi* CSceneManager::Navi() {
    CSceneManager* const self = Instance();
    return self != nullptr ? self->m_Navi.get() : nullptr;
}

const CMapSettingParam& CSceneManager::MapSettingParam() {
    return CMapSettingParam::Get();
}
const CMissionParam& CSceneManager::MissionParam() {
    return GameTables::Get().m_MissionParam;
}
const CNaviParam& CSceneManager::NaviParam() {
    CSceneManager* const self = Instance();
    // Both paths end at the same navigator table, since the scene data component reads it from the
    // shared tables too. Callers therefore get a valid reference even before the scene exists.
    if (self != nullptr && self->m_SceneData != nullptr) return self->m_SceneData->NaviParam();
    return GameTables::Get().m_NaviParam;
}
const CPaymentParam& CSceneManager::PaymentParam() {
    return GameTables::Get().m_PaymentParam;
}
const CRailTaxParam& CSceneManager::RailTaxParam() {
    return GameTables::Get().m_RailTaxParam;
}
std::shared_ptr<const engine::Shader> CSceneManager::DefaultShader() {
    const CSceneManager* const self = Instance();
    // The shader cached in Awake spares a search by name; without an instance or a cached shader
    // the search is made on each call.
    if (self != nullptr && self->m_DefaultShader) return self->m_DefaultShader;
    return engine::Shader::Find("Standard");
}
const CCalcParam& CSceneManager::CityLvupParam() {
    return GameTables::Get().m_CityLvupParam;
}
const CBuildMatBuyNumParam& CSceneManager::BuildMatBuyNumParams() {
    return GameTables::Get().m_BuildMatBuyNumParam;
}

const CLvupParam& CSceneManager::LvupParam() {
    return GameTables::Get().m_LvupParam;
}

const CLvupPassengerPointParam& CSceneManager::LvupPassengerPointParam() {
    return GameTables::Get().m_LvupPassengerPointParam;
}
const CRankParam& CSceneManager::ATSRankParam() {
    return GameTables::Get().m_ATSRankParam;
}
const CRankParam& CSceneManager::BuildRankParam() {
    return GameTables::Get().m_BuildRankParam;
}
const CRankParam& CSceneManager::CongestionRankParam() {
    return GameTables::Get().m_CongestionRankParam;
}
const CRankParam& CSceneManager::DayRankParam() {
    return GameTables::Get().m_DayRankParam;
}
const CRankParam& CSceneManager::EvolutionRankParam() {
    return GameTables::Get().m_EvolutionRankParam;
}
const CRankParam& CSceneManager::MissionRankParam() {
    return GameTables::Get().m_MissionRankParam;
}
const CRankParam& CSceneManager::MoneyRankParam() {
    return GameTables::Get().m_MoneyRankParam;
}
const CRankParam& CSceneManager::PassengerRankParam() {
    return GameTables::Get().m_PassengerRankParam;
}

// ---------------------------------------------------------------------------------------
// Map row properties. A map number outside the table reads as an empty row.

const CMapSettingParamData* CSceneManager::MapRow() const {
    // Looked up on each call instead of being cached, so a change of m_MapNo shows at once in all
    // the properties below. The result may be null, and each property supplies its own 0 or false
    // for that.
    return CMapSettingParam::Get().Row(m_MapNo);
}

std::int32_t CSceneManager::ScenarioMapNo() const {
    const auto* row = MapRow();
    return row != nullptr ? row->m_ScenarioMapNo : 0;
}
bool CSceneManager::UseFixTrainBase() const {
    const auto* row = MapRow();
    return row != nullptr && row->m_bUseFixTrainBase;
}
bool CSceneManager::DefaultTrainBase() const {
    const auto* row = MapRow();
    return row != nullptr && row->m_bDefaultTrainBase;
}
bool CSceneManager::isRevMap() const {
    const auto* row = MapRow();
    // Only a value of exactly 1 counts; any other number in the row reads as false.
    return row != nullptr && row->m_Rev == 1;
}
std::int32_t CSceneManager::PassengerMin() const {
    const auto* row = MapRow();
    return row != nullptr ? row->m_TrainPassengerMin : 0;
}
std::int32_t CSceneManager::PassengerMax() const {
    const auto* row = MapRow();
    return row != nullptr ? row->m_TrainPassengerMax : 0;
}
std::int32_t CSceneManager::GetStartStaitionInitBuildMaterialNum() const {
    const auto* row = MapRow();
    return row != nullptr ? row->m_StartStaitionMaterialNum : 0;
}

// ---------------------------------------------------------------------------------------
// Speed and pause

void CSceneManager::SetGameSpdNo(const std::int32_t no) {
    static constexpr float kFactors[] = {1.0f, 4.0f, 8.0f, 16.0f, 32.0f};
    // The factor applies to DEFAULT_GAMESPD, not to the current speed, so repeated calls do not
    // compound: step 3 gives 16 times the default whatever was set before. The range test also
    // guards the index into kFactors.
    if (no >= 0 && no <= 4) m_GameSpd = DEFAULT_GAMESPD * kFactors[no];
    m_GameSpeedNo = no;
    if (CGIndMainIndicator* hud = CGIndMainIndicator::Instance()) hud->UpdateSpeed(no);
}

void CSceneManager::SetGameSpd(const float spd) {
    // Sets a free multiplier of the default speed; the stored speed number and the indicator are
    // left as they are.
    m_GameSpd = DEFAULT_GAMESPD * spd;
}

float CSceneManager::GetGameSpd() const {
    // Pause is a separate factor of 0 or 1, so the chosen speed survives it: at four times the
    // default, a pause reads as 0 and resuming reads as four times again, with nothing to save or
    // restore.
    return m_GameSpd * m_GameTimeScale;
}

void CSceneManager::SetGamePause(const bool flag) {
    m_GameTimeScale = flag ? 0.0f : 1.0f;
    // Trains are told explicitly, in addition to the time scale. The train manager may not exist
    // yet, in which case only the scale changes.
    if (CTrainManager* trains = CTrainManager::Instance()) trains->SetPause(flag);
}

// ---------------------------------------------------------------------------------------
// Flags and events

void CSceneManager::SetHiddenLandmark(const std::int32_t x, const std::int32_t y) {
    m_HiddenLandmarkX = x;
    m_HiddenLandmarkY = y;
    // The flag is raised last, so code reacting to it finds the coordinates already in place.
    orFLG(FLAG::HIDDENLANDMARK);
}

void CSceneManager::SetATS(const std::int32_t trainId) {
    // The train id is stored before the ATS flag goes up, so a reader of the flag never sees the
    // id of an earlier event.
    m_ATSTrainId = trainId;
    if (CGIndMainIndicator* hud = CGIndMainIndicator::Instance()) hud->EnableClickMask(true);
    orFLG(FLAG::ATS);
}

void CSceneManager::AddATSNum() {
    // The count of this game stops at ATSNUM_MAX, while the player score below is still given
    // every further event.
    if (m_ATSNum < ATSNUM_MAX) ++m_ATSNum;
    if (CSystemData* system = CGameManager::SystemData())
        system->AddPlayerScore(CSystemData::ePLAYERSCORE::ATS, 1);
}

// ---------------------------------------------------------------------------------------
// Material

void CSceneManager::AddBuildMaterial(const CPaymentParam::eTYPE type) {
    // The table amount is added with its own sign. A type outside the table gives 0, which changes
    // nothing and cannot trigger the navigator line.
    AddBuildMaterialImm(PaymentParam().GetBuildMaterial(type));
}

void CSceneManager::AddBuildMaterialImm(const std::int32_t add) {
    // The old amount is needed after the update to tell a crossing of the threshold from merely
    // being below it.
    const std::int32_t before = m_BuildMaterial;
    // A plain 32-bit count that wraps rather than overflowing.
    m_BuildMaterial = static_cast<std::int32_t>(static_cast<std::uint32_t>(m_BuildMaterial) +
                                                static_cast<std::uint32_t>(add));
    const std::int32_t threshold = NaviParam().GetTypeParam(CNaviParam::eLABEL::NAVI_BUILDMATERIAL_REMAING);
    // Asks only on the way down: with a threshold of 100, going from 120 to 90 requests the line,
    // going on from 90 to 80 does not, and a refill above 100 makes the next drop count again.
    // Landing exactly on the threshold counts as crossed.
    if (before > threshold && m_BuildMaterial <= threshold) {
        if (CNavi* navi = Navi()) navi->AddNavi(CNaviParam::eLABEL::NAVI_BUILDMATERIAL_REMAING);
    }
}

void CSceneManager::AddFreeRailSetNum(const std::int32_t add) {
    // Summed in 64 bits so the clamp sees the true total; in 32 bits a large addition could wrap
    // to a negative number and be clamped to 0 instead of FREE_RAILSET_MAX.
    const std::int64_t n = static_cast<std::int64_t>(m_FreeRailSetNum) + add;
    m_FreeRailSetNum = static_cast<std::int32_t>(n < 0 ? 0 : (n > FREE_RAILSET_MAX ? FREE_RAILSET_MAX : n));
}

void CSceneManager::AddFreeBuildMaterialBuyNum(const std::int32_t add) {
    // Added as unsigned because signed overflow is undefined behaviour. Unlike the free rail
    // count, this one is not clamped.
    m_FreeBuildMaterialBuyNum = static_cast<std::int32_t>(
        static_cast<std::uint32_t>(m_FreeBuildMaterialBuyNum) + static_cast<std::uint32_t>(add));
}

// ---------------------------------------------------------------------------------------
// Clock, seasons, light

std::int32_t CSceneManager::_GetSeason(const std::int32_t day) const {
    // The day is shifted by the map's season offset and a fixed one, then reduced to a position
    // within the year. Widening before the additions keeps a very large day from overflowing.
    const std::int64_t s =
        (static_cast<std::int64_t>(day) + m_SeasonDayOfs + static_cast<std::int32_t>(eSEASON::SPRING_OFS)) %
        ONE_YEAR;
    // The eSEASON values serve as inclusive last positions of each season and are tested in rising
    // order, so each test needs only an upper limit and winter takes whatever is left.
    if (s <= static_cast<std::int32_t>(eSEASON::SPRING)) return static_cast<std::int32_t>(eSEASONNO::SPRING);
    if (s <= static_cast<std::int32_t>(eSEASON::SUMMER)) return static_cast<std::int32_t>(eSEASONNO::SUMMER);
    if (s <= static_cast<std::int32_t>(eSEASON::AUTUM)) return static_cast<std::int32_t>(eSEASONNO::AUTUM);
    return static_cast<std::int32_t>(eSEASONNO::WINTER);
}

// Expects a time of day in clock units. The result climbs from 0 to 1 between 16 and 17 o'clock,
// stays at 1 through the night and falls back between 6 and 7: half past 16 gives 0.5, a quarter
// past 6 gives 0.75.
float CSceneManager::_CalcLightAlpha(const float t) {
    constexpr float H = static_cast<float>(ONE_HOUR);
    if (t > 16 * H && t < 17 * H) return (t - 16 * H) / H;
    if (t > 6 * H && t < 7 * H) return 1.0f - (t - 6 * H) / H;
    if (t >= 17 * H || t < 6 * H) return 1.0f;
    return 0.0f;
}

float CSceneManager::CalcLightAlpha_RealTime() {
    const std::time_t now = engine::Time::Now();
    std::tm local{};
    // The reentrant form fills the local struct instead of a static buffer shared with other
    // callers.
    localtime_r(&now, &local);
    // Only the hour is passed on, without the minutes, so the answer here is 0 or 1 and never a
    // value in between: hours 6 to 16 give 0, the others 1.
    return _CalcLightAlpha(static_cast<float>(local.tm_hour * ONE_HOUR));
}

namespace {

// A step of the clock from old to time passes check; a step that wraps past midnight
// passes the rest of the old day and the start of the new one.
template <typename T>
bool PassesTime(const T checkTime, const T time, const T oldTime) {
    // A smaller new time means midnight was passed. Stepping from 23 to 1 o'clock, a check at 0
    // passes through the second test and one at 23 through the first, while one at 12 fails both.
    if (time < oldTime) return oldTime <= checkTime || checkTime <= time;
    // Both ends are inclusive, so a check time on the border between two steps passes in each of
    // them.
    return oldTime <= checkTime && checkTime <= time;
}

}  // namespace

// The new time comes before the old one; swapping them makes an ordinary step read as one past
// midnight. The whole-number and float forms share one template and so agree on the borders.
bool CSceneManager::IsTimeOver(const std::int32_t checkTime, const std::int32_t time,
                               const std::int32_t oldTime) {
    return PassesTime(checkTime, time, oldTime);
}

bool CSceneManager::IsTimeOver(const float checkTime, const float time, const float oldTime) {
    return PassesTime(checkTime, time, oldTime);
}

// ---------------------------------------------------------------------------------------
// Grid helpers. Before a game is set up the width is 0: index helpers answer 0 then
// instead of dividing by zero.

void CSceneManager::ARRAYIDX2POINT(const std::int32_t idx, std::int32_t& x, std::int32_t& y) const {
    if (m_Width == 0) {
        x = 0;
        y = 0;
        return;
    }
    // Cells are numbered row by row: with a width of 40, index 85 is x 5, y 2.
    x = idx % m_Width;
    y = idx / m_Width;
}

std::int32_t CSceneManager::POINT2BLOCKIDX(const std::int32_t x, const std::int32_t y) const {
    // Blocks are 8 by 8 cells, numbered row by row: with a width of 40 there are 5 to a row, so
    // cell (17, 9) lies in block 1 * 5 + 2 = 7. The width should be a multiple of 8, or cells past
    // the last full block share a number with the next row.
    return (y / 8) * (m_Width / 8) + x / 8;
}

// ---------------------------------------------------------------------------------------
// Shared generator

void CSceneManager::RndSetup(const std::int32_t seed) {
    // Restarts the sequence: the same seed followed by the same calls repeats the same numbers.
    // The draws below share this one state, so adding or reordering a draw anywhere shifts all
    // later results.
    m_Random = lib::Random(seed);
}

std::int32_t CSceneManager::RndRange(const std::int32_t min, const std::int32_t max) {
    return m_Random.Next(min, max);
}

float CSceneManager::RndRange(const float min, const float max) {
    return lib::libdef::RndRangeF(m_Random, min, max);
}

std::int32_t CSceneManager::RndNext(const std::int32_t max) {
    return m_Random.Next(max);
}
