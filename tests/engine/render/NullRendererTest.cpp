/*
 * Renders small scenes without looking at pixels and checks the statistics the renderer keeps for
 * each camera: which objects were visible, in what order, and how many draw calls and triangles
 * they took. The fixture sets up one camera, the tests place objects around it, and Pass() renders
 * a frame and returns that camera's record. Several tests run a table of changes in which each
 * step builds on the state left by the one before. Engine, bend and screen settings are reached
 * through static calls, so the fixture sets or resets them around each test.
 */
#include "engine/render/NullRenderer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "engine/platform/Screen.h"
#include "engine/render/BlurEffect.h"
#include "engine/render/Camera.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/MeshBoundsCorrector.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Tilemap.h"
#include "engine/render/UiDrawList.h"
#include "engine/render/WorldBend.h"

using namespace engine;

namespace {

class NullRendererTest : public ::testing::Test {
  protected:
    // The camera looks 45 degrees down from (0, 10, -10), so the middle of its view meets the
    // ground at the origin. Blocks near the origin are therefore in view unless something else
    // hides them.
    void SetUp() override {
        Engine::Reset();
        WorldBend::Reset();
        Screen::SetSize(540, 960);
        Object* o = Object::Create("cam");
        cam = o->AddComponent<Camera>();
        o->GetTransform().SetPosition({0, 10, -10});
        o->GetTransform().SetRotation(Quat::Euler(45, 0, 0));
    }
    void TearDown() override {
        Engine::Reset();
        WorldBend::Reset();
    }
    // Each block gets a unit cube mesh and a material of its own, so editing one block's mesh in
    // place does not touch the others.
    Object* Block(const std::string& name, Vec3 pos, int layer = 0) {
        Object* o = Object::Create(name);
        o->SetLayer(layer);
        o->GetTransform().SetPosition(pos);
        o->AddComponent<MeshFilter>()->SetSharedMesh(
            MeshBuilder::MakeBox({0, 0, 0}, {1, 1, 1}, Color::White()));
        o->AddComponent<MeshRenderer>()->SetSharedMaterial(Material::Create());
        return o;
    }
    // Renders a new frame on every call. The reference comes from the renderer's statistics, so
    // read it before rendering again.
    const RenderStats::CameraPass& Pass() {
        renderer.Render(540, 960);
        const auto* p = renderer.Stats().Find(cam);
        EXPECT_NE(p, nullptr);
        // If the camera has no record the expectation above fails, and this empty pass still gives
        // the caller something valid to refer to.
        static RenderStats::CameraPass empty;
        return p ? *p : empty;
    }
    Camera* cam = nullptr;
    NullRenderer renderer;
};

TEST_F(NullRendererTest, AccountsWhatEachCameraSees) {
    // Only this block should pass. The others each fail for one reason: behind the camera, off to
    // the side, too far, on a masked layer, inactive, or with the renderer disabled.
    Object* ahead = Block("ahead", {0, 0, 0});
    Object* behind = Block("behind", {0, 0, -30});
    Object* aside = Block("aside", {60, 0, 0});
    Object* tooFar = Block("tooFar", {0, 0, 2000});
    Object* onLayer9 = Block("layer9", {1, 0, 1}, 9);
    Object* hidden = Block("hidden", {-1, 0, 1});
    hidden->SetActive(false);
    Object* off = Block("disabled", {0, 1, 2});
    off->GetComponent<MeshRenderer>()->SetEnabled(false);
    // Clears bit 9 alone, so the camera still sees layer 0, where the other blocks are.
    cam->SetCullingMask(~(1u << 9));
    const auto& pass = Pass();
    EXPECT_TRUE(pass.Sees(ahead));
    for (const Object* o : {behind, aside, tooFar, onLayer9, hidden, off})
        EXPECT_FALSE(pass.Sees(o)) << o->Name();
    EXPECT_EQ(pass.drawCalls, 1);
    // Six faces of two triangles each, from the one visible box.
    EXPECT_EQ(pass.triangles, 12u);
    // A second camera for layer 9 only, drawn after the first by depth.
    Object* o2 = Object::Create("cam2");
    auto* cam2 = o2->AddComponent<Camera>();
    o2->GetTransform().SetPosition({0, 10, -10});
    o2->GetTransform().SetRotation(Quat::Euler(45, 0, 0));
    cam2->SetCullingMask(1u << 9);
    cam2->SetDepth(1);
    renderer.Render(540, 960);
    ASSERT_EQ(renderer.Stats().cameras.size(), 2u);
    EXPECT_EQ(renderer.Stats().cameras[1].camera, cam2);
    EXPECT_EQ(renderer.Stats().cameras[1].visible, std::vector<const Object*>{onLayer9});
}

// A renderer whose drawing switches another off, as a draw hook may.
class SwitchingRenderer : public MeshRenderer {
  public:
    Renderable* victim = nullptr;
    // The victim is switched off before this renderer adds its own draws, so a victim collected
    // later in the same frame is already disabled. With no victim set it draws as a plain
    // MeshRenderer.
    void CollectDraws(const Camera& camera, std::vector<DrawItem>& out) override {
        if (victim) victim->SetEnabled(false);
        MeshRenderer::CollectDraws(camera, out);
    }
};

TEST_F(NullRendererTest, SwitchingOnAndOffBetweenFramesIsSeenAtOnce) {
    Object* block = Block("block", {0, 0, 0});
    Object* parent = Object::Create("parent");
    ASSERT_TRUE(Pass().Sees(block));
    auto* mesh = block->GetComponent<MeshRenderer>();
    // The steps are cumulative. Hiding the parent changes nothing at first because the block is
    // not its child yet; moving the block under it is what hides the block.
    const struct {
        const char* what;
        std::function<void()> change;
        bool seen;
    } steps[] = {
        {"renderer disabled", [&] { mesh->SetEnabled(false); }, false},
        {"renderer enabled", [&] { mesh->SetEnabled(true); }, true},
        {"object hidden", [&] { block->SetActive(false); }, false},
        {"object shown", [&] { block->SetActive(true); }, true},
        {"parent hidden", [&] { parent->SetActive(false); }, true},
        {"moved under the hidden parent", [&] { block->SetParent(parent); }, false},
        {"parent shown", [&] { parent->SetActive(true); }, true},
    };
    for (const auto& step : steps) {
        step.change();
        EXPECT_EQ(Pass().Sees(block), step.seen) << step.what;
    }

    // Made and destroyed after the list was first kept.
    Object* late = Block("late", {1, 0, 1});
    EXPECT_TRUE(Pass().Sees(late));
    Object::Destroy(late);
    // A frame is run after Destroy() before the count is checked. The one draw call left is the
    // first block's.
    Engine::Frame(0.1f);
    EXPECT_EQ(Pass().drawCalls, 1);

    // Switched off by an earlier renderer's draw within the same frame: not drawn.
    Object* switcher = Object::Create("switcher");
    switcher->AddComponent<MeshFilter>()->SetSharedMesh(
        MeshBuilder::MakeBox({0, 0, 0}, {1, 1, 1}, Color::White()));
    auto* hook = switcher->AddComponent<SwitchingRenderer>();
    hook->SetSharedMaterial(Material::Create());
    // This spot is within the view, so only the hook can keep the victim out. The switcher is
    // created first so that its draw comes earlier.
    Object* victim = Block("victim", {-1, 0, 1});
    hook->victim = victim->GetComponent<MeshRenderer>();
    const auto& pass = Pass();
    EXPECT_TRUE(pass.Sees(switcher));
    EXPECT_FALSE(pass.Sees(victim));
}

TEST_F(NullRendererTest, BendingDecidesWhatIsInView) {
    // Flat, this block is above the top of the view; bent, the far ground sinks into it.
    Object* far = Block("far", {0, 0, 60});
    EXPECT_FALSE(Pass().Sees(far));
    WorldBend::SetAmounts(-4, -4);
    WorldBend::SetPivotObject(&cam->GetObject());
    EXPECT_TRUE(Pass().Sees(far));
    const Vec3 bent = WorldBend::BendPoint({0, 0, 60});
    // The drop is the bend amount times the squared distance from the pivot times kStrength. The
    // pivot is at z -10 and the point at z 60, which gives the 70.
    EXPECT_NEAR(bent.y, -4 * 70 * 70 * WorldBend::kStrength, 1e-4f);
    EXPECT_EQ(WorldBend::BendPoint({0, 3, -10}).y, 3);  // the pivot itself does not move
    // The bend point follows the camera once refreshed.
    cam->GetObject().GetTransform().SetPosition({5, 10, 0});
    WorldBend::Refresh();
    EXPECT_EQ(WorldBend::Pivot().x, 5);
}

TEST_F(NullRendererTest, UnbentMaterialsAreCulledWhereTheyAreDrawn) {
    // In view flat; the bend would sink its box out of view, but its shader does not bend.
    Object* overlay = Block("overlay", {0, 0, 10});
    // Copies the standard shader, so clearing bend leaves the original alone. The copy has to be
    // registered under its new name before a material is created from that name.
    Shader flat = *Shader::Find("Standard");
    flat.name = "Test/Unbent";
    flat.bend = false;
    Shader::Register(flat);
    overlay->GetComponent<MeshRenderer>()->SetSharedMaterial(Material::Create("Test/Unbent"));
    Object* ground = Block("ground", {0, 0, 10});
    // Both blocks are 20 from the pivot, so a bent one drops 400 * 20 * 20 = 160,000 times
    // kStrength. That is about eight times the 4 * 70 * 70 = 19,600 that brings a block at z 60
    // into view.
    WorldBend::SetAmounts(-400, -400);
    WorldBend::SetPivotObject(&cam->GetObject());
    const auto& pass = Pass();
    EXPECT_TRUE(pass.Sees(overlay));
    EXPECT_FALSE(pass.Sees(ground));
}

TEST_F(NullRendererTest, BoundsCorrectorGrowsTheCullingBox) {
    // A plain block at this spot lies above the top of the view, so only the enlarged box can
    // bring it in.
    Object* edge = Block("edge", {0, 0, 60});
    edge->AddComponent<MeshBoundsCorrector>()->SetBoundsScale(20);
    EXPECT_TRUE(Pass().Sees(edge));
}

// Culling keeps each renderer's box between frames; every change that moves the box is seen
// on the next frame all the same.
TEST_F(NullRendererTest, KeptBoundsFollowEveryChange) {
    Object* block = Block("block", {0, 0, 0});
    ASSERT_TRUE(Pass().Sees(block));
    block->GetTransform().SetPosition({0, 0, 60});
    EXPECT_FALSE(Pass().Sees(block)) << "moved out of view";

    // A corrector added, then removed, after the box was first kept.
    auto* corrector = block->AddComponent<MeshBoundsCorrector>();
    corrector->SetBoundsScale(20);
    EXPECT_TRUE(Pass().Sees(block));
    Component::Destroy(corrector);
    // The corrector is destroyed first and a frame is run before the box is expected to be back to
    // its own size.
    Engine::Frame(0.1f);
    EXPECT_FALSE(Pass().Sees(block));

    // The parent moves; the mesh is edited in place; the mesh is swapped.
    Object* parent = Object::Create("parent");
    Object* child = Block("child", {0, 0, 60});
    child->SetParent(parent);
    EXPECT_FALSE(Pass().Sees(child));
    // The child itself is not touched. Its world position goes from z 60 to z 0 through the parent
    // alone.
    parent->GetTransform().SetPosition({0, 0, -60});
    EXPECT_TRUE(Pass().Sees(child));
    const auto mesh = child->GetComponent<MeshFilter>()->SharedMesh();
    for (Vec3& p : mesh->positions)
        p.z += 80;
    // The loop writes straight into the vertex array, so the bounds are recalculated by hand
    // before the next render. The vertices now lie around z 80 in the world, out of view.
    mesh->RecalculateBounds();
    EXPECT_FALSE(Pass().Sees(child));
    // The child is still at the world origin, so a fresh cube without the shifted vertices is in
    // view again.
    child->GetComponent<MeshFilter>()->SetSharedMesh(
        MeshBuilder::MakeBox({0, 0, 0}, {1, 1, 1}, Color::White()));
    EXPECT_TRUE(Pass().Sees(child));
}

TEST_F(NullRendererTest, EveryKindOfRendererIsAccountedAndTransparentsGoFarToNear) {
    auto sprite = Sprite::Create(Texture::White(), 1);
    Object* near = Object::Create("nearSprite");
    near->GetTransform().SetPosition({0, 0, -2});
    near->AddComponent<SpriteRenderer>()->SetSprite(sprite);
    Object* farS = Object::Create("farSprite");
    farS->GetTransform().SetPosition({0, 0, 8});
    farS->AddComponent<SpriteRenderer>()->SetSprite(sprite);
    Object* line = Object::Create("line");
    line->AddComponent<LineRenderer>()->SetPositions({{-2, 0, 0}, {0, 0, 2}, {2, 0, 0}});
    Object* tiles = Object::Create("tiles");
    auto* map = tiles->AddComponent<Tilemap>();
    auto tile = std::make_shared<Tile>();
    for (int x = 0; x < 4; ++x)
        map->SetTile(x, 0, tile);
    map->SetColor(1, 0, {1, 0, 0, 1});
    EXPECT_EQ(map->GetColor(1, 0), (Color{1, 0, 0, 1}));
    Object* smoke = Object::Create("smoke");
    auto* ps = smoke->AddComponent<ParticleSystem>();
    // Five particles at two triangles each account for the 10 in the triangle total below.
    ps->GetSettings().burstCount = 5;
    Engine::Frame(1 / 30.0f);  // the particle system starts on its first frame
    EXPECT_TRUE(ps->IsAlive());
    Object* empty = Object::Create("empty");
    empty->AddComponent<SpriteRenderer>();  // no sprite: nothing to draw

    const auto& pass = Pass();
    for (const Object* o : {near, farS, line, tiles, smoke})
        EXPECT_TRUE(pass.Sees(o)) << o->Name();
    EXPECT_FALSE(pass.Sees(empty));
    // The loop above has already checked that both sprites are visible, so these searches find
    // real positions and comparing them compares draw order. The sprite at z 8 is farther from the
    // camera than the one at z -2 and has to be drawn first.
    const auto farAt = std::find(pass.visible.begin(), pass.visible.end(), farS);
    const auto nearAt = std::find(pass.visible.begin(), pass.visible.end(), near);
    EXPECT_LT(farAt, nearAt);
    // Two triangles per sprite and per tile, two per line segment.
    EXPECT_GE(pass.triangles, 2u + 2u + 4u + 8u + 10u);
}

TEST_F(NullRendererTest, UiListAndBlurAreAccountedThenTheListIsCleared) {
    const Vec2 corners[4] = {{0, 0}, {10, 0}, {10, 10}, {0, 10}};
    const Vec2 uvs[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    // The two quads differ only in the clip rectangle given to the second, and they are counted as
    // two commands of two triangles each.
    UiDrawList::Frame().AddQuad(nullptr, corners, uvs, 0xffffffffu);
    UiDrawList::Frame().AddQuad(nullptr, corners, uvs, 0xffffffffu, Rect{0, 0, 5, 5});
    cam->GetObject().AddComponent<BlurEffect>()->SetAlpha(0.25f);
    const auto& pass = Pass();
    EXPECT_TRUE(pass.blurred);
    EXPECT_FLOAT_EQ(pass.blurAlpha, 0.25f);
    EXPECT_EQ(renderer.Stats().uiCommands, 2);
    EXPECT_EQ(renderer.Stats().uiTriangles, 4u);
    // Rendering uses up the list, so quads meant for the next frame have to be added again.
    EXPECT_TRUE(UiDrawList::Frame().cmds.empty());
}

// Kept culling boxes and frustum answers are made again whenever what they came from changes:
// the bend, the view (even with the camera standing still), the corrector and the shader.
TEST_F(NullRendererTest, KeptAnswersFollowTheBendAndTheView) {
    Object* far = Block("far", {0, 0, 60});  // above the view flat, in it bent
    Object* ground = Block("ground", {0, 0, 10});
    Shader flat = *Shader::Find("Standard");
    flat.name = "Test/Unbent";
    flat.bend = false;
    Shader::Register(flat);
    const Vec3 eye = cam->GetTransform().Position();
    // Each step keeps the settings of the earlier ones. With a 60 degree lens tilted 45 degrees
    // down, the top of the view is 15 degrees below the horizon, while the far block is only about
    // 8 degrees below it (10 down over 70 along). A 150 degree lens reaches above the horizon and
    // takes it in.
    const struct {
        const char* what;
        std::function<void()> change;
        bool farSeen, groundSeen;
    } steps[] = {
        {"flat", [] {}, false, true},
        {"bent", [&] { WorldBend::SetAmounts(-4, -4), WorldBend::SetPivot(eye); }, true, true},
        {"bend point moved to the block",
         [&] {
             // At the pivot the far block has no distance to bend over, so it stays where it is
             // when flat. The ground block, now 50 away, drops 4 * 50 * 50 = 10,000 times
             // kStrength and is still in view.
             WorldBend::SetPivot({0, 10, 60});
         },
         false, true},
        {"bend point back", [&] { WorldBend::SetPivot(eye); }, true, true},
        {"flat again", [] { WorldBend::SetAmounts(0, 0); }, false, true},
        {"wider lens", [&] { cam->SetFieldOfView(150); }, true, true},
        {"lens back", [&] { cam->SetFieldOfView(60); }, false, true},
        {"corrector grown in place", [&] { far->AddComponent<MeshBoundsCorrector>()->SetBoundsScale(20); },
         true, true},
        {"corrector back to one", [&] { far->GetComponent<MeshBoundsCorrector>()->SetBoundsScale(1); }, false,
         true},
        {"bent hard", [&] { WorldBend::SetAmounts(-400, -400); }, false, false},
        {"ground's shader no longer bends",
         [&] { ground->GetComponent<MeshRenderer>()->SetSharedMaterial(Material::Create("Test/Unbent")); },
         false, true},
    };
    for (const auto& step : steps) {
        step.change();
        // The first frame has to notice the change; the second, with nothing changed, has to give
        // the same answer from what was kept.
        for (int frame = 0; frame < 2; ++frame) {
            const auto& pass = Pass();
            EXPECT_EQ(pass.Sees(far), step.farSeen) << step.what << ", frame " << frame;
            EXPECT_EQ(pass.Sees(ground), step.groundSeen) << step.what << ", frame " << frame;
        }
    }
}

// A still view starts its sort from the last frame's order; moves and layer changes still give
// the order a full sort gives.
TEST_F(NullRendererTest, DrawOrderFollowsMovesAndLayersUnderAStillView) {
    // The two blocks are expected nearest first and ahead of the sprites, so a at z 2 comes before
    // b at z 6 until it moves to z 10.
    Object* a = Block("a", {0, 0, 2});
    Object* b = Block("b", {0.5f, 0, 6});
    auto sprite = Sprite::Create(Texture::White(), 1);
    Object* back = Object::Create("back");
    back->GetTransform().SetPosition({0, 0, 0});
    auto* backSprite = back->AddComponent<SpriteRenderer>();
    backSprite->SetSprite(sprite);
    backSprite->SetSortingLayerName("Back");
    Object* front = Object::Create("front");
    // This sprite is farther away than the back one, so distance alone would draw it first. The
    // expected order shows that the sorting layer counts before distance.
    front->GetTransform().SetPosition({0, 0, 4});
    auto* frontSprite = front->AddComponent<SpriteRenderer>();
    frontSprite->SetSprite(sprite);
    frontSprite->SetSortingLayerName("Front");
    // A layer's rank is its place in this list, so the swap step reorders the sprites without
    // touching either of them.
    RenderSettings::SetSortingLayers({"Default", "Back", "Front"});
    using Order = std::vector<const Object*>;
    const struct {
        const char* what;
        std::function<void()> change;
        Order order;
    } steps[] = {
        {"first frame", [] {}, {a, b, back, front}},
        {"a moved behind b",
         [&] {
             a->GetTransform().SetPosition({0, 0, 10});
         },
         {b, a, back, front}},
        {"layers swapped",
         [] {
             RenderSettings::SetSortingLayers({"Default", "Front", "Back"});
         },
         {b, a, front, back}},
        {"back sprite put on the first layer",
         [&] { backSprite->SetSortingLayerName("Default"); },
         {b, a, back, front}},
        {"a moved back",
         [&] {
             a->GetTransform().SetPosition({0, 0, 2});
         },
         {a, b, back, front}},
    };
    for (const auto& step : steps) {
        step.change();
        // The second frame starts from the order the first one left and must not drift from it.
        for (int frame = 0; frame < 2; ++frame)
            EXPECT_EQ(Pass().visible, step.order) << step.what << ", frame " << frame;
    }
    // The fixture's TearDown() makes no call to RenderSettings, so the layer list is put back here
    // for the tests that follow.
    RenderSettings::Reset();
}

}  // namespace
