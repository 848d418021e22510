/*
 * Runs whole UI frames and inspects what comes out: the shared draw list, the raycast hits and the
 * text dump of the tree. Each test builds nodes under a canvas, calls Frame() to lay out and draw
 * them, and then reads the results, so a change shows only after the next Frame(). Visibility,
 * clipping and covering have to agree between drawing and tapping, which is why several tests
 * check both. Coordinates are pixels from the top left of a 1080 x 1920 screen.
 */
#include "engine/ui/UiSystem.h"

#include <gtest/gtest.h>

#include <functional>
#include <sstream>

#include "engine/render/Camera.h"
#include "engine/render/Sprite.h"
#include "engine/render/UiDrawList.h"
#include "engine/support/UiFixture.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiTree.h"

namespace enginetest {
namespace {

using engine::Color;
using engine::UiDrawList;
using engine::UiNode;
namespace Ui = engine::Ui;

class UiSystemTest : public UiFixture {};

TEST_F(UiSystemTest, FrameFillsTheDrawListWithScreenQuads) {
    engine::Object* canvas = MakeCanvas();
    Ui::Panel("Box", Color{1, 0, 0, 1}).Anchor(0, 1).Pivot(0, 1).Size(200, 100).Build(canvas);
    Frame();
    const UiDrawList& list = UiDrawList::Frame();
    ASSERT_EQ(list.cmds.size(), 1u);
    // A panel without a sprite draws with the white texture, so its colour comes from the vertices
    // alone.
    EXPECT_EQ(list.cmds[0].texture, engine::Texture::White());
    ASSERT_EQ(list.vertices.size(), 4u);
    // Top-left, top-right, bottom-right, bottom-left, in pixels from the top left.
    EXPECT_FLOAT_EQ(list.vertices[0].x, 0);
    EXPECT_FLOAT_EQ(list.vertices[0].y, 0);
    EXPECT_FLOAT_EQ(list.vertices[2].x, 200);
    EXPECT_FLOAT_EQ(list.vertices[2].y, 100);
    EXPECT_EQ(list.vertices[0].rgba, Color(1, 0, 0, 1).ToRGBA8());
}

TEST_F(UiSystemTest, ACameraCanvasShowsAndTakesTapsOnlyWhileItsCameraDraws) {
    engine::Object* canvasObject = MakeCanvas();
    Ui::Panel("Box", Color{1, 0, 0, 1}).Stretch().Build(canvasObject);
    auto* canvas = canvasObject->GetComponent<engine::Canvas>();
    engine::Object* cameraObject = engine::Object::Create("UICamera");
    auto* camera = cameraObject->AddComponent<engine::Camera>();
    canvas->SetRenderMode(engine::Canvas::RenderMode::ScreenSpaceCamera);
    canvas->SetWorldCamera(camera);
    // The middle of the screen, covered by the stretched panel whenever the canvas shows.
    const engine::Vec2 centre{540, 960};

    // Each step starts from the state the previous one left. The destroy step must come last, as
    // the earlier ones use the camera pointers, and it starts with the camera off, so reappearing
    // proves the fallback to an overlay.
    struct {
        const char* what;
        std::function<void()> change;
        bool shows;
    } const steps[] = {
        {"camera on", [] {}, true},
        {"camera component off", [&] { camera->SetEnabled(false); }, false},
        {"camera on again", [&] { camera->SetEnabled(true); }, true},
        {"camera object off", [&] { cameraObject->SetActive(false); }, false},
        {"an overlay canvas ignores the camera",
         [&] { canvas->SetRenderMode(engine::Canvas::RenderMode::ScreenSpaceOverlay); }, true},
        {"camera canvas again, camera off",
         [&] { canvas->SetRenderMode(engine::Canvas::RenderMode::ScreenSpaceCamera); }, false},
        // A canvas whose camera is gone draws as an overlay rather than vanish for good.
        {"camera destroyed", [&] { engine::Object::Destroy(cameraObject); }, true},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.what);
        step.change();
        Frame();
        // The canvas holds a single panel, so showing means exactly one command and hiding means
        // none.
        EXPECT_EQ(UiDrawList::Frame().cmds.size(), step.shows ? 1u : 0u);
        EXPECT_EQ(engine::UiSystem::IsPointerOverUi(centre), step.shows);
    }
}

TEST_F(UiSystemTest, GroupAlphaFadesAndHidesAndFillAmountCutsTheQuad) {
    engine::Object* canvas = MakeCanvas();
    engine::Object* group =
        UiNode("G").Stretch().Group(0.5f).Add(Ui::Panel("P").Size(100, 100)).Build(canvas);
    Frame();
    ASSERT_EQ(UiDrawList::Frame().vertices.size(), 4u);
    // Alpha sits in the top byte of the packed colour: 0.5 * 255 = 127.5, rounded to 128.
    EXPECT_EQ(UiDrawList::Frame().vertices[0].rgba >> 24, 128u);
    group->GetComponent<engine::CanvasGroup>()->SetAlpha(0);
    Frame();
    // A fully faded group adds no vertices at all, instead of quads that cannot be seen.
    EXPECT_TRUE(UiDrawList::Frame().vertices.empty());

    auto* img = group->Find("P")->GetComponent<engine::Image>();
    // Alpha has to come back first, or the fill check would find an empty list.
    group->GetComponent<engine::CanvasGroup>()->SetAlpha(1);
    img->SetType(engine::Image::Type::Filled);
    img->SetFillAmount(0.25f);
    Frame();
    const auto& v = UiDrawList::Frame().vertices;
    ASSERT_EQ(v.size(), 4u);
    // A quarter of the 100 unit width is left. The top edge is measured because vertices 0 and 1
    // are its two ends.
    EXPECT_FLOAT_EQ(v[1].x - v[0].x, 25);
}

TEST_F(UiSystemTest, MaskClipsItsChildrenAndTheirTaps) {
    engine::Object* canvas = MakeCanvas();
    engine::Object* view = UiNode("View")
                               .Anchor(0, 1)
                               .Pivot(0, 1)
                               .Size(300, 300)
                               .Mask()
                               .Add(Ui::Panel("Inner").Anchor(0, 1).Pivot(0, 1).Size(300, 900))
                               .Build(canvas);
    Frame();
    const auto& cmds = UiDrawList::Frame().cmds;
    // The view has no image of its own, so the one command belongs to the inner panel.
    ASSERT_EQ(cmds.size(), 1u);
    // The panel keeps its full height of 900 in the list and the clip rect does the cutting.
    EXPECT_EQ(cmds[0].clip, (engine::Rect{0, 0, 300, 300}));
    std::vector<engine::RaycastResult> hits;
    engine::UiSystem::RaycastAll({150, 600}, hits);  // on the inner panel, outside the view
    EXPECT_TRUE(hits.empty());
    engine::UiSystem::RaycastAll({150, 150}, hits);
    ASSERT_EQ(hits.size(), 1u);
    EXPECT_EQ(hits[0].gameObject.Get(), view->Find("Inner"));
}

TEST_F(UiSystemTest, SpriteUvsComeFromItsRectInTheTexture) {
    // Four bytes for each of the 4 x 2 pixels, all at 255, make an opaque white texture.
    auto tex = engine::Texture::FromPixels(4, 2, std::vector<std::uint8_t>(4 * 2 * 4, 255));
    auto sprite = engine::Sprite::Create(tex);
    // The right half of the texture: u runs from 2 / 4 = 0.5 to 4 / 4 = 1, and v covers the full
    // height.
    sprite->rect = {2, 0, 2, 2};
    engine::Object* canvas = MakeCanvas();
    UiNode("I").Image(sprite).Build(canvas);
    Frame();
    const auto& v = UiDrawList::Frame().vertices;
    ASSERT_EQ(v.size(), 4u);
    EXPECT_FLOAT_EQ(v[0].u, 0.5f);
    EXPECT_FLOAT_EQ(v[0].v, 0);
    EXPECT_FLOAT_EQ(v[2].u, 1);
    EXPECT_FLOAT_EQ(v[2].v, 1);
}

TEST_F(UiSystemTest, TreeListsActiveObjectsInDrawingOrderWithTextAndTaps) {
    MakeEvents();
    engine::Object* canvas = MakeCanvas("Root");
    // The dialog is centred on (540, 960). Local y points up, so Button_Yes at -200 has its centre
    // at 1160 and, being 110 high, its top at 1105.
    UiNode("Dialog")
        .Size(800, 600)
        .Image(Color::White())
        .Children(Ui::Label("Text_Title", "題名\n\"二行目\"", 40),
                  Ui::Button("Button_Yes", "はい").Pos(0, -200), Ui::Button("Hidden", "x").Active(false),
                  Ui::Button("Covered", "x").Pos(0, 200),
                  Ui::Panel("Cover", Color{0, 0, 0, 0.2f}).Pos(0, 200).Size(400, 200))
        .Build(canvas);
    Frame();
    std::ostringstream out;
    engine::UiTree::Write(out);
    const std::string s = out.str();
    EXPECT_NE(s.find("{\"path\": \"Root\", \"rect\": [0, 0, 1080, 1920], \"taps\": false}\n"),
              std::string::npos)
        << s;
    // The newline and the quotes inside the text are escaped, which keeps each node on one line of
    // the dump.
    EXPECT_NE(s.find("{\"path\": \"Root/Dialog/Text_Title\", \"rect\": [490, 910, 100, 100], "
                     "\"text\": \"題名\\n\\\"二行目\\\"\", \"taps\": false}"),
              std::string::npos)
        << s;
    EXPECT_NE(
        s.find("{\"path\": \"Root/Dialog/Button_Yes\", \"rect\": [380, 1105, 320, 110], \"taps\": true}"),
        std::string::npos)
        << s;
    // The button's label reports taps too, because a tap on it reaches the button it belongs to.
    EXPECT_NE(s.find("{\"path\": \"Root/Dialog/Button_Yes/Text\", \"rect\": [380, 1105, 320, 110], \"text\": "
                     "\"はい\", \"taps\": true}"),
              std::string::npos)
        << s;
    EXPECT_EQ(s.find("Hidden"), std::string::npos);
    // Cover comes later among the children and spans y 660 to 860 over this button, so the button
    // is listed but cannot be tapped. Its low alpha does not let taps through.
    EXPECT_NE(s.find("\"path\": \"Root/Dialog/Covered\", \"rect\": [380, 705, 320, 110], \"taps\": false"),
              std::string::npos)
        << s;
    // A parent is written before its children. The escaped quote ends the path, so the first
    // search cannot match a child's line.
    EXPECT_LT(s.find("Root/Dialog\""), s.find("Root/Dialog/Button_Yes\""));
}

}  // namespace
}  // namespace enginetest
