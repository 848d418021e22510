/*
 * Runs the Velmo train along plans and checks what each step does to the rails, the material, the
 * day's costs and the train's position. A plan is a list of steps held by the rail manager. It is
 * made between StartVelmoMode and EndVelmoMode, or added by hand, and StartVelmoStepExec then sets
 * the train going. Each UpdateFrame slice moves it a sixtieth of a cell, and the list is emptied
 * when the plan ends. The later tests start from inside a step, or save and load a game partway.
 */
#include <gtest/gtest.h>

#include "railway/trains/CTrainV.h"
#include "support/PlanFixture.h"

namespace {

class CTrainVExecTest : public PlanFixture {
  protected:
    // Looks the train up on every call instead of keeping a pointer, which matters in the tests
    // that load a game in between.
    CTrainV* Velmo() const { return static_cast<CTrainV*>(m_Trains->GetVelmo()); }
    // Puts a step into the plan without the planner, so a test can choose steps the planner might
    // not produce. The step comes from the pool and is moved into the list, so it must not be used
    // here afterwards.
    void AddStep(MODE mode, int x, int y, int nx, int ny, int material = 0) {
        auto step = m_Rail->EmptyVelmoStepPool();
        step->Set(mode, x, y, nx, ny, 0, CStaition::eTYPE::NONE, false, 0.0f, material);
        m_Rail->AddTrainStepListImm(std::move(step));
    }
    // Slices at speed 1 (one cell takes 60 of them).
    void Slices(int n) {
        // Updates the train directly, not through the manager, so no other train moves.
        for (int i = 0; i < n; ++i)
            Velmo()->UpdateFrame(1.0f);
    }
    // Plans a run over the rails from (x, y) to (nx, ny), then confirms.
    void PlanMoveAndGo(int x, int y, int nx, int ny) {
        m_Rail->StartVelmoMode();
        // A failed ASSERT returns from this helper only, not from the test that called it, and it
        // needs a function returning void.
        ASSERT_TRUE(m_Rail->MakeMoveAStarVelmoStep(x, y, nx, ny));
        m_Rail->EndVelmoMode();
        Velmo()->StartVelmoStepExec();
    }
    // Plans from the train's point through the finger line, then confirms.
    void PlanAndGo(std::initializer_list<std::pair<int, int>> taps) {
        m_Rail->StartVelmoMode();
        for (const auto& [x, y] : taps)
            ASSERT_TRUE(Tap(x, y));
        m_Rail->EndVelmoMode();
        m_Rail->WriteLandmarkVStep();
        Velmo()->StartVelmoStepExec();
    }
};

}  // namespace

// The step begins by laying its piece: material and cost change on slice 1 and must be the same at
// the end. Sixty slices do not yet finish the step; the 61st does, leaving the train on cell 6
// with progress 0.
TEST_F(CTrainVExecTest, AStepOfOneCellEndsOnSlice61AndLaysItsPieceOnce) {
    Run({{3, 8}, {4, 8}, {5, 8}});
    SetVelmo(5, 8);
    const int material = m_Scene->BuildMaterial();
    PlanAndGo({{6, 8}});
    EXPECT_EQ(m_Rail->GetRailNode(5, 8, 6, 8), nullptr);  // planning's piece is gone again
    Slices(1);
    const RM::CRailNode* piece = m_Rail->GetRailNode(5, 8, 6, 8);
    ASSERT_NE(piece, nullptr);
    EXPECT_NE(piece->m_RailObject.Get(), nullptr);
    EXPECT_EQ(m_Scene->BuildMaterial(), material + kSetMat);
    EXPECT_EQ(Cost(COST::SETRAIL), 1);
    Slices(59);
    EXPECT_FALSE(Velmo()->IsEndVelmoStepExec());
    // Two pieces from the existing row plus the new one; a second laying would show here or in the
    // cost.
    EXPECT_EQ(m_Rail->m_RailNodeList.size(), 3u);
    Slices(1);
    EXPECT_TRUE(Velmo()->IsEndVelmoStepExec());
    EXPECT_TRUE(m_Rail->m_VelmoStepList.empty());
    EXPECT_EQ(Velmo()->X(), 6);
    EXPECT_EQ(Velmo()->Progress(), 0.0f);
    EXPECT_EQ(m_Scene->BuildMaterial(), material + kSetMat);
    EXPECT_EQ(Cost(COST::SETRAIL), 1);
}

TEST_F(CTrainVExecTest, ErasuresRefundOnlyWhatWasErased) {
    Run({{3, 8}, {4, 8}, {5, 8}, {6, 8}});
    // Called while only the row up to (6, 8) exists, so the two pieces laid next, which the plan
    // is to erase, come after it.
    m_Rail->SetupDontDestroyNode();
    Lay(6, 8, 7, 8);
    Lay(7, 8, 8, 8);
    SetVelmo(6, 8);
    const int material = m_Scene->BuildMaterial();
    m_Rail->StartVelmoMode();
    ASSERT_TRUE(m_Rail->MakeEraseAStarVelmoStep(6, 8, 8, 8, false));
    m_Rail->EndVelmoMode();
    Velmo()->StartVelmoStepExec();
    // Two steps of 61 slices need 122, so 130 is enough to finish.
    Slices(130);
    EXPECT_TRUE(Velmo()->IsEndVelmoStepExec());
    // (6,8)-(7,8) had a way on and went; (7,8)-(8,8) ends in a dead end and stays.
    EXPECT_EQ(m_Rail->GetRailNode(6, 8, 7, 8), nullptr);
    EXPECT_NE(m_Rail->GetRailNode(7, 8, 8, 8), nullptr);
    // Two ERASE steps ran but one piece went, so there is one refund and one booked cost.
    EXPECT_EQ(m_Scene->BuildMaterial(), material + kEraseMat);
    EXPECT_EQ(Cost(COST::DELRAIL), 1);
}

// The plan lays two pieces, (5,8)-(6,8) and (6,8)-(7,8). The single free set covers one of them,
// so material is charged once.
TEST_F(CTrainVExecTest, AFreeRailSetPaysForAPieceInsteadOfMaterial) {
    Run({{4, 8}, {5, 8}});
    SetVelmo(5, 8);
    m_Scene->AddFreeRailSetNum(1);
    const int material = m_Scene->BuildMaterial();
    PlanAndGo({{7, 8}});
    Slices(130);
    EXPECT_TRUE(Velmo()->IsEndVelmoStepExec());
    EXPECT_EQ(m_Scene->FreeRailSetNum(), 0);
    EXPECT_EQ(m_Scene->BuildMaterial(), material + kSetMat);
    EXPECT_EQ(Cost(COST::SETRAIL), 1);  // only the piece paid with material books its laying
}

TEST_F(CTrainVExecTest, NightHoldsAllButMoveSteps) {
    Run({{3, 8}, {4, 8}, {5, 8}});
    SetVelmo(3, 8);
    m_Rail->StartVelmoMode();
    ASSERT_TRUE(m_Rail->MakeMoveAStarVelmoStep(3, 8, 5, 8));
    // Extends the plan beyond the existing rails: two MOVE steps to (5, 8), then a step that lays
    // the piece to (6, 8).
    ASSERT_TRUE(Tap(6, 8));
    m_Rail->EndVelmoMode();
    // The clock is set after planning and before the start, so the whole execution begins at
    // night.
    m_Scene->SetDayTime(2.0f * CSceneManager::ONE_HOUR);
    Velmo()->StartVelmoStepExec();
    Slices(125);  // the two MOVE steps run at night
    // Two steps take 122 of the 125 slices. The index counts from 0, so 2 is the laying step, now
    // waiting.
    EXPECT_EQ(Velmo()->m_VelmoExecIdx, 2);
    const float held = Velmo()->Progress();
    Slices(30);
    EXPECT_EQ(Velmo()->Progress(), held);
    // The held step has not laid its piece either: waiting comes before any of its work.
    EXPECT_EQ(m_Rail->GetRailNode(5, 8, 6, 8), nullptr);
    m_Scene->SetDayTime(5.0f * CSceneManager::ONE_HOUR);
    Slices(70);
    EXPECT_TRUE(Velmo()->IsEndVelmoStepExec());
    EXPECT_NE(m_Rail->GetRailNode(5, 8, 6, 8), nullptr);
}

// Cell centres lie at half values, so cell 5 has its centre at 5.5 and the train halts at 5.0. Its
// cell is still reported as 5, and the next plan starts from that cell. The point to protect is
// the start of the way back: the first slice must leave from 5.0, not from the centre.
TEST_F(CTrainVExecTest, APlanEndingAtABufferStopsShortAndTheNextStartsThereWithoutAJump) {
    Run({{3, 8}, {4, 8}, {5, 8}});
    m_Rail->SetRailStop(RM::eRAILSTOPTYPE::BASE, 4, 8, 5, 8, 0);  // a buffer at (5, 8)
    SetVelmo(3, 8);
    PlanMoveAndGo(3, 8, 5, 8);
    Slices(200);
    ASSERT_TRUE(Velmo()->IsEndVelmoStepExec());
    const engine::Vec3 stood = Pos(Velmo());
    EXPECT_NEAR(stood.x, 5.0f, 1e-3f);  // half a cell short of the buffer's cell centre
    EXPECT_EQ(Velmo()->X(), 5);

    // Back the way it came: the train turns where it stands.
    m_Rail->StartVelmoMode();
    EXPECT_EQ(m_Rail->EditPosX(), 5);
    ASSERT_TRUE(m_Rail->MakeMoveAStarVelmoStep(5, 8, 3, 8));
    m_Rail->EndVelmoMode();
    Velmo()->StartVelmoStepExec();
    Slices(1);
    // One slice is about 1/60 of a cell, so the expected position is about 4.983; a jump to the
    // cell centre would give about 5.48.
    EXPECT_NEAR(Pos(Velmo()).x, stood.x - 0.0166666f, 1e-3f);
    Slices(200);
    EXPECT_TRUE(Velmo()->IsEndVelmoStepExec());
    // There is no buffer at this end, so the train reaches the centre of cell 3.
    EXPECT_NEAR(Pos(Velmo()).x, 3.5f, 1e-3f);
}

TEST_F(CTrainVExecTest, MaterialIsPickedUpAtStationsUpToTheCap) {
    Run({{3, 8}, {4, 8}, {5, 8}});
    CStaition* st =
        m_Map->CreateStaition(CStaition::eTYPE::SML, true, -1, 5, 8, 5, 9, false, true, false, false, false);
    ASSERT_NE(st, nullptr);
    st->SetBuildMaterial(50);
    Pay(PAY::VELMO_BUILDMATERIAL_MAX, 0, 1010);
    // With 1000 held and a cap of 1010 there is room for 10 of the station's 50, which leaves 40
    // there.
    m_Scene->SetBuildMaterialImm(1000);
    SetVelmo(3, 8);
    PlanMoveAndGo(3, 8, 5, 8);
    Slices(200);
    EXPECT_EQ(m_Scene->BuildMaterial(), 1010);
    EXPECT_EQ(st->BuildMaterial(), 40);

    // At the cap an ERASE step stops the plan before it runs.
    Run({{6, 8}, {7, 8}, {8, 8}});
    m_Rail->StartVelmoMode();
    ASSERT_TRUE(m_Rail->MakeEraseAStarVelmoStep(6, 8, 8, 8, false));
    // Makes sure the plan really begins with an ERASE step, since the checks below are about that
    // case.
    ASSERT_EQ(m_Rail->m_VelmoStepList.front()->m_Mode, MODE::ERASE);
    m_Rail->EndVelmoMode();
    Velmo()->StartVelmoStepExec();
    EXPECT_TRUE(Velmo()->IsEndVelmoStepExec());
    EXPECT_TRUE(m_Rail->m_VelmoStepList.empty());
    // The plan ended without touching the rail it was meant to erase.
    EXPECT_NE(m_Rail->GetRailNode(6, 8, 7, 8), nullptr);
}

// The steps run from cell 2 to cell 5. After 30 slices the train is halfway through the first one,
// at x = 3.0. The line's second point is the end of that step, 3.5, and the third lies 0.75 into
// the next.
TEST_F(CTrainVExecTest, TheLookAheadFollowsThePlan) {
    Run({{2, 8}, {3, 8}, {4, 8}, {5, 8}, {6, 8}});
    SetVelmo(2, 8);
    AddStep(MODE::MOVE, 2, 8, 3, 8);
    AddStep(MODE::MOVE, 3, 8, 4, 8);
    AddStep(MODE::MOVE, 4, 8, 5, 8);
    Velmo()->StartVelmoStepExec();
    Slices(30);
    // A reference to the train's own array, so the checks after CalcATSPosArray see the new
    // points.
    const auto& p = Velmo()->m_ATSPosArray;
    ASSERT_EQ(Velmo()->m_ATSPosPushNum, 3);
    EXPECT_NEAR(p[0].y, 0.5f, 1e-4f);
    EXPECT_NEAR(p[1].x, 3.5f, 1e-4f);
    EXPECT_NEAR(p[2].x, 3.5f + 0.75f, 1e-3f);

    // A stop at the next step's end cuts the line at that step's middle.
    m_Rail->SetRailStop(RM::eRAILSTOPTYPE::NORMAL, 3, 8, 4, 8, 0);
    // Called directly so that the train stays put and only the new stop can change the line. The
    // step from cell 3 to 4 spans 3.5 to 4.5, and its middle is 4.0.
    Velmo()->CalcATSPosArray();
    ASSERT_EQ(Velmo()->m_ATSPosPushNum, 3);
    EXPECT_NEAR(p[2].x, 4.0f, 1e-4f);
    EXPECT_TRUE(Velmo()->m_bATSLineUpdate);
}

// When the train stands inside a step, its point on the track must not change as a plan starts.
// Turning a step around swaps its ends and makes the progress p into 1 - p.
TEST_F(CTrainVExecTest, JoiningAPlanFromInsideAStep) {
    Run({{2, 8}, {3, 8}, {4, 8}});
    // Halfway along (3,8) -> (4,8) when the plan runs the other way: it turns where it is.
    SetVelmo(3, 8);
    Velmo()->m_Nx = 4;
    Velmo()->m_LastX = 3;
    Velmo()->m_LastY = 8;
    Velmo()->m_Progress = 0.5f;
    AddStep(MODE::MOVE, 4, 8, 3, 8);
    Velmo()->StartVelmoStepExec();
    // The plan's own step already runs back over the train's step, so none is added, and 0.5 stays
    // 1 - 0.5.
    EXPECT_EQ(m_Rail->m_VelmoStepList.size(), 1u);
    EXPECT_FLOAT_EQ(Velmo()->Progress(), 0.5f);
    EXPECT_EQ(Velmo()->X(), 4);
    // Steps are added to the end of the list, so the first case's step has to go before the next
    // case.
    m_Rail->ClearVelmoStepList();

    // An unrelated first step: the train first backs to the start of its own step.
    SetVelmo(3, 8);
    Velmo()->m_Nx = 4;
    Velmo()->m_LastX = 3;
    Velmo()->m_Progress = 0.25f;
    AddStep(MODE::MOVE, 3, 8, 2, 8);
    Velmo()->StartVelmoStepExec();
    // A step from 4 back to 3 is put in front. Progress 0.25 becomes 0.75, which is the same
    // point: 3.5 + 0.25 = 4.5 - 0.75 = 3.75.
    ASSERT_EQ(m_Rail->m_VelmoStepList.size(), 2u);
    EXPECT_EQ(m_Rail->m_VelmoStepList[0]->m_X, 4);
    EXPECT_EQ(m_Rail->m_VelmoStepList[0]->m_Nx, 3);
    EXPECT_FLOAT_EQ(Velmo()->Progress(), 0.75f);

    // A step index past the plan (a damaged save) leaves the train stopped.
    Velmo()->m_VelmoExecIdx = 9;
    // The train is set going by hand, so the stop seen after one slice comes from the index check:
    // 9 is beyond a plan of two steps.
    Velmo()->m_bStop = false;
    Slices(1);
    EXPECT_TRUE(Velmo()->IsEndVelmoStepExec());
}

// The plan is empty in both calls, and the rail and its buffer stay the same. The train's angle
// and the direction passed in change, and the answer goes from true to false.
TEST_F(CTrainVExecTest, BufferStopsSeeTheVelmoTrainsFacingWhenThePlanHasNoStep) {
    Lay(2, 2, 3, 2);
    m_Rail->SetRailStop(RM::eRAILSTOPTYPE::BASE, 3, 2, 2, 2, 0);
    SetVelmo(2, 2, 90.0f);
    EXPECT_TRUE(m_Rail->IsRailStop(2, 2, 3, 2, true, {-1, 0}));
    SetVelmo(2, 2, -90.0f);
    EXPECT_FALSE(m_Rail->IsRailStop(2, 2, 3, 2, true, {1, 0}));
}

TEST_F(CTrainVExecTest, AGameSavedDuringExecutionResumesWhereItWas) {
    MakePlan(48, 80);  // map 0's grid, which a save must match
    Run({{4, 8}, {5, 8}});
    SetVelmo(5, 8);
    PlanAndGo({{8, 8}});
    Slices(70);  // the second piece is laid and being run along
    // The first step took 61 of the 70 slices, so the save happens 9 slices into the second one.
    ASSERT_EQ(Velmo()->m_VelmoExecIdx, 1);
    const std::vector<std::uint8_t> bytes = m_Scene->SaveGameData();

    ASSERT_TRUE(m_Scene->LoadData(bytes));
    ASSERT_NE(Velmo(), nullptr);
    EXPECT_EQ(Velmo()->m_VelmoExecIdx, 1);
    // The finished first step is still in the list, because steps stay until the plan ends; the
    // saved index would point at the wrong step otherwise. Only the step still to come has its
    // point marker.
    ASSERT_EQ(m_Rail->m_VelmoStepList.size(), 3u);
    EXPECT_EQ(m_Rail->m_VelmoStepList[1]->m_RailPointSpriteRenderer.Get(), nullptr);
    EXPECT_NE(m_Rail->m_VelmoStepList[2]->m_RailPointSpriteRenderer.Get(), nullptr);
    EXPECT_FALSE(m_Rail->m_LineRendererList.empty());
    // The original piece and the two laid so far. The second step must not lay its piece again
    // after loading.
    EXPECT_EQ(m_Rail->m_RailNodeList.size(), 3u);

    // About 113 slices are left, 52 for the second step and 61 for the third.
    Slices(200);
    EXPECT_TRUE(Velmo()->IsEndVelmoStepExec());
    EXPECT_EQ(m_Rail->m_RailNodeList.size(), 4u);
    EXPECT_NE(m_Rail->GetRailNode(7, 8, 8, 8), nullptr);
}

TEST_F(CTrainVExecTest, AGameSavedDuringPlanningKeepsTheRealNetworkAndNoPlan) {
    MakePlan(48, 80);
    Run({{4, 8}, {5, 8}});
    SetVelmo(5, 8);
    m_Scene->SetMode(CSceneManager::eMODE::VELMO, CSceneManager::eSTEP::MAIN, false, false);
    m_Rail->StartVelmoMode();
    ASSERT_TRUE(Tap(8, 8));
    // The game is saved while the tapped route to (8, 8) is still only planned, so the bytes must
    // hold just the one real piece and no steps.
    const std::vector<std::uint8_t> bytes = m_Scene->SaveGameData();
    // Planning is left before loading, so the loaded game is not mixed with an open plan.
    m_Rail->CancelVelmoMode();
    m_Scene->SetMode(CSceneManager::eMODE::SERVICE, CSceneManager::eSTEP::MAIN, false, false);
    ASSERT_TRUE(m_Scene->LoadData(bytes));
    EXPECT_EQ(m_Rail->m_RailNodeList.size(), 1u);
    EXPECT_TRUE(m_Rail->m_VelmoStepList.empty());
}
