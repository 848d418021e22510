/*
 * Runs the event script interpreter on small hand-made assets and reads its progress from what
 * Update returns: the index of the word it stopped at, or -1 once the script has ended or been
 * stopped. Asset packs words and strings into bytes, and Started loads and starts them. The
 * hidden-landmark figures are statics shared by all interpreters, so they outlive a script and
 * some tests reset them. The map tests add scene, map and rail managers, so that commands which
 * place things can be checked by their effect.
 */
#include "game/CEventScripte.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Resources.h"
#include "game/CGameManager.h"
#include "game/CSceneManager.h"
#include "game/GameTables.h"
#include "railway/rail/CRailManager.h"
#include "content/models/TrainModels.h"
#include "railway/trains/CTrainBase.h"
#include "railway/trains/CTrainData.h"
#include "world/map/CMapObjectManager.h"
#include "world/map/CMapObjectParamData.h"
#include "world/map/CObjectParam.h"
#include "world/map/CRndMapParam.h"

namespace {

using IF = CEventScripte::eIFCMD;

constexpr std::int32_t I(IF t) {
    return static_cast<std::int32_t>(t);
}

// Writes the lowest byte first. The cast to unsigned comes before the shifts so that negative
// words split cleanly: -1 gives four bytes of 0xFF.
void Put(std::vector<std::uint8_t>& out, std::int32_t w) {
    const auto u = static_cast<std::uint32_t>(w);
    for (int i = 0; i < 4; ++i)
        out.push_back(static_cast<std::uint8_t>(u >> (8 * i)));
}

// An asset of the given command words and string bytes; cmdBytes overrides the size field.
std::vector<std::uint8_t> Asset(const std::vector<std::int32_t>& words, const std::string& strings = {},
                                std::int32_t cmdBytes = -1) {
    // The header is four words, 16 bytes, with the command size in bytes at offset 8. A negative
    // cmdBytes means "work it out", so a negative size cannot be asked for here; a test that wants
    // one patches the bytes.
    std::vector<std::uint8_t> out;
    Put(out, 1);
    Put(out, 0);
    Put(out, cmdBytes >= 0 ? cmdBytes : static_cast<std::int32_t>(4 * words.size()));
    Put(out, 0);
    for (std::int32_t w : words)
        Put(out, w);
    out.insert(out.end(), strings.begin(), strings.end());
    return out;
}

// A started interpreter over the words.
CEventScripte Started(const std::vector<std::int32_t>& words) {
    // The byte buffer dies when this returns, so the interpreter must hold its own copy of the
    // words. EXPECT is used because ASSERT does not compile in a function that returns a value.
    CEventScripte s;
    const std::vector<std::uint8_t> a = Asset(words);
    EXPECT_TRUE(s.LoadBytes(a.data(), a.size()));
    s.Start();
    return s;
}

// Update stops at this command and returns its index however often it is called, which makes it a
// marker for where a script got to.
constexpr std::int32_t DIALOG = 7;

}  // namespace

TEST(CEventScripteTest, ReaderSplitsCommandWordsAndStrings) {
    CEventScripte s;
    EXPECT_FALSE(s.IsActive());
    EXPECT_EQ(s.Update(), -1);

    // No command words: every byte after the header is string data.
    std::vector<std::uint8_t> a = Asset({}, std::string("ab\0cd", 5));
    // The explicit length of 5 keeps the zero byte inside the string. "cd" has no closing zero and
    // is still taken as a string.
    ASSERT_TRUE(s.LoadBytes(a.data(), a.size()));
    EXPECT_TRUE(s.CmdBuff().empty());
    EXPECT_EQ(s.StringList(), (std::vector<std::string>{"ab", "cd"}));
    s.Start();
    EXPECT_EQ(s.Update(), -1);
    EXPECT_FALSE(s.IsActive());

    // A size of 10 bytes holds two words; the strings start after them, at offset 24.
    a = Asset({DIALOG, 5}, std::string("\x01\x02\x03\x04xy\0z\0", 9), 10);
    // 10 / 4 gives two whole words and the odd two bytes are not skipped: the strings begin at 16
    // + 2 * 4 = 24, so the first one keeps its four control bytes.
    ASSERT_TRUE(s.LoadBytes(a.data(), a.size()));
    EXPECT_EQ(s.CmdBuff(), (std::vector<std::int32_t>{DIALOG, 5}));
    ASSERT_EQ(s.StringList().size(), 2u);
    EXPECT_EQ(s.StringList()[0], std::string("\x01\x02\x03\x04xy"));
    EXPECT_EQ(s.StringList()[1], "z");
    EXPECT_EQ(s.m_Header.m_Ver, 1);
    EXPECT_EQ(s.GetCmd(1), 5);
    // An index outside the words reads as 0 on either side, so a stray read cannot leave the
    // buffer.
    EXPECT_EQ(s.GetCmd(2), 0);
    EXPECT_EQ(s.GetCmd(-1), 0);
    // Script numbers with a fraction are stored in thousandths.
    EXPECT_FLOAT_EQ(CEventScripte::FixFloatToFloat(1500), 1.5f);

    s.Free();
    EXPECT_TRUE(s.CmdBuff().empty());
    EXPECT_TRUE(s.StringList().empty());
    EXPECT_FALSE(s.IsActive());
}

TEST(CEventScripteTest, ReaderRefusesBrokenHeaders) {
    engine::LogCapture log;
    CEventScripte s;
    // One byte less than the 16-byte header.
    const std::vector<std::uint8_t> shortAsset(15, 0);
    EXPECT_FALSE(s.LoadBytes(shortAsset.data(), shortAsset.size()));
    std::vector<std::uint8_t> a = Asset({1, 2}, "", 12);  // claims three words, holds two
    EXPECT_FALSE(s.LoadBytes(a.data(), a.size()));
    a = Asset({}, "", -8);
    // Asset treats -8 as "work it out", so the size field at offset 8 is overwritten here: F8 FF
    // FF FF is -8, lowest byte first.
    a[8] = 0xF8, a[9] = a[10] = a[11] = 0xFF;  // negative size
    EXPECT_FALSE(s.LoadBytes(a.data(), a.size()));
    EXPECT_TRUE(s.CmdBuff().empty());
    EXPECT_EQ(s.Update(), -1);
    EXPECT_TRUE(log.Contains("CEventScripte"));
}

TEST(CEventScripteTest, LoadFindsAssetsByNameAndFreesOnAMiss) {
    const std::vector<std::uint8_t> bytes = Asset({DIALOG});
    // The bytes are captured by value because the registration stays behind after this test's
    // locals are gone.
    engine::Resources::Register<engine::TextAsset>(
        "TEST_SCRIPT_00", [bytes] { return std::make_shared<engine::TextAsset>(bytes); });
    CEventScripte s;
    ASSERT_TRUE(s.Load("TEST_SCRIPT_00"));
    s.Start();
    EXPECT_EQ(s.Update(), 0);
    // A miss does more than fail: it also drops the script loaded before it, so the old one cannot
    // run on by mistake.
    EXPECT_FALSE(s.Load("NO_SUCH_SCRIPT"));
    EXPECT_TRUE(s.CmdBuff().empty());
    EXPECT_FALSE(s.IsActive());
}

// A condition is a row of pairs, a kind and its value; operators carry an unused 0. A lone value
// holds when it is not 0, an empty condition does not hold, and an unknown kind is passed over
// together with its value. Flag 77 and variable 5 have not been set and read as 0.
TEST(CEventScripteTest, ConditionsEvaluateLeftToRight) {
    struct Case {
        const char* name;
        std::vector<std::int32_t> pairs;
        bool result;
    };
    const std::vector<Case> cases = {
        {"3 > 2", {I(IF::VALUE), 3, I(IF::BIG), 0, I(IF::VALUE), 2}, true},
        {"2 > 3", {I(IF::VALUE), 2, I(IF::BIG), 0, I(IF::VALUE), 3}, false},
        {"0 or 5", {I(IF::VALUE), 0, I(IF::OR), 0, I(IF::VALUE), 5}, false},
        {"1 or ...", {I(IF::VALUE), 1, I(IF::OR), 0, I(IF::VALUE), 0}, true},
        {"1 and 2 == 2",
         {I(IF::VALUE), 1, I(IF::AND), 0, I(IF::VALUE), 2, I(IF::EQL), 0, I(IF::VALUE), 2},
         true},
        {"0 and ...", {I(IF::VALUE), 0, I(IF::AND), 0, I(IF::VALUE), 1}, false},
        {"flag == 0", {I(IF::FLAG), 77, I(IF::EQL), 0, I(IF::VALUE), 0}, true},
        {"var != 0", {I(IF::VAR), 5, I(IF::NOTEQL), 0, I(IF::VALUE), 0}, false},
        {"2 >= 2", {I(IF::VALUE), 2, I(IF::EQLBGI), 0, I(IF::VALUE), 2}, true},
        {"3 <= 2", {I(IF::VALUE), 3, I(IF::EQLSML), 0, I(IF::VALUE), 2}, false},
        {"1 < 2", {I(IF::VALUE), 1, I(IF::SML), 0, I(IF::VALUE), 2}, true},
        {"lone 4", {I(IF::VALUE), 4}, true},
        {"unknown item skipped", {I(IF::VALUE), 3, 55, 0, I(IF::BIG), 0, I(IF::VALUE), 2}, true},
        {"no pair", {}, false},
    };
    // IF and WHILE share one layout, so the same cases serve both.
    for (const std::int32_t op : {1, 3}) {
        for (const Case& c : cases) {
            // IF/WHILE at 0 jumps to the dialog at target 1 when false, falls through to the one at L.
            const std::int32_t len = 3 + static_cast<std::int32_t>(c.pairs.size());
            // The third word is the command's full length, head included. For "3 > 2" that is 3 +
            // 6 = 9, so the dialogs sit at 9 and 10: true runs on to 9, false jumps to 10.
            std::vector<std::int32_t> words = {op, len + 1, len};
            words.insert(words.end(), c.pairs.begin(), c.pairs.end());
            words.push_back(DIALOG);
            words.push_back(DIALOG);
            CEventScripte s = Started(words);
            EXPECT_EQ(s.Update(), c.result ? len : len + 1) << c.name << " op " << op;
        }
    }
}

TEST(CEventScripteTest, JumpsGoBackAndForth) {
    // 0: break to 4; 2: dialog; 4: IF false -> back to 2.
    CEventScripte s = Started({5, 4, DIALOG, 0, 1, 2, 5, I(IF::VALUE), 0});
    // The break at 0 goes to the IF at 4; its value is 0, so it jumps back to 2, all within one
    // Update.
    EXPECT_EQ(s.Update(), 2);
    EXPECT_EQ(s.Update(), 2);  // the dialog never goes on
    // A jump at or past the end ends the script.
    CEventScripte e = Started({4, 100, DIALOG});
    EXPECT_EQ(e.Update(), -1);
    EXPECT_FALSE(e.IsActive());
}

// A stopped script returns -1 just as a finished one does, so the log line is what tells the two
// apart. The first two scripts are well formed but loop without a stop, and the limit on commands
// per Update is what ends them.
TEST(CEventScripteTest, BrokenScriptsAreStoppedWithALogLine) {
    const std::vector<std::vector<std::int32_t>> broken = {
        {4, 0},                            // endwhile to itself
        {3, 7, 5, I(IF::VALUE), 1, 4, 0},  // while true with its endwhile
        {15, 1, 2, 3},                     // rail short of operands
        {1, 0, 9, I(IF::VALUE), 1},        // condition longer than the script
        {1, 5, 2},                         // condition shorter than its head
        {5, -3},                           // jump before the start
        {0},
        {2},
        {29},
        {-1},
        {9, 1, 1},
        {14},                 // commands without a use here
        {16, 9, 0, 0, 1, 0},  // unknown stop type
    };
    for (const auto& words : broken) {
        engine::LogCapture log;
        CEventScripte s = Started(words);
        EXPECT_EQ(s.Update(), -1) << words[0];
        EXPECT_FALSE(s.IsActive());
        EXPECT_TRUE(log.Contains("script stopped")) << words[0];
    }
}

TEST(CEventScripteTest, MessageWaitsTwiceThenGoesOn) {
    CEventScripte s = Started({6, 0, DIALOG});
    // The first call stops at the message; the second steps over its two words and reaches the
    // dialog at 2 in the same call.
    EXPECT_EQ(s.Update(), 0);
    EXPECT_EQ(s.Update(), 2);
    EXPECT_EQ(s.Update(), 2);
    // A message at the end ends the script on its second call.
    CEventScripte e = Started({6, 0});
    EXPECT_EQ(e.Update(), 0);
    EXPECT_EQ(e.Update(), -1);
}

// The units are sixtieths of a second: 30 units are 0.5 s, or 15 frames at 30 frames a second, two
// units to a frame.
TEST(CEventScripteTest, WaitCountsFrameUnits) {
    engine::Engine::Reset();
    CEventScripte s = Started({8, 30, DIALOG});
    // This first call starts the wait, so it comes before any frame is counted.
    EXPECT_EQ(s.Update(), 0);
    int frames = 0;
    while (s.Update() == 0 && frames < 100) {
        engine::Engine::Frame(1.0f / 30.0f);
        ++frames;
    }
    EXPECT_EQ(frames, 15);
    EXPECT_EQ(s.Update(), 2);

    CEventScripte skipped = Started({8, 30, DIALOG});
    // Skip drops the rest of the wait and runs on to the dialog without a frame passing.
    EXPECT_EQ(skipped.Skip(), 2);

    CEventScripte zero = Started({8, 0, DIALOG});
    EXPECT_EQ(zero.Update(), 2);  // moved on, but stops for this update

    // A wait of -1 has no end; the five frames here leave it where it was.
    CEventScripte never = Started({8, -1, DIALOG});
    for (int i = 0; i < 5; ++i) {
        engine::Engine::Frame(1.0f / 30.0f);
        EXPECT_EQ(never.Update(), 0);
    }
    engine::Engine::Reset();
}

TEST(CEventScripteTest, HiddenLandmarkCommandsKeepTheirStatics) {
    engine::Engine::Reset();  // no map manager: only the shared figures change
    // Command 21 moves the origin to block (1, 2). Blocks are 8 cells wide, so the offset is (8,
    // 16), and cell (1, 1) of command 25 lands on (9, 17), the pair in the log line.
    CEventScripte s = Started({24, 3, 10, 20, 21, 1, 2, 25, 4, 1, 1, 90, 1, 1, 28, 2, 2});
    {
        engine::LogCapture log;
        EXPECT_EQ(s.Update(), -1);
        EXPECT_TRUE(log.Contains("UpdateSetHiddenLandmarkDiscoveryCmd:9,17"));
    }
    EXPECT_EQ(CEventScripte::startDay, 3);
    EXPECT_EQ(CEventScripte::periodDay, 10);
    EXPECT_EQ(CEventScripte::intervalDay, 20);
    EXPECT_EQ(s.SettingOfsX(), 8);
    EXPECT_EQ(s.SettingOfsY(), 16);

    // Weights 0, 0, 0 choose nothing and leave the last landmark's cell alone.
    CEventScripte r = Started({26, 1, 2, 3, 0, 0, 0, 5, 5, 0, 1, 1, DIALOG});
    // The words from 26 on fill 12 places, so 12 is the dialog. A placed landmark would have
    // recorded cell (5, 5); finding (9, 17) from the earlier script still there shows that nothing
    // was placed.
    EXPECT_EQ(r.Update(), 12);
    EXPECT_EQ(CEventScripte::terrainX, 9);
    EXPECT_EQ(CEventScripte::terrainY, 17);
    // A chosen piece number of -1 places nothing either.
    CEventScripte n = Started({26, -1, -1, -1, 1, 1, 1, 5, 5, 0, 1, 1, DIALOG});
    // The weights are equal and all three piece numbers are -1, so whichever is drawn, the result
    // is the same.
    EXPECT_EQ(n.Update(), 12);
    EXPECT_EQ(CEventScripte::terrainX, 9);
}

// Weights below 0 count as 0 in the weighted landmark choice.
TEST(CEventScripteTest, NegativeWeightsCountAsZero) {
    engine::Engine::Reset();
    // With -5, 0, 1 a plain sum would be -4 and choose nothing; counted as 0, 0, 1 it picks the
    // third. The large negative weight next to 3 must likewise not drag the total below 0.
    const struct {
        std::int32_t w1, w2, w3;
        bool placed;
    } cases[] = {{-5, 0, 1, true}, {-1, -1, -1, false}, {2, -7, 0, true}, {-2147483647, 3, 0, true}};
    for (const auto& c : cases) {
        // The cell is static, so one recorded by an earlier case would pass for this one's without
        // the reset.
        CEventScripte::ResetShared();
        // A fixed seed repeats the same draw in each run. The expected result does not hang on it:
        // a landmark is placed whenever some weight is above 0.
        CSceneManager::RndSetup(11);
        CEventScripte s = Started({26, 4, 5, 6, c.w1, c.w2, c.w3, 3, 4, 0, 1, 1});
        EXPECT_EQ(s.Update(), -1);
        // A placed landmark records its cell, even with no map to put it on.
        EXPECT_EQ(CEventScripte::terrainX == 3 && CEventScripte::terrainY == 4, c.placed)
            << c.w1 << "," << c.w2 << "," << c.w3;
    }
}

// One Update runs at most 100,000 commands; a script that needs more counts as endless.
TEST(CEventScripteTest, OneUpdateRunsAHundredThousandCommands) {
    engine::Engine::Reset();
    for (const std::int32_t commands : {100000, 100001}) {
        // Command 24 with its three operands just sets three figures, so it makes a cheap filler:
        // 100,000 commands are 400,000 words.
        std::vector<std::int32_t> words;
        for (std::int32_t i = 0; i < commands; ++i)
            words.insert(words.end(), {24, 1, 2, 3});
        engine::LogCapture log;
        CEventScripte s = Started(words);
        EXPECT_EQ(s.Update(), -1);
        // Both scripts return -1, so the log decides. Exactly 100,000 commands still reach the
        // end; one more is reported as endless.
        EXPECT_EQ(log.Contains("runs for ever"), commands > 100000) << commands;
    }
}

// Builds a 32 x 32 scene with its map and rail managers, so that script commands have a grid to
// write to.
class CEventScripteMapTest : public ::testing::Test {
  protected:
    void SetUp() override {
        engine::Engine::Reset();
        engine::Object::Create("GameManager")->AddComponent<CGameManager>();
        m_Scene = engine::Object::Create("SceneManager")->AddComponent<CSceneManager>();
        m_Scene->InitScene(32, 32);
        // One row for each object index, so no lookup by index misses. Rows 4 to 6 are houses and
        // the rest facilities, which is all these tests need of the table.
        for (std::int32_t i = 0; i < CMapObjectManagerDefs::OBJIDX_NUM; ++i) {
            CObjectParamData row;
            row.m_Idx = i;
            row.m_ObjType =
                i >= 4 && i <= 6 ? CMapObjectManager::eOBJTYPE::HOUSE : CMapObjectManager::eOBJTYPE::FACILITY;
            m_Table.m_Param.push_back(row);
        }
        engine::Object* root = engine::Object::Create("MapObjectManager");
        // The component borrows the fixture's table. The table must be attached before Setup runs
        // below and must outlive the map manager, which TearDown's engine reset removes first.
        engine::Object::Create("MapObjectParamK", root)->AddComponent<CMapObjectParamData>()->m_ObjectParam =
            &m_Table;
        m_Map = root->AddComponent<CMapObjectManager>();
        m_Rail = engine::Object::Create("RailManager")->AddComponent<CRailManager>();
        m_Map->Setup(false);
        m_Rail->Setup(false);
    }
    void TearDown() override {
        engine::Engine::Reset();
        // The game tables are global and not part of the engine reset, so they are put back to
        // empty by hand.
        GameTables::Mutable() = GameTables{};
    }
    CSceneManager* m_Scene = nullptr;
    CMapObjectManager* m_Map = nullptr;
    CRailManager* m_Rail = nullptr;
    CObjectParam m_Table;
};

// Block (2, 3) puts the origin at (16, 24). The rail from (1, 1) to (2, 1) thus lies at (17, 25)
// to (18, 25), the stop at (2, 1) is at (18, 25), and the train's start cell (1, 1) is (17, 25).
TEST_F(CEventScripteMapTest, OffsetsMoveRailsStopsAndCells) {
    CEventScripte s =
        Started({21, 2, 3, 15, 1, 1, 2, 1, 15, 2, 1, 3, 1, 27, 1, 3, 1, 2, 1, 17, 4, 3, 1, 1, 1, 2, 0, 0});
    EXPECT_EQ(s.Update(), -1);
    EXPECT_NE(m_Rail->GetRailNode(17, 25, 18, 25), nullptr);
    EXPECT_NE(m_Rail->GetRailNode(18, 25, 19, 25), nullptr);
    // Nothing may appear at the unshifted cells; a rail here would mean the offset was ignored.
    EXPECT_EQ(m_Rail->GetRailNode(1, 1, 2, 1), nullptr);
    CRailManager::CRailStop* stop =
        m_Rail->FindRailStop(m_Scene->POINT2ARRAYIDX(18, 25), CRailManager::eRAILSTOPTYPE::NORMAL);
    ASSERT_NE(stop, nullptr);
    EXPECT_TRUE(stop->m_bNotDefault);
    // A cargo train marks its cell as a cargo base.
    const CMapObjectManager::CMapObject* cell = m_Map->GetMapObject(17, 25);
    // The fixture has no train manager, so the mark on the cell must come about without a train
    // being made.
    ASSERT_NE(cell, nullptr);
    EXPECT_TRUE(cell->m_bCargoBase);
}

TEST_F(CEventScripteMapTest, ShippedScriptsRunToTheirEnd) {
    for (const char* kind : {"START", "GOAL", "SETTING"}) {
        for (int no : {0, 1, 2, 8, 9, 10}) {
            // The SETTING scripts are run for numbers 0 to 2; the higher ones in the list are for
            // START and GOAL.
            if (std::string(kind) == "SETTING" && no > 2) continue;
            char name[32];
            std::snprintf(name, sizeof name, "%s_%02d", kind, no);
            engine::LogCapture log;
            CEventScripte s;
            ASSERT_TRUE(s.Load(name)) << name;
            s.Start();
            EXPECT_EQ(s.Update(), -1) << name;
            // Reaching -1 is not enough, since a script stopped for an error returns it too.
            EXPECT_FALSE(log.Contains("script stopped")) << name;
        }
    }
}

// The statics one map's scripts share start from 0 with every map generation.
TEST_F(CEventScripteMapTest, GenerationStartsTheSharedFiguresAfresh) {
    CEventScripte s = Started({24, 3, 10, 20, 23, 5, 6});
    EXPECT_EQ(s.Update(), -1);
    // Set by hand to values other than 0, so that the zeros checked below can only come from the
    // generation.
    CEventScripte::terrainX = 9;
    CEventScripte::terrainY = 17;
    CSceneManager::RndSetup(3);
    m_Map->GenerateRandomMap(0, 7, -1, -1, -1);
    EXPECT_EQ(CEventScripte::startDay, 0);
    EXPECT_EQ(CEventScripte::periodDay, 0);
    EXPECT_EQ(CEventScripte::intervalDay, 0);
    EXPECT_EQ(CEventScripte::terrainX, 0);
    EXPECT_EQ(CEventScripte::terrainY, 0);
}

TEST_F(CEventScripteMapTest, GenerationRunsTheAreaScriptsAtTheirBlocks) {
    auto layout = std::make_shared<CRndMapParam>();
    layout->m_Name = "map7_param";
    CRndMapParamData start;
    start.m_X = 0, start.m_Y = 3, start.m_Type1 = 100, start.m_TypePar1 = 1;
    CRndMapParamData goal;
    goal.m_X = 2, goal.m_Y = 0, goal.m_Type1 = 200, goal.m_TypePar1 = 1;
    layout->m_Param = {start, goal};
    // The layout is entered under map number 7, the one generated next. This table is global and
    // TearDown does not clear it, so the entry is erased again below.
    CRndMapParam::Mutable()["map7_param"] = layout;
    CSceneManager::RndSetup(3);
    m_Map->GenerateRandomMap(0, 7, 0, 0, 1);
    CRndMapParam::Mutable().erase("map7_param");
    // START_00 at block (0, 3), GOAL_01 at block (2, 0), SETTING_00 over the whole map.
    EXPECT_NE(m_Rail->GetRailNode(0, 28, 1, 28), nullptr);
    // Block (0, 3) covers x 0 to 7 and y 24 to 31, so this and the check before it look at both
    // ends of a row across the block. The next one lies in block (2, 0), whose x runs from 16 to
    // 23.
    EXPECT_NE(m_Rail->GetRailNode(6, 28, 7, 28), nullptr);
    EXPECT_NE(m_Rail->GetRailNode(19, 2, 19, 3), nullptr);
    // Cell (10, 18) lies in block (1, 2), outside both area blocks.
    EXPECT_EQ(m_Map->GetMapObjectIdx(10, 18), static_cast<std::int32_t>(CMapObjectManager::eOBJIDX::HOUSE_0));
}

TEST_F(CEventScripteMapTest, TrainCommandMakesTrainsOnTheGridOnly) {
    engine::Object* o = engine::Object::Create("TrainManager");
    // The train data hangs under the manager's object by the name the manager defines, and is
    // filled before the manager is added and set up.
    auto* data = engine::Object::Create(CTrainManager::TRAIN_DATA_NAME, o)->AddComponent<CTrainData>();
    TrainModels::FillTrainData(*data);
    CTrainManager* trains = o->AddComponent<CTrainManager>();
    trains->Setup();
    constexpr std::int32_t BIG = 2147483647;
    // The operands are train number, kind, start cell, next cell and the cell of the watched stop.
    // Each refused row spoils one of these: 40, for example, is off the 32 x 32 grid.
    struct {
        std::vector<std::int32_t> words;
        bool made;
    } const cases[] = {
        {{17, 3, 1, 4, 5, 5, 5, 4, 3}, true},      // passenger 3 watching the stop at (4, 3)
        {{17, 3, 1, BIG, 5, 5, 5, 4, 3}, false},   // start cell overflows
        {{17, 3, 1, 4, 5, 5, 5, 4, -BIG}, false},  // watched stop off the grid
        {{17, 3, 1, 4, 5, 40, 5, 4, 3}, false},    // next cell off the grid
        {{17, 1, 9, 4, 5, 5, 5, 0, 0}, false},     // unknown kind
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.words[3]);
        // Four of the cases use train number 3, so the trains are set up afresh each time; the one
        // made by the first case would otherwise be found by the next.
        trains->Setup();
        engine::LogCapture log;
        CEventScripte s = Started(c.words);
        EXPECT_EQ(s.Update(), -1);
        const CTrainBase* head = trains->GetTrain(c.words[1]);
        EXPECT_EQ(head != nullptr, c.made);
        // A refused train is not skipped: it stops the whole script with a log line.
        EXPECT_EQ(log.Contains("script stopped"), !c.made);
        if (head != nullptr) {
            // The stop is kept as a cell index, so the pair (4, 3) is converted the same way
            // before comparing.
            EXPECT_EQ(head->WatchRailStopIdx(), m_Scene->POINT2ARRAYIDX(4, 3));
        }
    }
}
