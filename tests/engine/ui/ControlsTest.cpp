// Scroll views, dropdowns and world labels.
#include <gtest/gtest.h>

#include "engine/render/Camera.h"
#include "engine/render/UiDrawList.h"
#include "engine/support/UiFixture.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/WorldText.h"

namespace enginetest {
namespace {

using engine::Color;
using engine::Object;
using engine::UiNode;
namespace Ui = engine::Ui;

// Gives each test a new event system and an empty canvas. They are made after the base SetUp,
// which prepares the engine and the screen size they are built for.
class ControlsTest : public UiFixture {
  protected:
    void SetUp() override {
        UiFixture::SetUp();
        MakeEvents();
        canvas = MakeCanvas();
    }
    void TearDown() override {
        // The projector is static and would otherwise still place the labels of later tests.
        engine::WorldText::SetProjector(nullptr);
        UiFixture::TearDown();
    }
    Object* canvas = nullptr;
};

// The content is 2000 high in a view of 1000, which leaves 1000 to scroll. Normalized 1 is the top
// and 0 the bottom, so the content's y is (1 - n) * 1000: 0 gives 1000 and 0.5 gives 500.
TEST_F(ControlsTest, ScrollViewNormalizedPositionAndDrag) {
    engine::ScrollRect* scroll = nullptr;
    Ui::ScrollView("List", UiNode("Content").Anchors(0, 1, 1, 1).Pivot(0.5f, 1).Size(0, 2000))
        .Size(600, 1000)
        .Get(scroll)
        .Build(canvas);
    scroll->SetMovementType(engine::ScrollRect::MovementType::Clamped);
    scroll->SetInertia(false);
    Frame();
    EXPECT_NEAR(scroll->VerticalNormalizedPosition(), 1, 1e-4);  // at the top
    scroll->SetVerticalNormalizedPosition(0);
    EXPECT_NEAR(scroll->Content()->AnchoredPosition().y, 1000, 1e-3);
    scroll->SetNormalizedPosition({0, 0.5f});
    EXPECT_NEAR(scroll->Content()->AnchoredPosition().y, 500, 1e-3);
    scroll->SetVerticalNormalizedPosition(1);

    // Dragging up by 300 pixels (screen scale 1) shows what lies below.
    const engine::Vec2 c = Centre(&scroll->GetObject());
    Drag(c, {c.x, c.y - 300}, 10);
    EXPECT_NEAR(scroll->Content()->AnchoredPosition().y, 300, 1);
    // Dragging far past the end stops at the bottom when clamped.
    Drag(c, {c.x, c.y - 1800}, 10);
    // The content already stood at 300, so the drag asks for 2100 where 1000 is the limit.
    Frame(30);
    EXPECT_NEAR(scroll->VerticalNormalizedPosition(), 0, 1e-3);

    // With inertia the content coasts on after the finger lifts, then settles.
    scroll->SetVerticalNormalizedPosition(1);
    scroll->SetInertia(true);
    Drag(c, {c.x, c.y - 200}, 4);
    // Read after the frame that handled the lift, so any further rise comes from coasting and not
    // from the finger.
    const float released = scroll->Content()->AnchoredPosition().y;
    Frame(150);
    EXPECT_GT(scroll->Content()->AnchoredPosition().y, released);
    // An exact zero: the coasting has to end, not just grow ever slower.
    EXPECT_EQ(scroll->Velocity().y, 0);
}

TEST_F(ControlsTest, DropdownOpensAListAndPicksAnOption) {
    engine::Dropdown* dd = nullptr;
    UiNode("Quality")
        .Size(400, 90)
        .Image(Color::White())
        .With<engine::Dropdown>([](engine::Dropdown& d) {
            d.SetOptions({"低", "中", "高"});
        })
        .Add(Ui::Label("Label", "", 36).Stretch())
        .Get(dd)
        .Then([](Object& o) {
            o.GetComponent<engine::Dropdown>()->SetCaptionText(o.Find("Label")->GetComponent<engine::Text>());
        })
        .Build(canvas);
    // -1 is no option's index, so a listener that never ran can be told from one that reported
    // option 0.
    int changed = -1;
    dd->OnValueChanged().AddListener([&](int v) { changed = v; });
    Frame();
    // The label was built with an empty text, so the first option's text can only have come from
    // the dropdown, before any pick.
    EXPECT_EQ(dd->CaptionText()->GetText(), "低");
    Tap(Centre(&dd->GetObject()));
    ASSERT_TRUE(dd->IsExpanded());
    // Rows are found by a name made of index and option text; 高 is the third option, so its index
    // is 2.
    Object* item = dd->GetObject().Find("Dropdown List/Item 2: 高");
    ASSERT_NE(item, nullptr);
    Frame();
    Tap(Centre(item));
    EXPECT_EQ(changed, 2);
    EXPECT_FALSE(dd->IsExpanded());
    EXPECT_EQ(dd->CaptionText()->GetText(), "高");

    // A tap beside the open list closes it without a change.
    Tap(Centre(&dd->GetObject()));
    ASSERT_TRUE(dd->IsExpanded());
    Frame();
    Tap({20, 20});
    EXPECT_FALSE(dd->IsExpanded());
    EXPECT_EQ(dd->Value(), 2);
}

TEST_F(ControlsTest, WorldLabelsDrawAtTheirProjectedPointUnderTheCanvases) {
    Object* o = Object::Create("Popup");
    o->GetTransform().SetPosition({3, 0, -4});
    auto* label = o->AddComponent<engine::WorldText>();
    label->SetText("12");
    label->SetCharacterSize(1);
    Frame();
    EXPECT_TRUE(engine::UiDrawList::Frame().cmds.empty());  // no camera, nothing to draw
    {
        // Through a camera 10 units in front, looking at the label: drawn at the screen centre.
        Object* camObj = Object::Create("Camera");
        camObj->GetTransform().SetPosition({3, 0, -14});
        camObj->AddComponent<engine::Camera>();
        Frame();
        const auto& list = engine::UiDrawList::Frame();
        ASSERT_FALSE(list.cmds.empty());
        float sx = 0;
        for (const auto& v : list.vertices)
            sx += v.x;
        // The camera shares the label's x of 3, so the label falls on the middle column, 1080 / 2
        // = 540. The mean of the vertices stands for its centre, and the tolerance leaves room for
        // uneven glyph quads.
        EXPECT_NEAR(sx / static_cast<float>(list.vertices.size()), 540, 6);
        // The camera goes away so that the projector below is the only thing that can place the
        // label.
        Object::Destroy(camObj);
        Frame();
    }
    // Maps the label's (3, 0, -4) to pixel (300, 400) at 40 pixels per unit.
    engine::WorldText::SetProjector([](engine::Vec3 w, engine::Vec2& px, float& ppu) {
        px = {w.x * 100, -w.z * 100};
        ppu = 40;
        return true;
    });
    Ui::Panel("Top").Size(10, 10).Build(canvas);
    Frame();
    const auto& list = engine::UiDrawList::Frame();
    ASSERT_GE(list.cmds.size(), 2u);
    // The panel is a plain quad on the white texture and the glyphs use another, so the first and
    // last commands show which was drawn underneath.
    EXPECT_NE(list.cmds.front().texture, engine::Texture::White());  // glyphs first
    EXPECT_EQ(list.cmds.back().texture, engine::Texture::White());
    float minX = 1e9f, maxX = -1e9f;
    // Follows only the first command's indices, so the panel's vertices do not widen the measured
    // range.
    for (std::uint32_t i = 0; i < list.cmds.front().indexCount; ++i) {
        const auto& v = list.vertices[list.indices[list.cmds.front().firstIndex + i]];
        minX = std::min(minX, v.x), maxX = std::max(maxX, v.x);
    }
    EXPECT_NEAR((minX + maxX) * 0.5f, 300, 4);
}

}  // namespace
}  // namespace enginetest
