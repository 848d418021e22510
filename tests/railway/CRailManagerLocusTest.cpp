/*
 * Checks what is drawn over the map for a plan: route lines, markers, tap flags and the static
 * layer of map cells. The line and marker tests put hand-made steps in the list and call the
 * redraw themselves, while the flag test lays rail and taps. Lines and Markers turn the drawn
 * objects back into values that can be compared. Clearing the steps must also remove or give back
 * what was drawn for them.
 */
#include <gtest/gtest.h>

#include "engine/render/LineRenderer.h"
#include "support/PlanFixture.h"

namespace {

class CRailManagerLocusTest : public PlanFixture {
  protected:
    // Puts a step straight into the list without laying rail for it, so a test can combine modes
    // and directions freely.
    void AddStep(MODE mode, int x, int y, int nx, int ny) {
        auto step = m_Rail->EmptyVelmoStepPool();
        step->Set(mode, x, y, nx, ny, 0, CStaition::eTYPE::NONE, false, 0.0f, 0);
        m_Rail->AddTrainStepListImm(std::move(step));
    }
    // Each line's points as grid points.
    std::vector<std::vector<std::pair<int, int>>> Lines() const {
        std::vector<std::vector<std::pair<int, int>>> out;
        for (const auto& ref : m_Rail->m_LineRendererList) {
            const auto* line = ref.Get()->GetComponent<engine::LineRenderer>();
            std::vector<std::pair<int, int>> pts;
            for (const auto& p : line->Positions()) {
                EXPECT_FLOAT_EQ(p.y, RM::LOCUSY_OFS);
                // Points lie at cell centres and grid y runs along negative z: world x 4.5, z -2.5
                // gives (4, 2).
                pts.emplace_back(static_cast<int>(p.x - 0.5f), static_cast<int>(-p.z - 0.5f));
            }
            out.push_back(pts);
        }
        return out;
    }
    std::vector<bool> Markers() const {
        std::vector<bool> out;
        for (const auto& s : m_Rail->m_VelmoStepList)
            out.push_back(s->m_RailPointSpriteRenderer.Get() != nullptr && s->m_bRailLinePoint);
        return out;
    }
};

using P = std::vector<std::pair<int, int>>;

}  // namespace

TEST_F(CRailManagerLocusTest, OneLinePerRunOfEqualModeAndDirection) {
    AddStep(MODE::CREATE, 1, 1, 2, 1);
    AddStep(MODE::CREATE, 2, 1, 3, 1);
    AddStep(MODE::STAITION, 3, 1, 3, 2);  // adds no point and breaks nothing
    // The bend at (3, 1) stays in the same line; here only a change of mode or a reversal starts
    // another.
    AddStep(MODE::CREATE, 3, 1, 4, 2);
    AddStep(MODE::MOVE, 4, 2, 5, 2);
    AddStep(MODE::MOVE, 5, 2, 4, 2);  // turns back: a new line in the same mode
    m_Rail->UpdateVelmoLocus(0, true);
    EXPECT_EQ(Lines(),
              (std::vector<P>{{{1, 1}, {2, 1}, {3, 1}, {4, 2}}, {{4, 2}, {5, 2}}, {{5, 2}, {4, 2}}}));
    const auto* first = m_Rail->m_LineRendererList[0].Get()->GetComponent<engine::LineRenderer>();
    EXPECT_EQ(first->SharedMaterial(), m_Rail->m_EditRailMaterials_NotDepth[0]);
    EXPECT_EQ(m_Rail->m_LineRendererList[1].Get()->GetComponent<engine::LineRenderer>()->SharedMaterial(),
              m_Rail->m_EditRailMaterials_NotDepth[1]);
    EXPECT_EQ(m_Rail->m_LineRendererList[2].Get()->GetComponent<engine::LineRenderer>()->SortingOrder(), 2);

    // The train draws from the step it runs, with depth, and moves the first point along it.
    m_Rail->UpdateVelmoLocus(4, false);
    // The index counts the station step too, so step 4 is the first MOVE and two lines remain.
    // Halfway along it the first point lies between x = 4.5 and 5.5, at 5.0.
    ASSERT_EQ(Lines().size(), 2u);
    EXPECT_EQ(m_Rail->m_LineRendererList[0].Get()->GetComponent<engine::LineRenderer>()->SharedMaterial(),
              m_Rail->m_EditRailMaterials[1]);
    m_Rail->UpdateVelmoLocusNowRate(4, 0.5f);
    const auto* line = m_Rail->m_LineRendererList[0].Get()->GetComponent<engine::LineRenderer>();
    EXPECT_FLOAT_EQ(line->Positions()[0].x, 5.0f);

    m_Rail->ClearVelmoStepList();
    EXPECT_TRUE(m_Rail->m_LineRendererList.empty());
}

TEST_F(CRailManagerLocusTest, MarkersStandWhereTheModeChangesAndAtTheEnd) {
    AddStep(MODE::CREATE, 1, 1, 2, 1);
    AddStep(MODE::CREATE, 2, 1, 3, 1);
    AddStep(MODE::MOVE, 3, 1, 4, 1);
    AddStep(MODE::MOVE, 4, 1, 5, 1);
    AddStep(MODE::ERASE, 5, 1, 6, 1);
    m_Rail->UpdateVStepSetRailPointSprite();
    // A marker sits on the last step before a mode change, here steps 1 and 3, and on the plan's
    // final step.
    EXPECT_EQ(Markers(), (std::vector<bool>{false, true, false, true, true}));
    // Markers go back to the pool with their steps.
    m_Rail->ClearVelmoStepList();
    EXPECT_TRUE(m_Sprites->RailLinePointSpritePool()->IsEmpty());
    int inUse = 0;
    // Counts objects that are still active, so a marker that was given back but left showing fails
    // the test.
    for (const auto& ref : m_Sprites->RailLinePointSpritePool()->ObjectPools())
        inUse += ref.Get()->GetObject().ActiveSelf() ? 1 : 0;
    EXPECT_EQ(inUse, 0);
}

TEST_F(CRailManagerLocusTest, TwoTapsEndWithAPointFlagThenAnEndFlag) {
    Run({{4, 8}, {5, 8}});
    StartAt(5, 8);
    const auto flagOf = [this](std::size_t i) {
        return m_Rail->m_VelmoStepList[i]->m_FlagSpriteRenderer.Get();
    };
    ASSERT_TRUE(Tap(7, 8));
    ASSERT_TRUE(Tap(9, 8));
    // Each tap adds two steps, so the taps end at steps 1 and 3, and only the latest one carries
    // the end flag.
    EXPECT_EQ(flagOf(0), nullptr);
    ASSERT_NE(flagOf(1), nullptr);
    ASSERT_NE(flagOf(3), nullptr);
    EXPECT_EQ(flagOf(1)->GetSprite(), m_Sprites->m_FlagSprits[2]);  // POINT
    EXPECT_EQ(flagOf(3)->GetSprite(), m_Sprites->m_FlagSprits[1]);  // END
    // Planning's start flag and marker stand at the train.
    EXPECT_NE(m_Rail->m_StartRailLinePointSprite.Get(), nullptr);
    m_Rail->EndVelmoMode();
    EXPECT_EQ(m_Rail->m_StartRailLinePointSprite.Get(), nullptr);
}

TEST_F(CRailManagerLocusTest, TheStaticLayerShowsEnvironmentCellsAndSiteEnds) {
    using IDX = CMapObjectManagerDefs::eOBJIDX;
    m_Map->SetData(3, 4, static_cast<int>(IDX::ENV0), false, false, false, false, false);
    AddSite(CTerrainObject::eSPPOINTTYPE::BRIDGE, 6, 2, 6, 5);
    m_Points->SetupRailPoint();
    const auto* env = m_Points->TilemapEnv();
    // One tile for the environment cell and one for each end of the site; (6, 3) and (6, 4)
    // between the ends get none. Tile rows are the negated grid y.
    EXPECT_EQ(env->TileCount(), 3u);
    EXPECT_EQ(env->GetColor(3, -4), CRailPointGrid::FIELDCOLOR);
    EXPECT_EQ(env->GetColor(6, -2), CRailPointGrid::RAILCOLOR);
    EXPECT_EQ(env->GetColor(6, -5), CRailPointGrid::RAILCOLOR);
    m_Points->Clear();
    EXPECT_EQ(env->TileCount(), 0u);
}
