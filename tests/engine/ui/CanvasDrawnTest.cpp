// Canvases keep the quads they drew until something under them changes. Whatever changes, the
// frame's list must be the one a walk of the whole tree draws now.
#include <gtest/gtest.h>

#include <functional>

#include "engine/core/Object.h"
#include "engine/render/Sprite.h"
#include "engine/render/UiDrawList.h"
#include "engine/support/UiFixture.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiBatcher.h"
#include "engine/ui/UiSystem.h"
#include "engine/ui/WorldText.h"

namespace enginetest {
namespace {

using engine::Color;
using engine::Object;
using engine::UiDrawList;
using engine::UiNode;

// The list as a walk of every canvas draws it this frame, kept quads left aside.
UiDrawList Walked() {
    UiDrawList list;
    engine::UiBatcher batcher(list);
    // World text goes in before the canvases, as the frame draws it. The lists are compared index
    // by index, so the same quads in another order would fail.
    engine::WorldText::PopulateAll(batcher,
                                   {0, 0, engine::Canvas::ScreenWidth(), engine::Canvas::ScreenHeight()});
    engine::UiSystem::Walk([&](const engine::UiSystem::Element& e) {
        // Elements with no graphic, or faded to nothing, add no quads, and so must add none to the
        // frame's list either.
        if (!e.graphic || e.alpha <= 0) return;
        e.graphic->Populate(batcher, e.toScreen, e.localRect, Color{1, 1, 1, e.alpha}, e.clip);
    });
    return list;
}

// Compares two lists vertex by vertex and command by command. The sizes are asserted first because
// the loops index got by want's length. A failed assert leaves only this helper, so the caller
// goes on to its next step, and the trace text says which step failed.
void ExpectSame(const UiDrawList& got, const UiDrawList& want, const char* what) {
    SCOPED_TRACE(what);
    ASSERT_EQ(got.vertices.size(), want.vertices.size());
    for (std::size_t i = 0; i < want.vertices.size(); ++i) {
        const engine::UiVertex &g = got.vertices[i], &w = want.vertices[i];
        // Compared without a tolerance, so a stale quad fails even when it is off by a fraction of
        // a pixel.
        EXPECT_TRUE(g.x == w.x && g.y == w.y && g.u == w.u && g.v == w.v && g.rgba == w.rgba)
            << "vertex " << i;
    }
    EXPECT_EQ(got.indices, want.indices);
    ASSERT_EQ(got.cmds.size(), want.cmds.size());
    for (std::size_t i = 0; i < want.cmds.size(); ++i) {
        EXPECT_EQ(got.cmds[i].texture, want.cmds[i].texture) << "command " << i;
        EXPECT_EQ(got.cmds[i].clip, want.cmds[i].clip) << "command " << i;
        EXPECT_EQ(got.cmds[i].firstIndex, want.cmds[i].firstIndex) << "command " << i;
        EXPECT_EQ(got.cmds[i].indexCount, want.cmds[i].indexCount) << "command " << i;
    }
}

class CanvasDrawnTest : public UiFixture {};

// Runs one scene through a list of changes and compares the drawn frame with a fresh walk after
// each. The changes add up: a step starts from what the earlier ones left, so moving or removing
// one can break those after it. For example, the last step removes the group that an earlier step
// added.
TEST_F(CanvasDrawnTest, EveryKindOfChangeIsDrawnAsAFreshWalkWouldDrawIt) {
    Object *hud = nullptr, *panel = nullptr, *label = nullptr, *icon = nullptr, *hidden = nullptr;
    Object *popup = nullptr, *popupBox = nullptr, *menu = nullptr, *menuBox = nullptr;
    engine::Text* text = nullptr;
    engine::Image* image = nullptr;
    // 4 x 4 pixels of 4 bytes make the 64 bytes, all 255: opaque white.
    auto sprite =
        engine::Sprite::Create(engine::Texture::FromPixels(4, 4, std::vector<std::uint8_t>(64, 255)));
    hud = MakeCanvas("Hud", "UI", 0);
    UiNode("Panel")
        .Anchor(0, 1)
        .Pivot(0, 1)
        .Size(600, 300)
        .Image(Color{0.2f, 0.3f, 0.4f, 1})
        .Add(UiNode("Label").Stretch().Label("12:00", 40).Get(text))
        .Add(UiNode("Icon").Size(64, 64).Image(sprite).Get(image))
        .Add(UiNode("Hidden").Size(50, 50).Image(Color{1, 0, 0, 1}).Active(false))
        .Add(UiNode("Popup").Size(200, 200).Canvas("UI", 5).Add(
            UiNode("Box").Stretch().Image(Color{0, 1, 0, 1}).GetObject(popupBox)))
        .GetObject(panel)
        .Build(hud);
    label = panel->Find("Label");
    icon = panel->Find("Icon");
    // The lookup has to reach an inactive child, because later steps use this pointer to recolour,
    // show and destroy it.
    hidden = panel->Find("Hidden");
    popup = panel->Find("Popup");
    // Order 1 puts this canvas between Hud at 0 and the nested Popup at 5, so the three sort apart
    // from one another until the later steps change that.
    menu = MakeCanvas("Menu", "UI", 1);
    menuBox = UiNode("Box").Size(100, 100).Image(Color{0, 0, 1, 1}).Build(menu);

    struct {
        const char* what;
        std::function<void()> change;
    } const steps[] = {
        {"first frame", [] {}},
        {"nothing changed", [] {}},
        {"text", [&] { text->SetText("12:01"); }},
        {"colour",
         [&] {
             image->SetColor(Color{1, 1, 0, 1});
         }},
        {"fill",
         [&] {
             image->SetType(engine::Image::Type::Filled);
             image->SetFillAmount(0.5f);
         }},
        {"parent moved",
         [&] {
             panel->GetComponent<engine::RectTransform>()->SetAnchoredPosition({40, -30});
         }},
        {"parent scaled",
         [&] {
             panel->GetTransform().SetLocalScale({0.5f, 0.5f, 1});
         }},
        {"child rotated", [&] { icon->GetComponent<engine::RectTransform>()->SetZRotation(30); }},
        {"hidden while inactive, then shown",
         [&] {
             // Recoloured while it draws nothing. Once shown it must appear in the new colour, not
             // in the red it was built with.
             hidden->GetComponent<engine::Image>()->SetColor(Color{1, 0, 1, 1});
             hidden->SetActive(true);
         }},
        {"child hidden", [&] { label->SetActive(false); }},
        {"graphic off", [&] { image->SetEnabled(false); }},
        {"graphic on, label back",
         [&] {
             image->SetEnabled(true);
             label->SetActive(true);
         }},
        {"group added and faded", [&] { panel->AddComponent<engine::CanvasGroup>()->SetAlpha(0.5f); }},
        {"child created",
         [&] {
             // Built straight under the live panel after several frames have been drawn, so the
             // canvas must notice a child it has never seen.
             UiNode("New").Size(30, 30).Image(Color{1, 1, 1, 1}).Build(panel);
         }},
        {"child destroyed", [&] { Object::Destroy(hidden); }},
        {"children reordered", [&] { icon->SetAsFirstSibling(); }},
        {"moved to another canvas", [&] { icon->SetParent(menu, false); }},
        {"nested canvas's box",
         [&] {
             popupBox->GetComponent<engine::Image>()->SetColor(Color{0, 0.5f, 0, 1});
         }},
        {"nested canvas's parent moved",
         [&] {
             // Popup has its own canvas but hangs under the panel. Its quads must move too,
             // although nothing inside it was touched.
             panel->GetComponent<engine::RectTransform>()->SetAnchoredPosition({80, -60});
         }},
        {"nested canvas drawn with its parent",
         [&] { popup->GetComponent<engine::Canvas>()->SetOverrideSorting(false); }},
        {"nested canvas on its own again",
         [&] { popup->GetComponent<engine::Canvas>()->SetOverrideSorting(true); }},
        {"canvas order", [&] { menu->GetComponent<engine::Canvas>()->SetSortingOrder(-1); }},
        {"canvas off", [&] { menu->SetActive(false); }},
        {"changed while off, then on",
         [&] {
             // The same case as the hidden child, for a whole canvas: a change made while it is
             // off must not be lost when it comes back.
             menuBox->GetComponent<engine::Image>()->SetColor(Color{0.5f, 0.5f, 1, 1});
             menu->SetActive(true);
         }},
        {"screen size", [] { engine::Canvas::SetScreenSizeOverride(720, 1280); }},
        {"component removed",
         [&] { engine::Component::Destroy(panel->GetComponent<engine::CanvasGroup>()); }},
    };
    // The change comes first, then the frame that draws it, then the walk. Nothing changes between
    // frame and walk, so both describe the same scene.
    for (const auto& step : steps) {
        step.change();
        Frame();
        ExpectSame(UiDrawList::Frame(), Walked(), step.what);
    }
    // The override is set through a static call, so it is put back here rather than leaving 720 x
    // 1280 behind for later tests.
    engine::Canvas::SetScreenSizeOverride(0, 0);
}

}  // namespace
}  // namespace enginetest
