/*
 * Checks the sprites that CSpriteManager hands out: pooled rail line points, flags and station
 * site markers, popups built from templates, and pooled number effects. The fixture instantiates
 * the manager and runs one frame before a test asks for anything. Tests then request a sprite and
 * read back its position, picture, material or active state. Where display depends on the game,
 * they also create a camera or scene manager, change its mode and run frames so the popups react.
 * The switch marker comes straight from its template, without a request to the manager.
 */
#include "foundation/sprites/CSpriteManager.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/anim/Animator.h"
#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "engine/core/Templates.h"
#include "engine/ui/WorldText.h"
#include "foundation/sprites/CPointPopupSprite.h"
#include "game/CSceneManager.h"
#include "world/camera/CCamera.h"
#include "world/map/ColorArray.h"
#include "support/EngineFixture.h"

namespace {

using eFLAG = CSpriteManager::eFLAGTYPE;
using ePOPUP = CSpriteManager::ePOPUPTYPE;

// The positions are float sums, so each component gets a tolerance of 1e-4. The checks are
// non-fatal, so a test goes on after a mismatch.
void ExpectNear(const engine::Vec3& a, const engine::Vec3& b) {
    EXPECT_NEAR(a.x, b.x, 1e-4f);
    EXPECT_NEAR(a.y, b.y, 1e-4f);
    EXPECT_NEAR(a.z, b.z, 1e-4f);
}

class CSpriteManagerTest : public testsupport::EngineFixture {
  protected:
    void SetUp() override {
        EngineFixture::SetUp();
        m_Manager = engine::Templates::Instantiate("SpriteManager")->GetComponent<CSpriteManager>();
        m_Carrier = engine::Object::Create("Carrier");
        // Off the origin, so a popup's world position shows whether its parent was applied: the
        // offset (0, 1.5, 0) must come out as (5, 1.5, -5).
        m_Carrier->GetTransform().SetPosition({5, 0, -5});
        Frames(1);  // the manager finds its sprite set on its first frame
    }

    CSpriteManager* m_Manager = nullptr;
    engine::Object* m_Carrier = nullptr;
};

}  // namespace

TEST_F(CSpriteManagerTest, RailLinePointsRunOutAtThirtyFourAndComeBack) {
    ASSERT_NE(m_Manager, nullptr);
    std::vector<engine::SpriteRenderer*> points;
    // Entries 0 to 32 use up the pool, so the 34th request must give null instead of growing it.
    // Odd entries pass true as the third argument, which selects the material compared below.
    for (int i = 0; i < 33; ++i) {
        points.push_back(m_Manager->GetEmptyRailLinePointFlag(i, 2, i % 2 == 1));
        ASSERT_NE(points.back(), nullptr) << i;
    }
    EXPECT_EQ(m_Manager->GetEmptyRailLinePointFlag(0, 0, false), nullptr);

    // Cell (3, 2) maps to its centre: x is 3 + 0.5 and z is -(2 + 0.5), because rows run towards
    // negative z. Entry 3 is odd, hence material 1.
    engine::SpriteRenderer* p = points[3];
    ExpectNear(p->GetTransform().Position(), {3.5f, CRailManager::LOCUSY_OFS, -2.5f});
    ExpectNear(p->GetTransform().LocalScale(), {2, 2, 2});
    EXPECT_EQ(p->SharedMaterial(), m_Manager->m_RailLinePointMaterials[1]);
    EXPECT_EQ(points[2]->SharedMaterial(), m_Manager->m_RailLinePointMaterials[0]);
    EXPECT_EQ(m_Manager->GetRailLinePointNotDepthMaterial(), m_Manager->m_RailLinePointMaterials[0]);

    using M = CRailManager::eVELMOMODE;
    const struct {
        M mode;
        // ERASE and STAITION share picture 2, so four modes need just three pictures.
        int sprite;
    } cases[] = {{M::CREATE, 0}, {M::MOVE, 1}, {M::ERASE, 2}, {M::STAITION, 2}};
    for (const auto& c : cases) {
        m_Manager->SetRailLinePointSprite(p, c.mode);
        EXPECT_EQ(p->GetSprite(), m_Manager->m_RailLinePointSprites[static_cast<std::size_t>(c.sprite)]);
    }

    // The pool is used up, so the entry given back is the only free one and the next request must
    // return that same renderer.
    m_Manager->RailLinePointSpritePool()->Back(points[7]);
    EXPECT_EQ(m_Manager->GetEmptyRailLinePointFlag(9, 9, false), points[7]);
    m_Manager->Clear();
    EXPECT_FALSE(points[0]->GetObject().ActiveSelf());
}

TEST_F(CSpriteManagerTest, FlagsLieOnTheirPointUntilThePoolIsEmpty) {
    engine::SpriteRenderer* flag = m_Manager->GetEmptyPointFlag(3, 4, eFLAG::END);
    ASSERT_NE(flag, nullptr);
    // Cell (3, 4) lands at x 4 and z -3.64, not at the centre (3.5, -4.5) that a rail line point
    // would take. The pitch of 90 degrees lays the flag flat.
    ExpectNear(flag->GetTransform().Position(), {4, 0, -3.64f});
    ExpectNear(flag->GetTransform().EulerAngles(), {90, 0, 0});
    EXPECT_EQ(flag->GetSprite(), m_Manager->m_FlagSprits[1]);
    m_Manager->SetPointFlagSprite(flag, eFLAG::POINT);
    EXPECT_EQ(flag->GetSprite(), m_Manager->m_FlagSprits[2]);
    // Starts at 1 because the flag taken above already holds one entry.
    for (int i = 1; i < CSpriteManager::FLAGOBJECTPOOL_MAX; ++i)
        ASSERT_NE(m_Manager->GetEmptyPointFlag(i, 0, eFLAG::START), nullptr);
    EXPECT_EQ(m_Manager->GetEmptyPointFlag(0, 0, eFLAG::START), nullptr);
}

TEST_F(CSpriteManagerTest, StationSiteMarkersFaceTheRailAndShowTheirKind) {
    using T = CGIndStaitionLandSpriteSet::eTYPE;
    // The first pair, (6, 3), is the rail cell and the second, (5, 3), the site. The marker stands
    // on the centre of the site; the rail cell only decides which way it turns.
    CGIndStaitionLandSpriteSet* set = m_Manager->GetEmptyStaitionLand(6, 3, 5, 3, T::BUILD_BIG);
    ASSERT_NE(set, nullptr);
    ExpectNear(set->GetTransform().Position(), {5.5f, 0, -3.5f});
    EXPECT_NEAR(set->GetTransform().EulerAngles().y, 180.0f, 1e-3f);
    EXPECT_TRUE(set->IsBuildLand());
    EXPECT_EQ(set->Rx(), 6);
    EXPECT_EQ(set->Sx(), 5);
    ASSERT_EQ(set->m_Staitions.size(), 4u);
    // There is one renderer per kind and just the current kind's is enabled; for BUILD_BIG that is
    // entry 1.
    for (std::size_t i = 0; i < 4; ++i)
        EXPECT_EQ(set->m_Staitions[i]->Enabled(), i == 1) << i;
    EXPECT_FLOAT_EQ(set->m_Staitions[1]->GetColor().g, 0.92156863f);

    // A change of kind must switch the old renderer off as well as the new one on, or two markers
    // would overlap.
    set->SetType(5, 4, 5, 3, T::NEW_SML);
    EXPECT_TRUE(set->m_Staitions[2]->Enabled());
    EXPECT_FALSE(set->m_Staitions[1]->Enabled());
    EXPECT_FALSE(set->IsEmptyLand());
    set->SetType(1, 1, 1, 1, static_cast<T>(9));  // unknown: values only
    // The renderer of the last known kind stays on, although the coordinates have already changed.
    EXPECT_TRUE(set->m_Staitions[2]->Enabled());
    EXPECT_EQ(set->Rx(), 1);

    // The marker above is one of the 16, so 15 more requests succeed before the pool gives null.
    for (int i = 1; i < 16; ++i)
        ASSERT_NE(m_Manager->GetEmptyStaitionLand(0, 1, 0, 0, T::LAND_SML), nullptr);
    EXPECT_EQ(m_Manager->GetEmptyStaitionLand(0, 1, 0, 0, T::LAND_SML), nullptr);
}

TEST_F(CSpriteManagerTest, PopupsTakeTheirTemplateScaleKindAndPicture) {
    engine::Transform* parent = &m_Carrier->GetTransform();
    CPopupSprite* velmo = m_Manager->CreatePopup(ePOPUP::VELMO, 0, {0, 1.5f, 0}, {}, parent);
    ASSERT_NE(velmo, nullptr);
    EXPECT_EQ(velmo->GetObject().Name(), "PopupTrainSprite");
    EXPECT_EQ(velmo->GetObject().Parent(), m_Carrier);
    ExpectNear(velmo->GetTransform().LocalScale(), {0.6f, 0.6f, 0.6f});
    ExpectNear(velmo->GetTransform().Position(), {5, 1.5f, -5});
    EXPECT_EQ(velmo->m_NotDispType, CPopupSprite::eNOTDISPTYPE::VIEW);
    EXPECT_EQ(velmo->m_SpriteRenderer->GetSprite(), m_Manager->m_PopupSprites[12]);
    // The run height comes from the offset passed in, the edit height does not: it is 0.8 although
    // the offset was 1.5.
    EXPECT_FLOAT_EQ(velmo->m_LocalRunOffsetY, 1.5f);
    EXPECT_FLOAT_EQ(velmo->m_LocalEditOffsetY, 0.8f);

    CPopupSprite* start = m_Manager->CreatePopup(ePOPUP::START, 7, {0, 2, 0}, {}, parent);
    ASSERT_NE(start, nullptr);
    EXPECT_EQ(start->GetObject().Name(), "PopupSprite");
    EXPECT_EQ(start->m_Type, CPopupSprite::eTYPE::BUILDMATERIAL);
    EXPECT_EQ(start->ObjIdx(), 7);
    // START takes its picture from m_SpriteData, while VELMO above takes one from m_PopupSprites.
    EXPECT_EQ(start->m_SpriteRenderer->GetSprite(), m_Manager->m_SpriteData->GetSprite(0));
    EXPECT_FLOAT_EQ(start->m_NumberLocalPos.y - start->m_NumberLocalDefaultPos.y, 1.0f);
    EXPECT_TRUE(start->m_NumberText->GetObject().ActiveSelf());
    EXPECT_FALSE(start->m_ColliderObject->ActiveSelf());

    // GOAL carries no material count, so its type is NONE and its number stays hidden, unlike
    // START.
    CPopupSprite* goal = m_Manager->CreatePopup(ePOPUP::GOAL, 0, {}, {}, parent);
    EXPECT_EQ(goal->m_Type, CPopupSprite::eTYPE::NONE);
    EXPECT_FALSE(goal->m_NumberText->GetObject().ActiveSelf());
    EXPECT_EQ(goal->m_SpriteRenderer->GetSprite(), m_Manager->m_SpriteData->GetSprite(1));

    CPopupSprite* tkaro = m_Manager->CreatePopup(ePOPUP::TKARO, 0, {}, {}, parent);
    EXPECT_TRUE(tkaro->m_bCollider);
    EXPECT_TRUE(tkaro->m_ColliderObject->ActiveSelf());
    EXPECT_EQ(tkaro->m_SpriteRenderer->GetSprite(), velmo->m_SpriteRenderer->GetSprite());

    // Cut to 16 entries, the list has no picture for CARGOSTAITION. The popup must still be made,
    // with a null sprite, instead of reading past the end.
    m_Manager->m_PopupSprites.resize(16);
    CPopupSprite* cargo = m_Manager->CreatePopup(ePOPUP::CARGOSTAITION, 0, {}, {}, parent);
    EXPECT_EQ(cargo->m_SpriteRenderer->GetSprite(), nullptr);
    EXPECT_EQ(cargo->m_Type, CPopupSprite::eTYPE::BUILDMATERIAL);

    CPopupSprite* crowd = m_Manager->CreateCrowded({0, 1.2f, 0}, {}, parent);
    ASSERT_NE(crowd, nullptr);
    EXPECT_FLOAT_EQ(crowd->m_LocalEditOffsetY, 0.0f);
    EXPECT_EQ(m_Manager->CreatePopup(ePOPUP::NONE, 0, {}, {}, parent), nullptr);
}

TEST_F(CSpriteManagerTest, NumberPopupsOnlyInServiceAndBackAfterTheirRise) {
    auto* scene = engine::Object::Create("SceneManager")->AddComponent<CSceneManager>();
    scene->GetObject().SetActive(false);  // only its mode is read
    // The pool keeps idle effects as inactive objects, so live ones are counted by their active
    // state and not by the pool's size.
    const auto active = [&] {
        int n = 0;
        for (const auto& e : m_Manager->m_PopupEffectPool->ObjectPools())
            n += e->GetObject().ActiveSelf() ? 1 : 0;
        return n;
    };
    // Outside SERVICE mode a request must leave the whole pool idle.
    scene->SetMode(CSceneManager::eMODE::VELMO, CSceneManager::eSTEP::INIT, false, false);
    m_Manager->CreatePopupEffect(CPopupEffect::eType::MONEY, 100, {1, 1, 1});
    EXPECT_EQ(active(), 0);
    scene->SetMode(CSceneManager::eMODE::SERVICE, CSceneManager::eSTEP::INIT, false, false);
    // Two requests more than the pool holds: the active count must stop at the limit.
    for (int i = 0; i < CSpriteManager::POPUPEFFECT_MAX + 2; ++i)
        m_Manager->CreatePopupEffect(CPopupEffect::eType::MATERIAL, i, {1, 1, 1});
    EXPECT_EQ(active(), CSpriteManager::POPUPEFFECT_MAX);
    // At 30 fps, 45 frames make 1.5 s, enough for the effects to finish and go back to the pool.
    Frames(45);  // the rise lasts 1.2 s
    EXPECT_EQ(active(), 0);
}

TEST_F(CSpriteManagerTest, NumberPopupSignColourAndPlate) {
    // Taken straight from the pool, so no scene manager or mode is needed to test Setup by itself.
    CPopupEffect* e = m_Manager->m_PopupEffectPool->GetEmpty();
    ASSERT_NE(e, nullptr);
    // A gain gets a plus sign; zero gets no sign and shares the loss colour. The plate follows the
    // digit count without the sign: 999 has three digits and uses plate 0, -4321 has four and uses
    // plate 1, 12345 has five and uses plate 2, and -1000000 has seven and uses plate 3.
    const struct {
        int num;
        const char* text;
        bool gain;
        std::size_t plate;
    } cases[] = {{7, "+7", true, 0},     {0, "0", false, 0},         {-4321, "-4321", false, 1},
                 {999, "+999", true, 0}, {12345, "+12345", true, 2}, {-1000000, "-1000000", false, 3}};
    // The number colours: gain and loss come from the game's table.
    ColorArray& colors = ColorArray::MutableUINumberColorParam();
    // The colour table is shared by the whole process, so it is copied here and put back after the
    // loop. The loop uses only non-fatal checks, so a mismatch cannot skip the restore.
    const ColorArray kept = colors;
    colors.colors = {engine::Color{0, 1, 0, 1}, engine::Color{1, 0, 0, 1}};
    for (const auto& c : cases) {
        e->Setup(CPopupEffect::eType::MATERIAL, c.num);
        EXPECT_EQ(e->m_Text->GetText(), c.text);
        EXPECT_EQ(e->m_Text->GetColor().ToRGBA8(), colors.Item(c.gain ? 0 : 1).ToRGBA8()) << c.num;
        EXPECT_EQ(e->m_PopupBg->GetSprite(), e->m_PopupNumSprites[c.plate]) << c.num;
        EXPECT_EQ(e->m_Icon->GetSprite(), e->m_IconSprites[1]);
    }
    colors = kept;
    EXPECT_EQ(CPopupEffect::Digit(9), 1);
    EXPECT_EQ(CPopupEffect::Digit(10), 2);
    // The lowest 32-bit value has no positive counterpart in 32 bits, so the digits have to be
    // counted in a wider type.
    EXPECT_EQ(CPopupEffect::Digit(-2147483648LL), 10);
}

TEST_F(CSpriteManagerTest, PopupShowsByDistanceAndCameraAndReplaysItsCrowdAnimation) {
    auto* camera = engine::Object::Create("Camera")->AddComponent<CCamera>();
    // Without this frame the camera's own reset would come after SetMode and SetState and undo
    // them.
    Frames(1);  // the camera resets itself on its first frame
    camera->SetMode(CCamera::eMODE::RUN, false);
    camera->SetState(CCamera::eCAMERASTATE::DRAG);
    CPopupSprite* crowd = m_Manager->CreateCrowded({0, 1, 0}, {}, &m_Carrier->GetTransform());
    CPopupSprite* train =
        m_Manager->CreatePopup(ePOPUP::TRAIN1, 0, {0, 1, 0}, {}, &m_Carrier->GetTransform());
    ASSERT_NE(crowd, nullptr);
    const engine::Vec3 at = crowd->GetTransform().Position();

    // The limit is inclusive: at a distance of exactly 50 the popup shows, and at 50.01 it is
    // hidden along with its animator object.
    camera->GetTransform().SetPosition(at + engine::Vec3{0, 50, 0});
    Frames(1);
    EXPECT_TRUE(crowd->m_bEnable);
    camera->GetTransform().SetPosition(at + engine::Vec3{0, 50.01f, 0});
    Frames(1);
    EXPECT_FALSE(crowd->m_bEnable);
    EXPECT_FALSE(crowd->m_Animator->GetObject().ActiveInHierarchy());

    crowd->SetAnim(CPopupSprite::eANIMTYPE::CROWDED02);  // hidden: kept, not fired
    EXPECT_FALSE(crowd->m_Animator->IsTriggerSet(engine::Animator::StringToHash("crowded02")));
    camera->GetTransform().SetPosition(at + engine::Vec3{0, 10, 0});
    // Once the popup is back in range, the animation asked for while it was hidden must start by
    // itself, with no second SetAnim.
    Frames(2);
    EXPECT_TRUE(crowd->m_bEnable);
    EXPECT_EQ(crowd->m_Animator->GetCurrentAnimatorStateInfo(0).name, "crowded02");

    // EDIT mode hides the crowd popup but keeps the train popup, which turns to a pitch of 90
    // degrees and drops from its run height of 1 to the edit height of 0.8.
    camera->SetMode(CCamera::eMODE::EDIT, false);
    Frames(1);
    EXPECT_FALSE(crowd->m_bEnable);
    EXPECT_TRUE(train->m_bEnable);
    EXPECT_NEAR(train->GetTransform().EulerAngles().x, 90.0f, 1e-3f);
    EXPECT_NEAR(train->GetTransform().LocalPosition().y, 0.8f, 1e-5f);
    // The train popup is hidden in the VIEW state, even though the mode is still EDIT.
    camera->SetState(CCamera::eCAMERASTATE::VIEW);
    Frames(1);
    EXPECT_FALSE(train->m_bEnable);
    camera->SetMode(CCamera::eMODE::RUN, false);
    camera->SetState(CCamera::eCAMERASTATE::DRAG);
    Frames(1);
    EXPECT_TRUE(crowd->m_bEnable);
    // Back in RUN mode the train popup must return to the height it was created with, so the edit
    // height may not overwrite it.
    EXPECT_NEAR(train->GetTransform().LocalPosition().y, 1.0f, 1e-5f);
}

TEST_F(CSpriteManagerTest, StopTimeLabelInHoursAndQuarters) {
    CPopupSprite* popup = m_Manager->CreatePopup(ePOPUP::TRAIN2, 0, {}, {}, &m_Carrier->GetTransform());
    // Times are counted in quarter hours. 0.9 is less than one quarter, so no label is shown,
    // while 9 quarters make 2 hours and 15 minutes, "02:15".
    popup->SetTime(0.9f);
    EXPECT_FALSE(popup->m_bTimeActive);
    EXPECT_FALSE(popup->m_TimeText->GetObject().ActiveSelf());
    popup->SetTime(9.0f);
    EXPECT_TRUE(popup->m_bTimeActive);
    EXPECT_TRUE(popup->m_TimeText->GetObject().ActiveSelf());
    EXPECT_EQ(popup->m_TimeText->GetText(), "02:15");
    popup->SetBuildMaterialNum(42);
    EXPECT_EQ(popup->m_NumberText->GetText(), "42");
}

TEST_F(CSpriteManagerTest, SwitchMarkerStandsOverItsCellAndHidesWhenForced) {
    engine::Object* o = engine::Templates::Instantiate("PointPopupSprite");
    auto* marker = o->GetComponent<CPointPopupSprite>();
    ASSERT_NE(marker, nullptr);
    marker->Setup(3, 6, 2, 90.0f, 0.5f);
    // Cell (3, 6) gives the centre (3.5, -6.5), the same mapping as for rail line points.
    ExpectNear(o->GetTransform().Position(), {3.5f, 0.9f, -6.5f});
    EXPECT_EQ(marker->X(), 3);
    EXPECT_EQ(marker->Y(), 6);
    EXPECT_EQ(marker->m_CurvedColliderObject->IsType(CCurvedColliderObject::eTYPE::RAILSWITCH), true);
    EXPECT_EQ(marker->m_CurvedColliderObject->Colliders().size(), 2u);
    EXPECT_TRUE(marker->m_PopupObject->ActiveSelf());
    // True forces the popup part off and false lets it show again; the marker itself is not
    // destroyed.
    marker->UpdateDisplay(true);
    EXPECT_FALSE(marker->m_PopupObject->ActiveSelf());
    marker->UpdateDisplay(false);
    EXPECT_TRUE(marker->m_PopupObject->ActiveSelf());
}
