/*
 * Checks how anchors, pivot, position, size, rotation and scale become a rectangle in screen
 * pixels, and how screen points go back to local ones. The rect tests build a node under a canvas
 * from the fixture and compare the computed rect with one worked out by hand. Local y grows upward
 * while screen y grows downward from the top, so the expected values flip the vertical axis. The
 * last test needs no scene and feeds screen sizes straight to the scaler.
 */
#include "engine/ui/RectTransform.h"

#include <gtest/gtest.h>

#include "engine/support/UiFixture.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/RectTransformUtility.h"

namespace enginetest {
namespace {

using engine::Rect;
using engine::UiNode;

class RectTransformTest : public UiFixture {};

// The tolerance of a hundredth of a pixel absorbs float rounding without hiding a wrong anchor or
// pivot.
void ExpectRect(Rect got, Rect want) {
    EXPECT_NEAR(got.x, want.x, 0.01f);
    EXPECT_NEAR(got.y, want.y, 0.01f);
    EXPECT_NEAR(got.w, want.w, 0.01f);
    EXPECT_NEAR(got.h, want.h, 0.01f);
}

TEST_F(RectTransformTest, AnchorsPivotAndPositionPlaceTheScreenRect) {
    struct Case {
        float minX, minY, maxX, maxY, pivotX, pivotY, posX, posY, w, h;
        Rect want;  // pixels from the top left on a 540 x 960 screen (canvas scale 0.5)
    };
    // Sizes and positions are canvas units, halved on this screen. In the corner row, position
    // (20, -40) becomes 10 pixels right and 20 down. In the stretched row the size adds to the
    // anchored span: 1080 - 100 = 980 units, or 490 pixels.
    const Case cases[] = {
        {0.5f, 0.5f, 0.5f, 0.5f, 0.5f, 0.5f, 0, 0, 200, 100, {220, 455, 100, 50}},  // centred
        {0, 1, 0, 1, 0, 1, 20, -40, 200, 100, {10, 20, 100, 50}},                   // top-left corner
        {1, 0, 1, 0, 1, 0, -20, 40, 200, 100, {430, 890, 100, 50}},                 // bottom-right
        {0, 0, 1, 1, 0.5f, 0.5f, 0, 0, -100, -200, {25, 50, 490, 860}},             // stretched, inset
        {0, 1, 1, 1, 0.5f, 1, 0, 0, 0, 160, {0, 0, 540, 80}},                       // header strip
    };
    engine::Screen::SetSize(540, 960);
    engine::Object* canvas = MakeCanvas();
    for (const Case& c : cases) {
        engine::Object* o = UiNode("Box")
                                .Anchors(c.minX, c.minY, c.maxX, c.maxY)
                                .Pivot(c.pivotX, c.pivotY)
                                .Pos(c.posX, c.posY)
                                .Size(c.w, c.h)
                                .Build(canvas);
        ExpectRect(o->GetComponent<engine::RectTransform>()->ScreenRect(), c.want);
    }
}

TEST_F(RectTransformTest, ZRotationTurnsTheRectAndItsHitArea) {
    engine::Object* canvas = MakeCanvas();
    engine::Object* o = UiNode("Bar").Size(400, 100).Rotation(90).Build(canvas);
    auto* rt = o->GetComponent<engine::RectTransform>();
    // Turned about its centre (540, 960), the 400 x 100 bar spans x 490 to 590 and y 760 to 1160.
    ExpectRect(rt->ScreenRect(), {490, 760, 100, 400});
    EXPECT_TRUE(rt->ContainsScreenPoint({540, 780}));   // inside the upright bar
    EXPECT_FALSE(rt->ContainsScreenPoint({720, 960}));  // inside the unturned one only
}

TEST_F(RectTransformTest, ScreenPointsConvertToLocalPointsAndBack) {
    engine::Object* canvas = MakeCanvas();
    engine::Object* o =
        UiNode("Panel").Anchor(0, 0).Pivot(0, 0).Pos(100, 200).Size(300, 300).Scale(2).Build(canvas);
    auto* rt = o->GetComponent<engine::RectTransform>();
    engine::Vec2 local;
    // The panel's bottom-left corner is at (100, 1720) from the top left of a 1080 x 1920 screen.
    ASSERT_TRUE(engine::RectTransformUtility::ScreenPointToLocalPointInRectangle(*rt, {160, 1620}, local));
    EXPECT_NEAR(local.x, 30, 1e-3);
    EXPECT_NEAR(local.y, 50, 1e-3);
    // Scaled, the panel covers x 100 to 700 and y 1120 to 1720, so these two points lie one pixel
    // inside and one pixel outside its right edge.
    EXPECT_TRUE(engine::RectTransformUtility::RectangleContainsScreenPoint(*rt, {699, 1121}));
    EXPECT_FALSE(engine::RectTransformUtility::RectangleContainsScreenPoint(*rt, {701, 1719}));

    engine::Object* flat = UiNode("Flat").Size(100, 100).Build(canvas);
    // A zero scale flattens the rect and its transform has no inverse, so the conversion must
    // report failure.
    flat->GetTransform().SetLocalScale({0, 0, 1});
    EXPECT_FALSE(engine::RectTransformUtility::ScreenPointToLocalPointInRectangle(
        *flat->GetComponent<engine::RectTransform>(), {1, 1}, local));
}

TEST_F(RectTransformTest, OffsetsAndSizeFollowTheAnchors) {
    engine::Object* canvas = MakeCanvas();
    engine::Object* o = UiNode("Box").Anchors(0, 0, 1, 1).Build(canvas);
    auto* rt = o->GetComponent<engine::RectTransform>();
    rt->SetOffsetMin({10, 20});
    rt->SetOffsetMax({-30, -40});
    // The minimum offset moves the bottom-left corner and the maximum the top-right: width 1080 -
    // 10 - 30 = 1040, height 1920 - 20 - 40 = 1860.
    ExpectRect(rt->ScreenRect(), {10, 40, 1040, 1860});
    // SetSize takes the final size, not the difference from the anchored span, which would be -580
    // by -1320 here.
    rt->SetSize({500, 600});
    EXPECT_NEAR(rt->Size().x, 500, 1e-3);
    EXPECT_NEAR(rt->Size().y, 600, 1e-3);
}

TEST(CanvasScalerTest, MatchBlendsBetweenWidthAndHeight) {
    struct Case {
        float w, h, match, want;
    };
    // Match 0 follows the width ratio and match 1 the height ratio. The blend is geometric: at
    // 1920 x 1080 the ratios 1.778 and 0.5625 multiply to 1, so match 0.5 gives 1, where a plain
    // average would give about 1.17.
    const Case cases[] = {
        {1080, 1920, 0.5f, 1},           {540, 960, 0.5f, 0.5f}, {1920, 1080, 0, 1920.0f / 1080},
        {1920, 1080, 1, 1080.0f / 1920}, {1920, 1080, 0.5f, 1},  {720, 1920, 0, 720.0f / 1080},
    };
    engine::CanvasScaler s;
    s.SetReferenceResolution({1080, 1920});
    for (const Case& c : cases) {
        s.SetMatchWidthOrHeight(c.match);
        EXPECT_NEAR(s.ComputeScale(c.w, c.h), c.want, 1e-4) << c.w << "x" << c.h << " match " << c.match;
    }
    s.SetScaleMode(engine::CanvasScaler::ScaleMode::ConstantPixelSize);
    s.SetScaleFactor(2);
    EXPECT_FLOAT_EQ(s.ComputeScale(100, 100), 2);
    // Constant pixel size ignores the screen, so even an empty one returns the factor.
    EXPECT_FLOAT_EQ(s.ComputeScale(0, 0), 2);
}

}  // namespace
}  // namespace enginetest
