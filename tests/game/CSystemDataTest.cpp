/*
 * Tests how the system record is saved, loaded and kept within its limits. Filled() builds a
 * populated record, SaveData turns it into bytes, and I32At and I64At read those bytes at fixed
 * offsets to pin the file layout. LoadData goes the other way, with SameRecord comparing the
 * result field by field in memory. One test passes the record through CSaveLoad to disk and reads
 * it in a second process. The remaining tests drive the setters at and past the edges of their
 * ranges, which the loaded data also has to respect.
 */
#include "game/CSystemData.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <limits>
#include <string>
#include <vector>

#include <sys/wait.h>
#include <unistd.h>

#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "engine/platform/Paths.h"
#include "engine/platform/Screen.h"
#include "foundation/save/CSaveLoad.h"

namespace fs = std::filesystem;
using Bytes = std::vector<std::uint8_t>;
using ePLAYERSCORE = CSystemData::ePLAYERSCORE;
using eFLAG = CGameManagerDefs::eFLAG;
using eTYPE = lib::libdef::CMemoryStream::eTYPE;

namespace {

// Resets the engine on both sides of each test, because the record writes its quality level
// through to static engine state that would otherwise carry over to the next test.
class CSystemDataTest : public ::testing::Test {
  protected:
    void SetUp() override { engine::Engine::Reset(); }
    void TearDown() override { engine::Engine::Reset(); }
};

// Joins four bytes lowest first, so the result doesn't depend on the host's byte order. The work
// is done unsigned to keep the shift into bit 31 well defined, and at() throws on a short buffer
// instead of reading past it.
std::int32_t I32At(const Bytes& b, std::size_t at) {
    std::uint32_t v = 0;
    for (int i = 0; i < 4; ++i) {
        v |= static_cast<std::uint32_t>(b.at(at + static_cast<std::size_t>(i))) << (8 * i);
    }
    return static_cast<std::int32_t>(v);
}

// The eight-byte form of I32At. Each byte is widened to 64 bits before the shift, since shifts of
// up to 56 don't fit a 32-bit operand.
std::int64_t I64At(const Bytes& b, std::size_t at) {
    std::uint64_t v = 0;
    for (int i = 0; i < 8; ++i) {
        v |= static_cast<std::uint64_t>(b.at(at + static_cast<std::size_t>(i))) << (8 * i);
    }
    return static_cast<std::int64_t>(v);
}

// A record with a distinct value in every field group.
CSystemData Filled() {
    CSystemData data;
    data.Init();
    data.SetSeVol(2);
    data.SetBgmVol(5);
    data.SetVoiceVol(7);
    data.m_QualityLevel = 2;
    data.m_GameUniqueId = 41;
    // Two of the three entries are filled, so the third stays 0 and shows how an unused entry is
    // saved.
    data.SetClearGameUniqueId(11);
    data.SetClearGameUniqueId(12);
    // The three flags hit the lowest bit of the first word, a bit in the second word and the top
    // bit of the last word.
    data.SetFlag(0, true);
    data.SetFlag(33, true);
    data.SetFlag(1023, true);
    data.SetVal(0, -5);
    data.SetVal(31, 123456);
    data.ScenarioMapClear(1, true);
    data.ScenarioMapClear(63, true);
    CSystemData::sResultParam best;
    best.day = 120;
    best.bop = -3000;
    best.mission_clearNum = 3;
    best.passengerTotal = 4567;
    best.congestion = 8;
    best.atsNum = 1;
    best.cityBuild = 22;
    best.cityLvup = 33;
    best.rank = 4;
    best.minus_money = true;
    // Slot 5, not slot 0, so that the expected offset depends on the size of one result record.
    data.SetResultBestScore(5, best);
    data.SetFirstBestScoreFlag(39, true);
    // Needs more than 32 bits, so a score cut to an int on its way to the file would show.
    data.AddPlayerScore(ePLAYERSCORE::BOP, -999999999999);
    data.AddPlayerScore(ePLAYERSCORE::buff9, 77);
    data.SetMissionClearData(9, true, false, true);
    return data;
}

// Lists the compared fields by hand. A field added to the record must be added here too, or the
// round-trip tests pass without looking at it.
bool SameRecord(const CSystemData& a, const CSystemData& b) {
    return a.m_Ver == b.m_Ver && a.m_Code == b.m_Code && a.m_SeVol == b.m_SeVol && a.m_BgmVol == b.m_BgmVol &&
           a.m_VoiceVol == b.m_VoiceVol && a.m_QualityLevel == b.m_QualityLevel &&
           a.m_GameUniqueId == b.m_GameUniqueId && a.m_ClearGameUniqueIds == b.m_ClearGameUniqueIds &&
           a.m_Flag == b.m_Flag && a.m_Val == b.m_Val && a.m_ScenarioMapClears == b.m_ScenarioMapClears &&
           a.m_ResultBestScore == b.m_ResultBestScore && a.m_bFirstBestScore == b.m_bFirstBestScore &&
           a.m_PlayerScore == b.m_PlayerScore && a.m_MissionClears == b.m_MissionClears;
}

}  // namespace

// The length is the sum of the blocks: 40 for ten leading ints, 128 for flags, 128 for values, 64
// for map clears, 64 * 37 = 2368 for best results, 40 for first-best marks, 40 * 8 = 320 for
// scores and 3 * 7 = 21 for mission records, giving 3109.
TEST_F(CSystemDataTest, SizePassEqualsTheWrittenLength) {
    CSystemData data = Filled();
    EXPECT_EQ(data.GetGameDataSize(), 3109);
    EXPECT_EQ(data.SaveData().size(), 3109u);
}

// Pins absolute offsets, so inserting, removing or reordering a field fails here even when saving
// and loading still agree with each other.
TEST_F(CSystemDataTest, PayloadIsWrittenInFieldOrder) {
    CSystemData data = Filled();
    const Bytes b = data.SaveData();
    ASSERT_EQ(b.size(), 3109u);
    EXPECT_EQ(I32At(b, 0), CSystemData::KEYCODE);
    // A key of 0 would match a file filled with zeros.
    EXPECT_NE(CSystemData::KEYCODE, 0);
    EXPECT_EQ(I32At(b, 4), 4);
    EXPECT_EQ(I32At(b, 8), 2);
    EXPECT_EQ(I32At(b, 12), 5);
    EXPECT_EQ(I32At(b, 16), 7);
    EXPECT_EQ(I32At(b, 20), 2);
    EXPECT_EQ(I32At(b, 24), 41);
    EXPECT_EQ(I32At(b, 28), 11);
    EXPECT_EQ(I32At(b, 32), 12);
    EXPECT_EQ(I32At(b, 36), 0);
    EXPECT_EQ(I32At(b, 40), 0x1);                                                // flag 0
    EXPECT_EQ(I32At(b, 44), 0x2);                                                // flag 33: bit 1 of word 1
    // Flag 1023 is bit 31 of word 31 (31 * 32 + 31). That bit alone, read as a signed int, is the
    // smallest 32-bit value.
    EXPECT_EQ(I32At(b, 40 + 31 * 4), std::numeric_limits<std::int32_t>::min());  // flag 1023
    EXPECT_EQ(I32At(b, 168), -5);
    EXPECT_EQ(I32At(b, 168 + 31 * 4), 123456);
    EXPECT_EQ(b[296 + 0], 0);
    EXPECT_EQ(b[296 + 1], 1);
    EXPECT_EQ(b[296 + 63], 1);
    // A result takes 37 bytes: nine ints and one bool byte, with no padding. Slot 5 therefore
    // starts at 360 + 185 = 545.
    const std::size_t best = 360 + 5 * 37;
    EXPECT_EQ(I32At(b, best + 0), 120);
    EXPECT_EQ(I32At(b, best + 4), -3000);
    EXPECT_EQ(I32At(b, best + 8), 3);
    EXPECT_EQ(I32At(b, best + 12), 4567);
    EXPECT_EQ(I32At(b, best + 16), 8);
    EXPECT_EQ(I32At(b, best + 20), 1);
    EXPECT_EQ(I32At(b, best + 24), 22);
    EXPECT_EQ(I32At(b, best + 28), 33);
    EXPECT_EQ(I32At(b, best + 32), 4);
    EXPECT_EQ(b[best + 36], 1);
    EXPECT_EQ(b[best + 37], 0);  // the next record's day
    // The marks start after the 64 results: 360 + 64 * 37 = 2728.
    EXPECT_EQ(b[2728 + 39], 1);
    EXPECT_EQ(b[2728 + 38], 0);
    EXPECT_EQ(I64At(b, 2768), -999999999999);
    EXPECT_EQ(I64At(b, 2768 + 39 * 8), 77);
    // Each mission record is an int id and three bool bytes, so the second record starts at 3088 +
    // 7 = 3095 and is still empty.
    EXPECT_EQ(I32At(b, 3088), 9);
    EXPECT_EQ(b[3092], 1);
    EXPECT_EQ(b[3093], 0);
    EXPECT_EQ(b[3094], 1);
    EXPECT_EQ(I32At(b, 3095), 0);
}

TEST_F(CSystemDataTest, ReadsBackEqual) {
    CSystemData data = Filled();
    const Bytes b = data.SaveData();
    CSystemData read;
    read.Init();
    EXPECT_TRUE(read.LoadData(b));
    EXPECT_TRUE(SameRecord(read, data));
    // Filled() assigns m_QualityLevel directly and bypasses SetQualityLevel, so applying level 2
    // to the engine is left to LoadData.
    EXPECT_EQ(engine::Quality::TargetFrameRate(), 60);  // the stored quality is applied
}

// Loading is all or nothing: whatever the fault and wherever it sits, the record must equal one
// that has just been initialised.
TEST_F(CSystemDataTest, RejectedOrCutFilesLeaveTheDefaults) {
    CSystemData source = Filled();
    const Bytes good = source.SaveData();

    Bytes wrongKey = good;
    wrongKey[0] ^= 0x01;
    const Bytes cut100(good.begin(), good.begin() + 100);
    // At 3108 bytes, each field but the final bool is complete. A loader that stored fields while
    // reading would already have changed the record here.
    const Bytes cutLastByte(good.begin(), good.end() - 1);
    const Bytes cutInKey(good.begin(), good.begin() + 3);

    struct Case {
        const char* name;
        const Bytes* data;
    };
    const Case cases[] = {
        {"another key code", &wrongKey},
        {"cut after 100 bytes", &cut100},
        {"last byte missing", &cutLastByte},
        {"cut in the key code", &cutInKey},
    };
    CSystemData defaults;
    defaults.Init();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new object per case, because Init keeps the best results and values left by one case
        // could blur the next.
        CSystemData data;
        data.Init();
        EXPECT_FALSE(data.LoadData(*c.data));
        EXPECT_TRUE(SameRecord(data, defaults));
        EXPECT_EQ(data.GetResultBestScore(5).day, 0) << "no best result is taken from a rejected file";
    }
}

// Options from disk come back within their ranges; any bool byte but 0 reads as true.
TEST_F(CSystemDataTest, OutOfRangeOptionsAndBoolBytesAreTamed) {
    const Bytes good = Filled().SaveData();
    // The inverse of I32At: writes the value lowest byte first at the given offset.
    const auto put32 = [](Bytes& b, std::size_t at, std::int32_t v) {
        for (int i = 0; i < 4; ++i)
            b[at + static_cast<std::size_t>(i)] =
                static_cast<std::uint8_t>(static_cast<std::uint32_t>(v) >> (8 * i));
    };
    // Volumes are clamped to 0..10 and quality to 0..2. In the first row 99 becomes 10, -5 becomes
    // 0 and quality 7 becomes 2; the third row is in range and passes unchanged.
    const struct {
        std::int32_t se, bgm, voice, quality;
        std::int32_t wantSe, wantBgm, wantVoice, wantQuality;
    } cases[] = {
        {99, -5, 10, 7, 10, 0, 10, 2},
        {-1, 11, 0, -3, 0, 10, 0, 0},
        {0, 10, 5, 1, 0, 10, 5, 1},
        {INT32_MIN, INT32_MAX, 3, INT32_MAX, 0, 10, 3, 2},
    };
    for (const auto& c : cases) {
        Bytes b = good;
        put32(b, 8, c.se);
        put32(b, 12, c.bgm);
        put32(b, 16, c.voice);
        put32(b, 20, c.quality);
        CSystemData data;
        data.Init();
        // An option out of range is corrected and is no reason to refuse the file.
        ASSERT_TRUE(data.LoadData(b));
        EXPECT_EQ(data.GetSeVol(), c.wantSe) << c.se;
        EXPECT_EQ(data.GetBgmVol(), c.wantBgm) << c.bgm;
        EXPECT_EQ(data.GetVoiceVol(), c.wantVoice) << c.voice;
        EXPECT_EQ(data.GetQualityLevel(), c.wantQuality) << c.quality;
    }
    // 2 and 0xFF are not valid stored forms of a C++ bool, so the loader has to compare the byte
    // with 0 and not copy it raw.
    for (const std::uint8_t byte : {std::uint8_t{0}, std::uint8_t{1}, std::uint8_t{2}, std::uint8_t{0xFF}}) {
        Bytes b = good;
        b[296 + 5] = byte;  // scenario map 5's clear mark
        CSystemData data;
        data.Init();
        ASSERT_TRUE(data.LoadData(b));
        EXPECT_EQ(data.IsScenarioMapClear(5), byte != 0) << int(byte);
        EXPECT_EQ(data.SaveData()[296 + 5], byte != 0 ? 1 : 0) << "written back as 0 or 1";
    }
}

// Runs in two processes. The first saves the record, then starts this same binary filtered to this
// test; the second finds the environment variable set and takes the reading branch. Since exec
// replaces the memory image, the record can reach the second run through the file alone.
TEST_F(CSystemDataTest, KeptAcrossARestart) {
    // Unset in the first process. In the second it holds the folder that the first one wrote to.
    const char* const child = std::getenv("KELBRIN_SYSTEMDATA_CHILD");
    const fs::path root =
        child != nullptr ? fs::path(child)
                         : fs::temp_directory_path() / ("kelbrin-systemdata-" + std::to_string(::getpid()));
    engine::Paths::SetRoot(root);
    engine::Object* object = engine::Object::Create("SaveLoad");
    object->AddComponent<CSaveLoad>();
    CSystemData data;
    data.Init();

    if (child != nullptr) {
        // Second run: the file written by the first process reads back whole.
        CSaveLoad::LoadReq(CSaveLoad::eSAVEDATATYPE::SYSTEM);
        // SYSTEM requests report their result and buffer under slot 3, for loading as well as
        // saving.
        ASSERT_EQ(CSaveLoad::GetResult(3), CSaveLoad::eRESULT::SUCCESS);
        const auto buffer = CSaveLoad::GetLoadBuffer(3);
        ASSERT_NE(buffer, nullptr);
        ASSERT_TRUE(data.LoadData(*buffer));
        EXPECT_TRUE(SameRecord(data, Filled()));
        // Must return here: falling through would delete the folder under test and start yet
        // another process.
        return;
    }

    // Clears anything left by an earlier run that had the same process id.
    fs::remove_all(root);
    data = Filled();
    // The callback holds a reference to the local record, so it is taken out again right after the
    // save, before data goes out of scope.
    CSaveLoad::SetSystemDataSource([&data] { return std::optional<Bytes>(data.SaveData()); });
    CSaveLoad::SaveReq(CSaveLoad::eSAVEDATATYPE::SYSTEM, false);
    CSaveLoad::SetSystemDataSource(nullptr);
    ASSERT_EQ(CSaveLoad::GetResult(3), CSaveLoad::eRESULT::SUCCESS);

    // Linux keeps a link to the running executable here, which lets the test start itself without
    // knowing its path.
    const std::string self = fs::read_symlink("/proc/self/exe").string();
    const pid_t pid = ::fork();
    ASSERT_GE(pid, 0);
    // The filter spells out this test's name, so renaming the test means changing the text too; a
    // filter that matches nothing does not run the reading branch. If exec fails, _exit ends the
    // copy at once with 127, without running the parent's exit handlers a second time.
    if (pid == 0) {
        ::setenv("KELBRIN_SYSTEMDATA_CHILD", root.c_str(), 1);
        ::execl(self.c_str(), self.c_str(), "--gtest_filter=CSystemDataTest.KeptAcrossARestart", nullptr);
        ::_exit(127);
    }
    int status = 0;
    ::waitpid(pid, &status, 0);
    // Removed before the assertions, because a failing ASSERT leaves the function and would leave
    // the folder behind.
    fs::remove_all(root);
    // False when the second process was ended by a signal, in which case there is no exit code to
    // compare.
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
}

TEST_F(CSystemDataTest, FlagsAndValues) {
    CSystemData data;
    data.Init();
    data.SetFlag(1024, true);
    data.SetFlag(-1, true);
    // The record holds 1024 flags in 32 words. Setting flag 1024 or -1 must not reach a
    // neighbouring word or change one inside the range.
    for (const std::int32_t word : data.m_Flag) {
        EXPECT_EQ(word, 0);
    }
    EXPECT_FALSE(data.GetFlag(1024));
    EXPECT_FALSE(data.GetFlag(-1));

    data.SetFlag(33, true);
    // 33 / 32 selects word 1 and 33 % 32 selects bit 1, hence 0x2.
    EXPECT_EQ(data.m_Flag[1], 0x2);
    EXPECT_TRUE(data.GetFlag(33));
    data.SetFlag(eFLAG::MAP_OPENED_5, true);
    EXPECT_TRUE(data.GetFlag(535));
    data.SetFlag(eFLAG::F1023, true);
    EXPECT_TRUE(data.GetFlag(1023));
    data.SetFlag(33, false);
    EXPECT_FALSE(data.GetFlag(33));
    EXPECT_EQ(data.m_Flag[1], 0);

    // Flags are saved by position, so these numbers are part of the file format: renumbering the
    // enum would change what existing files mean.
    EXPECT_EQ(static_cast<int>(eFLAG::MISSION_ACHIEVEMENT_STAGE_4_2), 269);
    EXPECT_EQ(static_cast<int>(eFLAG::MAP_OPEN_ACH_2), 512);
    EXPECT_EQ(static_cast<int>(CGameManagerDefs::eVAL::ACH_NONE), 48);

    data.SetVal(31, 9);
    data.SetVal(32, 9);
    data.SetVal(-1, 9);
    EXPECT_EQ(data.GetVal(31), 9);
    // Index 32 is one past the last value. The write above was dropped, and reading it gives 0,
    // not 9.
    EXPECT_EQ(data.GetVal(32), 0);
    EXPECT_EQ(data.GetVal(CGameManagerDefs::eVAL::V0031), 9);
}

// A cap applies in both directions: a score is held between -max and +max of its kind.
TEST_F(CSystemDataTest, PlayerScoresStayWithinTheirCaps) {
    CSystemData data;
    data.Init();
    // 9998 + 5 would be 10003 and is held at 9999.
    data.SetPlayerScore(ePLAYERSCORE::PLAY, 9998);
    data.AddPlayerScore(ePLAYERSCORE::PLAY, 5);
    EXPECT_EQ(data.GetPlayerScore(ePLAYERSCORE::PLAY), 9999);

    data.AddPlayerScore(ePLAYERSCORE::PAYMENT, -5000000000000);
    EXPECT_EQ(data.GetPlayerScore(ePLAYERSCORE::PAYMENT), -999999999999);

    data.AddPlayerScore(ePLAYERSCORE::FORCESTOP, std::numeric_limits<std::int64_t>::max());
    EXPECT_EQ(data.GetPlayerScore(ePLAYERSCORE::FORCESTOP), 399999996);
    // The score is already at its cap, so the plain sum would overflow 64 bits. The addition has
    // to limit the result without wrapping to a negative number.
    data.AddPlayerScore(ePLAYERSCORE::FORCESTOP, std::numeric_limits<std::int64_t>::max());
    EXPECT_EQ(data.GetPlayerScore(ePLAYERSCORE::FORCESTOP), 399999996);
    // Gives -1, as the condition is true. Adding the smallest 64-bit value to it would then
    // overflow downwards.
    data.SetPlayerScore(ePLAYERSCORE::BOP, std::numeric_limits<std::int64_t>::max() > 0 ? -1 : 0);
    data.AddPlayerScore(ePLAYERSCORE::BOP, std::numeric_limits<std::int64_t>::min());
    EXPECT_EQ(data.GetPlayerScore(ePLAYERSCORE::BOP), -999999999999);

    struct Cap {
        ePLAYERSCORE type;
        std::int64_t max;
    };
    const Cap caps[] = {
        {ePLAYERSCORE::BOP, 999999999999},
        {ePLAYERSCORE::RAILSET, 999999999},
        {ePLAYERSCORE::STAITION_SML, 99999999},
        {ePLAYERSCORE::CLEAR, 99999},
        {ePLAYERSCORE::RANKE, 9999},
        {ePLAYERSCORE::CITYPURCHASE, 99999999},
        {ePLAYERSCORE::HIDDENLANDMARK, 9999},
        {ePLAYERSCORE::FORCESTOP, 399999996},
        {ePLAYERSCORE::buff0, 999999999999},
        {ePLAYERSCORE::NONE, 0},
    };
    for (const Cap& c : caps) {
        EXPECT_EQ(CSystemData::GetPlayerScoreMax(c.type), c.max) << static_cast<int>(c.type);
    }

    // Out-of-range kinds are ignored and read 0.
    data.AddPlayerScore(ePLAYERSCORE::NONE, 5);
    data.AddPlayerScore(ePLAYERSCORE::NUM, 5);
    data.SetPlayerScore(static_cast<ePLAYERSCORE>(99), 5);
    EXPECT_EQ(data.GetPlayerScore(ePLAYERSCORE::NONE), 0);
    EXPECT_EQ(data.GetPlayerScore(ePLAYERSCORE::NUM), 0);

    data.SetPlayerScore(ePLAYERSCORE::DAY, -7);
    EXPECT_EQ(data.GetPlayerScore(ePLAYERSCORE::DAY), -7);
    data.ClearPlayerScore();
    // PAYMENT was left at its negative cap earlier in this test, so 0 shows that the clear reached
    // it.
    EXPECT_EQ(data.GetPlayerScore(ePLAYERSCORE::PAYMENT), 0);
}

TEST_F(CSystemDataTest, MapClearsBestResultsAndTheirIndexes) {
    CSystemData data;
    data.Init();
    data.ScenarioMapClear(0, true);
    data.ScenarioMapClear(1, true);
    EXPECT_FALSE(data.IsMapAllClear());
    data.ScenarioMapClear(2, true);
    // Maps 0, 1 and 2 are enough; the other clear marks are still unset.
    EXPECT_TRUE(data.IsMapAllClear());

    CSystemData::sResultParam result;
    result.rank = 2;
    data.SetResultBestScore(63, result);
    data.SetResultBestScore(64, result);
    data.SetResultBestScore(-1, result);
    EXPECT_EQ(data.GetResultBestScore(63).rank, 2);
    EXPECT_EQ(data.GetResultBestScore(64), CSystemData::sResultParam{});
    // First-best marks number 40, fewer than the 64 results, so this index is out of range for one
    // and valid for the other.
    data.SetFirstBestScoreFlag(40, true);
    EXPECT_FALSE(data.IsFirstBestScoreFlag(40));
    data.ScenarioMapClear(64, true);
    EXPECT_FALSE(data.IsScenarioMapClear(64));

    // Init keeps the best results.
    data.Init();
    EXPECT_EQ(data.GetResultBestScore(63).rank, 2);
    EXPECT_FALSE(data.IsScenarioMapClear(0));
}

TEST_F(CSystemDataTest, ClearedGameIdsAndMissionClearRecords) {
    CSystemData data;
    data.Init();
    data.SetClearGameUniqueId(5);
    // A repeated id must not take a second entry. With three entries in all, 7 would otherwise
    // find no room.
    data.SetClearGameUniqueId(5);
    data.SetClearGameUniqueId(6);
    data.SetClearGameUniqueId(7);
    data.SetClearGameUniqueId(8);  // no free entry
    EXPECT_TRUE(data.IsClearGameUniqueId(7));
    EXPECT_FALSE(data.IsClearGameUniqueId(8));
    // Ids missing from the passed list are dropped, so 6 goes while 5 and 7 stay.
    const std::vector<std::uint32_t> saved{5, 7};
    data.UpdateCleargameUniqueId(saved);
    EXPECT_FALSE(data.IsClearGameUniqueId(6));
    EXPECT_TRUE(data.IsClearGameUniqueId(5));

    data.SetMissionClearData(7, true, false, false);
    // Marks add up over calls: passing false for the first goal leaves the true from the call
    // before.
    data.SetMissionClearData(7, false, true, false);
    EXPECT_TRUE(data.IsMissionClearData(7, 0));
    EXPECT_TRUE(data.IsMissionClearData(7, 1));
    EXPECT_FALSE(data.IsMissionClearData(7, 2));
    EXPECT_FALSE(data.IsMissionClearData(7, 3));
    EXPECT_FALSE(data.IsMissionClearData(8, 0));

    data.SetMissionClearData(5, false, false, true);
    data.SetMissionClearData(6, true, true, true);
    data.SetMissionClearData(9, true, true, true);  // all three records in use
    EXPECT_FALSE(data.IsMissionClearData(9, 0));

    const std::vector<std::uint32_t> kept{5};
    data.UpdateMissionClearData(kept);
    EXPECT_FALSE(data.IsMissionClearData(7, 0));
    EXPECT_TRUE(data.IsMissionClearData(5, 2));
    // Game 7 held record 0. It is emptied, and game 5 is still found although its record comes
    // later.
    EXPECT_EQ(data.m_MissionClears[0], CSystemData::sMissionClear{});

    // Not a plain getter: each call hands out the next id. Numbering starts at 1, which leaves 0
    // free to mark an unused entry.
    EXPECT_EQ(data.GetGameUniqueId(), 1u);
    EXPECT_EQ(data.GetGameUniqueId(), 2u);
}

TEST_F(CSystemDataTest, QualityLevelsAndVolumes) {
    struct Case {
        std::int32_t level;
        int engineLevel;
        int fps;
        bool vsync;
    };
    // Levels 0 and 1 share engine level 0 and differ in frame rate; level 2 also switches vertical
    // sync on.
    const Case cases[] = {{0, 0, 20, false}, {1, 0, 30, false}, {2, 1, 60, true}};
    CSystemData data;
    for (const Case& c : cases) {
        data.SetQualityLevel(c.level);
        EXPECT_EQ(data.GetQualityLevel(), c.level);
        EXPECT_EQ(engine::Quality::Level(), c.engineLevel);
        EXPECT_EQ(engine::Quality::TargetFrameRate(), c.fps);
        EXPECT_EQ(engine::Quality::VSync(), c.vsync);
    }
    // The setter stores 3 as given, whereas loading limits quality to 2. The engine keeps the 60
    // frames that level 2 had set.
    data.SetQualityLevel(3);
    EXPECT_EQ(data.GetQualityLevel(), 3);
    EXPECT_EQ(engine::Quality::TargetFrameRate(), 60);

    data.SetSeVol(7);
    data.SetBgmVol(0);
    data.SetVoiceVol(12);  // stored unchanged
    // The rate is the volume divided by 10, so the 12 stored above gives 1.2, beyond full volume.
    EXPECT_FLOAT_EQ(data.GetSeVolRate(), 0.7f);
    EXPECT_FLOAT_EQ(data.GetBgmVolRate(), 0.0f);
    EXPECT_FLOAT_EQ(data.GetVoiceVolRate(), 1.2f);
    data.DefaultSetting();
    EXPECT_EQ(data.GetVoiceVol(), 10);
    EXPECT_EQ(data.GetQualityLevel(), 1);
}
