/*
 * Keeps the record that outlives single games and turns it into bytes and back. Saving, loading
 * and sizing share one walk over the fields, so the order of that walk is the file layout. A read
 * goes into a copy first and replaces the live record only when it is complete; otherwise the
 * defaults are restored. The indexed accessors check their number first and ignore or answer with
 * a neutral value when it is out of range. Ids of saved games use 0 as the mark of a free entry,
 * and the update methods free entries whose game is no longer among the ids passed in.
 */
#include "game/CSystemData.h"

#include <algorithm>
#include <limits>

#include "engine/platform/Screen.h"

namespace {

using eTYPE = lib::libdef::CMemoryStream::eTYPE;

// Indexed by ePLAYERSCORE, so the order must follow the enum. The size comes from NUM: a score
// added to the enum without a limit here would get 0, and AddPlayerScore would then hold it at 0.
constexpr std::array<std::int64_t, static_cast<std::size_t>(CSystemData::ePLAYERSCORE::NUM)> PLAYER_SCORE_MAX{
    999999999999,  // BOP
    999999999999,  // REVNUE
    999999999999,  // PAYMENT
    999999999,     // RAILSET
    999999999,     // RAILDEL
    999999999,     // POINT
    99999999,      // STAITION_SML
    99999999,      // STAITION_CARGO
    99999999,      // STAITION_EX_BIG
    99999999,      // STAITION_EX_SML
    99999999,      // STAITION_DEL
    99999999,      // BUY_MATERIAL
    99999999,      // CHANGE_1_TO_3
    99999999,      // CHANGE_3_TO_1
    99999999,      // DAY
    99999,         // CLEAR
    9999,          // PLAY
    9999,          // RANKA
    9999,          // RANKB
    9999,          // RANKC
    9999,          // RANKD
    9999,          // RANKE
    999999999,     // CITYBUILD
    999999999,     // CITYLVUP
    99999999,      // CITYPURCHASE
    9999,          // HIDDENLANDMARK
    999999999999,  // PASSENGER
    999999999999,  // ATS
    999999999999,  // CONGESTION
    399999996,     // FORCESTOP: four stops a touch, 99999999 touches
    999999999999,  // buff0
    999999999999,  // buff1
    999999999999,  // buff2
    999999999999,  // buff3
    999999999999,  // buff4
    999999999999,  // buff5
    999999999999,  // buff6
    999999999999,  // buff7
    999999999999,  // buff8
    999999999999,  // buff9
};

// The array is passed only so that its length N can be deduced. Testing for negative numbers first
// keeps the cast from turning -1 into a huge index.
template <class T, std::size_t N>
bool InRange(const std::array<T, N>&, const std::int32_t index) {
    return index >= 0 && static_cast<std::size_t>(index) < N;
}

bool Contains(const std::span<const std::uint32_t> ids, const std::uint32_t id) {
    return std::find(ids.begin(), ids.end(), id) != ids.end();
}

}  // namespace

// The member initialisers supply the defaults. The engine's quality settings are not touched until
// Init, DefaultSetting or LoadData calls SetQualityLevel.
CSystemData::CSystemData() = default;

// Also applies quality level 1 to the engine, so it does more than reset fields. m_ResultBestScore
// is left out on purpose of the reset below, and a new field must be added here if a failed load
// is to clear it.
void CSystemData::Init() {
    m_Ver = VERSION;
    // Walk writes m_Code as it stands and refuses any other value when reading, so it must hold
    // KEYCODE before a save.
    m_Code = KEYCODE;
    m_GameUniqueId = 0;
    m_ClearGameUniqueIds.fill(0);
    m_Flag.fill(0);
    m_Val.fill(0);
    m_ScenarioMapClears.fill(false);
    m_bFirstBestScore.fill(false);
    m_PlayerScore.fill(0);
    m_MissionClears.fill(sMissionClear{});
    m_SeVol = 10;
    m_BgmVol = 10;
    m_VoiceVol = 10;
    SetQualityLevel(1);
}

// Resets the options only; flags, scores and clear records stay as they are.
void CSystemData::DefaultSetting() {
    m_SeVol = 10;
    m_BgmVol = 10;
    m_VoiceVol = 10;
    SetQualityLevel(1);
}

std::vector<std::uint8_t> CSystemData::SaveData() {
    CMemoryStream stream;
    SaveReadorWrite(stream, eTYPE::WRITE);
    // The bytes are fetched before the stream is disposed of.
    std::vector<std::uint8_t> bytes = stream.ToBytes();
    stream.Dispose();
    return bytes;
}

bool CSystemData::LoadData(const std::span<const std::uint8_t> data) {
    CMemoryStream stream(data);
    const bool ok = SaveReadorWrite(stream, eTYPE::READ);
    stream.Dispose();
    // Reading only fills in the number. This call passes it on to the engine, whether it came from
    // the file or from the defaults.
    SetQualityLevel(m_QualityLevel);
    return ok;
}

bool CSystemData::SaveReadorWrite(CMemoryStream& stream, const CMemoryStream::eTYPE type) {
    if (type != eTYPE::READ) {
        return Walk(stream, type);
    }
    // Read into a copy so that a cut or foreign file never leaves a half-read record.
    CSystemData scratch(*this);
    // Init runs on the live record, not on the copy, so best results already in memory survive a
    // failed read while the rest returns to defaults.
    if (!scratch.Walk(stream, type)) {
        Init();
        return false;
    }
    *this = scratch;
    return true;
}

// The sequence of calls below is the file format. Moving, adding or removing one shifts every
// later field, and existing files would then be read into the wrong places. The same sequence
// serves reading, writing and sizing, so the three cannot drift apart.
bool CSystemData::Walk(CMemoryStream& stream, const CMemoryStream::eTYPE type) {
    stream.ReadorWrite(m_Code, type);
    stream.ReadorWrite(m_Ver, type);
    // The key code is tested before anything else is taken from the data. Writing and sizing skip
    // the test.
    if (type == eTYPE::READ && (stream.IsFailed() || m_Code != KEYCODE)) {
        return false;
    }
    stream.ReadorWrite(m_SeVol, type);
    stream.ReadorWrite(m_BgmVol, type);
    stream.ReadorWrite(m_VoiceVol, type);
    stream.ReadorWrite(m_QualityLevel, type);
    // The clamp runs only on reading, so writing stores the options as they are. A stored volume
    // of 37 becomes 10, and a quality level of -1 becomes 0, which SetQualityLevel can then apply.
    if (type == eTYPE::READ) {
        // Options from disk are outside input: keep them in the ranges the game offers.
        m_SeVol = std::clamp(m_SeVol, 0, 10);
        m_BgmVol = std::clamp(m_BgmVol, 0, 10);
        m_VoiceVol = std::clamp(m_VoiceVol, 0, 10);
        m_QualityLevel = std::clamp(m_QualityLevel, 0, 2);
    }
    stream.ReadorWrite(m_GameUniqueId, type);
    for (std::uint32_t& id : m_ClearGameUniqueIds) {
        stream.ReadorWrite(id, type);
    }
    for (std::int32_t& word : m_Flag) {
        stream.ReadorWrite(word, type);
    }
    for (std::int32_t& val : m_Val) {
        stream.ReadorWrite(val, type);
    }
    for (bool& clear : m_ScenarioMapClears) {
        stream.ReadorWrite(clear, type);
    }
    for (sResultParam& result : m_ResultBestScore) {
        stream.ReadorWrite(result.day, type);
        stream.ReadorWrite(result.bop, type);
        stream.ReadorWrite(result.mission_clearNum, type);
        stream.ReadorWrite(result.passengerTotal, type);
        stream.ReadorWrite(result.congestion, type);
        stream.ReadorWrite(result.atsNum, type);
        stream.ReadorWrite(result.cityBuild, type);
        stream.ReadorWrite(result.cityLvup, type);
        stream.ReadorWrite(result.rank, type);
        stream.ReadorWrite(result.minus_money, type);
    }
    for (bool& first : m_bFirstBestScore) {
        stream.ReadorWrite(first, type);
    }
    for (std::int64_t& score : m_PlayerScore) {
        stream.ReadorWrite(score, type);
    }
    for (sMissionClear& record : m_MissionClears) {
        stream.ReadorWrite(record.m_GameUniqueId, type);
        for (bool& clear : record.m_bClearArray) {
            stream.ReadorWrite(clear, type);
        }
    }
    // Stream failure is tested once at the end, which is enough because a failed read is thrown
    // away together with the copy. Writing and sizing return true.
    return !(type == eTYPE::READ && stream.IsFailed());
}

// Runs the walk in sizing mode, so the figure follows the field list without a constant to
// maintain.
std::int32_t CSystemData::GetGameDataSize() {
    CMemoryStream stream;
    SaveReadorWrite(stream, eTYPE::SIZE);
    const std::int32_t size = stream.GetTotalSize();
    stream.Dispose();
    return size;
}

// Each call uses up an id. Counting up before returning makes the first id after Init 1, which
// keeps 0 free as the mark of an empty entry. The counter is part of the system file, so numbering
// goes on after a restart only if that file is saved.
std::uint32_t CSystemData::GetGameUniqueId() {
    ++m_GameUniqueId;
    return m_GameUniqueId;
}

void CSystemData::SetFlag(const std::int32_t flagNo, const bool flag) {
    if (flagNo < 0 || flagNo >= FLAG_NUM) {
        return;
    }
    // Flags are packed 32 to a word: flag 70 is bit 6 of word 2. The work is done on unsigned
    // values so that bit 31 can be shifted and masked like the others.
    const auto bit = static_cast<std::uint32_t>(1) << (flagNo % 32);
    auto word = static_cast<std::uint32_t>(m_Flag[static_cast<std::size_t>(flagNo / 32)]);
    word = flag ? (word | bit) : (word & ~bit);
    m_Flag[static_cast<std::size_t>(flagNo / 32)] = static_cast<std::int32_t>(word);
}

bool CSystemData::GetFlag(const std::int32_t flagNo) const {
    if (flagNo < 0 || flagNo >= FLAG_NUM) {
        return false;
    }
    const auto word = static_cast<std::uint32_t>(m_Flag[static_cast<std::size_t>(flagNo / 32)]);
    return ((word >> (flagNo % 32)) & 1u) != 0;
}

void CSystemData::SetVal(const std::int32_t valueNo, const std::int32_t val) {
    if (InRange(m_Val, valueNo)) {
        m_Val[static_cast<std::size_t>(valueNo)] = val;
    }
}

// An unknown number reads as 0, which cannot be told apart from a stored 0.
std::int32_t CSystemData::GetVal(const std::int32_t valueNo) const {
    return InRange(m_Val, valueNo) ? m_Val[static_cast<std::size_t>(valueNo)] : 0;
}

bool CSystemData::IsScoreIndex(const ePLAYERSCORE type) {
    const auto index = static_cast<std::int32_t>(type);
    return index >= 0 && index < static_cast<std::int32_t>(ePLAYERSCORE::NUM);
}

// The limit works in both directions because balances and payments can be negative. With a cap of
// 9999, adding 5 to 9998 gives 9999, and taking 5 from -9998 gives -9999.
void CSystemData::AddPlayerScore(const ePLAYERSCORE type, const std::int64_t add) {
    if (!IsScoreIndex(type)) {
        return;
    }
    std::int64_t& score = m_PlayerScore[static_cast<std::size_t>(type)];
    const std::int64_t cap = GetPlayerScoreMax(type);
    std::int64_t sum = 0;
    // On overflow sum holds a wrapped value, so it is replaced by the extreme in the direction of
    // add. The clamp below then brings it to the cap.
    if (__builtin_add_overflow(score, add, &sum)) {
        sum = add > 0 ? std::numeric_limits<std::int64_t>::max() : std::numeric_limits<std::int64_t>::min();
    }
    score = std::clamp(sum, -cap, cap);
}

std::int64_t CSystemData::GetPlayerScore(const ePLAYERSCORE type) const {
    return IsScoreIndex(type) ? m_PlayerScore[static_cast<std::size_t>(type)] : 0;
}

void CSystemData::SetPlayerScore(const ePLAYERSCORE type, const std::int32_t value) {
    if (IsScoreIndex(type)) {
        m_PlayerScore[static_cast<std::size_t>(type)] = value;
    }
}

std::int64_t CSystemData::GetPlayerScoreMax(const ePLAYERSCORE type) {
    return IsScoreIndex(type) ? PLAYER_SCORE_MAX[static_cast<std::size_t>(type)] : 0;
}

void CSystemData::ClearPlayerScore() {
    m_PlayerScore.fill(0);
}

// Returns a copy, so changes to it reach the record only through SetResultBestScore. An unknown
// number gives a result with all fields at zero.
CSystemData::sResultParam CSystemData::GetResultBestScore(const std::int32_t no) const {
    return InRange(m_ResultBestScore, no) ? m_ResultBestScore[static_cast<std::size_t>(no)] : sResultParam{};
}

void CSystemData::SetResultBestScore(const std::int32_t no, const sResultParam& param) {
    if (InRange(m_ResultBestScore, no)) {
        m_ResultBestScore[static_cast<std::size_t>(no)] = param;
    }
}

// The range is 0 to 39, shorter than the 64 best results, so numbers from 40 up read false. The
// range test must stand first to guard the array access.
bool CSystemData::IsFirstBestScoreFlag(const std::int32_t no) const {
    return InRange(m_bFirstBestScore, no) && m_bFirstBestScore[static_cast<std::size_t>(no)];
}

void CSystemData::SetFirstBestScoreFlag(const std::int32_t no, const bool flag) {
    if (InRange(m_bFirstBestScore, no)) {
        m_bFirstBestScore[static_cast<std::size_t>(no)] = flag;
    }
}

void CSystemData::ScenarioMapClear(const std::int32_t no, const bool flag) {
    if (InRange(m_ScenarioMapClears, no)) {
        m_ScenarioMapClears[static_cast<std::size_t>(no)] = flag;
    }
}

bool CSystemData::IsScenarioMapClear(const std::int32_t no) const {
    return InRange(m_ScenarioMapClears, no) && m_ScenarioMapClears[static_cast<std::size_t>(no)];
}

bool CSystemData::IsMapAllClear() const {
    return IsScenarioMapClear(0) && IsScenarioMapClear(1) && IsScenarioMapClear(2);
}

// An id is stored once, in the first free entry. When all three entries are taken it is not
// stored, so UpdateCleargameUniqueId has to free those of deleted games beforehand.
void CSystemData::SetClearGameUniqueId(const std::uint32_t id) {
    if (IsClearGameUniqueId(id)) {
        return;
    }
    for (std::uint32_t& entry : m_ClearGameUniqueIds) {
        if (entry == 0) {
            entry = id;
            return;
        }
    }
}

// Free entries hold 0, so only ids handed out by GetGameUniqueId make sense here.
bool CSystemData::IsClearGameUniqueId(const std::uint32_t id) const {
    return std::find(m_ClearGameUniqueIds.begin(), m_ClearGameUniqueIds.end(), id) !=
           m_ClearGameUniqueIds.end();
}

// reqIds lists the games to keep; an empty list frees every entry. With 5, 7, 0 stored and only 7
// requested the entries become 0, 7, 0, and the next new id takes the first place.
void CSystemData::UpdateCleargameUniqueId(const std::span<const std::uint32_t> reqIds) {
    for (std::uint32_t& entry : m_ClearGameUniqueIds) {
        if (entry != 0 && !Contains(reqIds, entry)) {
            entry = 0;
        }
    }
}

// Looks for the game's own record first and falls back to the first free one. If neither exists,
// the flags are dropped and nothing changes.
void CSystemData::SetMissionClearData(const std::uint32_t uniqueId, const bool flag0, const bool flag1,
                                      const bool flag2) {
    sMissionClear* target = nullptr;
    for (sMissionClear& record : m_MissionClears) {
        if (record.m_GameUniqueId == uniqueId) {
            target = &record;  // the last match wins
        }
    }
    if (target == nullptr) {
        for (sMissionClear& record : m_MissionClears) {
            if (record.m_GameUniqueId == 0) {
                target = &record;
                break;
            }
        }
    }
    if (target == nullptr) {
        return;
    }
    target->m_GameUniqueId = uniqueId;
    // Since flags are only ever added, a call with all three false on an existing record changes
    // nothing.
    target->m_bClearArray[0] = target->m_bClearArray[0] || flag0;
    target->m_bClearArray[1] = target->m_bClearArray[1] || flag1;
    target->m_bClearArray[2] = target->m_bClearArray[2] || flag2;
}

bool CSystemData::IsMissionClearData(const std::uint32_t uniqueId, const std::int32_t missionIdx) const {
    if (missionIdx < 0 || missionIdx >= MISSION_NUM) {
        return false;
    }
    // The same record that SetMissionClearData writes: the last with this id.
    bool clear = false;
    for (const sMissionClear& record : m_MissionClears) {
        if (record.m_GameUniqueId == uniqueId) {
            clear = record.m_bClearArray[static_cast<std::size_t>(missionIdx)];
        }
    }
    return clear;
}

void CSystemData::UpdateMissionClearData(const std::span<const std::uint32_t> reqIds) {
    for (sMissionClear& record : m_MissionClears) {
        if (record.m_GameUniqueId != 0 && !Contains(reqIds, record.m_GameUniqueId)) {
            // The whole record is reset, not just its id. SetMissionClearData ORs into a free
            // record, so leftover flags would show up as cleared missions of the next game to use
            // it.
            record = sMissionClear{};
        }
    }
}

// Levels 0 and 1 use the same engine quality and differ only in frame rate, 20 against 30. Level 2
// raises the quality, aims at 60 and turns on vertical sync.
void CSystemData::SetQualityLevel(const std::int32_t level) {
    switch (level) {
        case 0:
            engine::Quality::SetLevel(0);
            engine::Quality::SetTargetFrameRate(20);
            engine::Quality::SetVSync(false);
            break;
        case 1:
            engine::Quality::SetLevel(0);
            engine::Quality::SetTargetFrameRate(30);
            engine::Quality::SetVSync(false);
            break;
        case 2:
            engine::Quality::SetLevel(1);
            engine::Quality::SetTargetFrameRate(60);
            engine::Quality::SetVSync(true);
            break;
        // Any other level leaves the engine as it was but is still stored below, so callers should
        // pass 0 to 2. Walk clamps the value it reads for that reason.
        default:
            break;
    }
    m_QualityLevel = level;
}
