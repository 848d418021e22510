// "menu_ruxo": the out-game menu. The two logo splashes, the title over the sky with the
// little town, and the menu canvas with its pages, the dark backdrop and the guide.
#include "content/SceneRegistration.h"
#include "content/scenes/LayoutRefs.h"
#include "content/scenes/MenuArt.h"
#include "content/scenes/MenuPages.h"
#include "content/scenes/SlideMenuLayout.h"
#include "content/scenes/WindowStyle.h"
#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiNode.h"
#include "screens/menus/CMenu.h"
#include "screens/menus/CMenuMain.h"

namespace {

using engine::Color;
using engine::Object;
using engine::UiNode;
namespace Palette = WindowStyle::Palette;
using Anchor = engine::Text::Anchor;

// Leaves out the anchor argument, so these labels take the default text alignment. Labels that
// need another, such as the version and the guide's message, call engine::Ui::Label directly.
UiNode Label(std::string name, std::string text, const int size, const Color color) {
    return engine::Ui::Label(std::move(name), std::move(text), size, color);
}

// The client firm's mark: the livery stripe under the firm's name on navy.
UiNode FirmLogo() {
    // Offsets run from the screen centre with y upwards: the emblem spans 40 to 300, the name -110
    // to -10, the stripe -148 to -132 and the subtitle -230 to -170, so nothing overlaps. The
    // stripe's zero width adds nothing to its anchors, which leaves 60% of the parent, 648 of 1080
    // units. Build looks this root up by its name.
    return UiNode("Logo_KB")
        .Stretch()
        .Image(Palette::Navy)
        .Children(UiNode("Emblem")
                      .Anchor(0.5f, 0.5f)
                      .Pos(0, 170)
                      .Size(260, 260)
                      .Image(WindowStyle::Circle(260, Palette::Cream, 14, Palette::Orange))
                      .NoRaycast()
                      .Add(Label("Text", "K", 170, Palette::Navy).Stretch()),
                  Label("Text_Name", "ケルブリン鉄道株式会社", 64, Palette::White)
                      .Anchor(0.5f, 0.5f)
                      .Pos(0, -60)
                      .Size(1000, 100),
                  UiNode("Stripe")
                      .Anchors(0.2f, 0.5f, 0.8f, 0.5f)
                      .Pos(0, -140)
                      .Size(0, 16)
                      .Image(Palette::Orange)
                      .NoRaycast(),
                  Label("Text_Sub", "KELBRIN RAILWAY CO.", 40, Palette::Cream)
                      .Anchor(0.5f, 0.5f)
                      .Pos(0, -200)
                      .Size(1000, 60));
}

// The maker's mark: dark ink on white.
UiNode MakerLogo() {
    // Fills the same canvas as the other logo, so the two overlap instead of sitting side by side;
    // the controller gets a separate reference to each.
    return UiNode("Logo_ZN")
        .Stretch()
        .Image(Palette::White)
        .Children(UiNode("Mark")
                      .Anchor(0.5f, 0.5f)
                      .Pos(0, 120)
                      .Size(220, 220)
                      .Image(WindowStyle::RoundRect(220, 220, 60, Palette::Green))
                      .NoRaycast()
                      .Add(Label("Text", "Z", 150, Palette::White).Stretch()),
                  Label("Text_Name", "ZANO STUDIO", 72, Palette::Ink)
                      .Anchor(0.5f, 0.5f)
                      .Pos(0, -80)
                      .Size(1000, 100),
                  Label("Text_Sub", "presents", 36, Palette::GreyDark)
                      .Anchor(0.5f, 0.5f)
                      .Pos(0, -150)
                      .Size(600, 60));
}

// Get stores the text's pointer in the caller's variable, so that variable must outlive the
// building of the tree and is read only afterwards.
UiNode Title(engine::Text*& version) {
    // The skyline and the version text are siblings of TitleLogo, so its group and animator act on
    // the board and the tap prompt alone.
    return UiNode("Title").Stretch().Children(
        MenuArt::Skyline(),
        UiNode("TitleLogo")
            .Stretch()
            .Group(1, false, false)
            .Animator(MenuArt::TitleAnimator())
            .Children(UiNode("Board")
                          .Anchor(0.5f, 1)
                          .Pivot(0.5f, 1)
                          .Pos(0, -300)
                          .Size(940, 420)
                          .Image(WindowStyle::RoundRect(940, 420, 60, Palette::Navy, 12, Palette::Cream))
                          .NoRaycast()
                          .Children(Label("Text_Title", "ケルブリン鉄道", 112, Palette::White)
                                        .Anchors(0, 0.5f, 1, 0.5f)
                                        .Pos(0, 50)
                                        .Size(-40, 170),
                                    UiNode("Stripe")
                                        .Anchors(0.08f, 0.5f, 0.92f, 0.5f)
                                        .Pos(0, -50)
                                        .Size(0, 14)
                                        .Image(Palette::Orange)
                                        .NoRaycast(),
                                    Label("Text_Sub", "KELBRIN RAIL", 54, Palette::Cream)
                                        .Anchors(0, 0.5f, 1, 0.5f)
                                        .Pos(0, -120)
                                        .Size(0, 80)),
                      Label("Text_Tap", "画面をタップしてスタート", 56, Palette::Cream)
                          .Anchor(0.5f, 0.5f)
                          .Pos(0, -80)
                          .Size(1000, 90)),
        engine::Ui::Label("Text_Version", "", 30, Palette::White, Anchor::MiddleRight)
            .Anchor(1, 0)
            .Pivot(1, 0)
            .Pos(-30, 20)
            .Size(400, 50)
            .Get(version));
}

// The window spans x -290 to 510 and the face -510 to -290, so they meet edge to edge and keep 30
// units clear on both sides of a 1080-wide screen. Build reaches the parts through paths starting
// at "Body", so renaming a node here means changing those paths too.
UiNode Guide() {
    return UiNode("Navi")
        .Anchors(0, 0, 1, 0)
        .Pivot(0.5f, 0)
        .Size(0, 400)
        .Group(1, false, false)
        .Animator(MenuArt::GuideAnimator())
        .Add(UiNode("Body").Stretch().Children(
            UiNode("Image_Window")
                .Anchor(0.5f, 0.5f)
                .Pos(110, 10)
                .Size(800, 270)
                .Image(MenuArt::GuideWindow(0))
                .NoRaycast()
                .Add(engine::Ui::Label("Text_Message", "", 40, Palette::Ink, Anchor::MiddleLeft)
                         .Stretch(50, 20, 40, 20)),
            UiNode("Image_Face")
                .Anchor(0.5f, 0.5f)
                .Pos(-400, -10)
                .Size(220, 220)
                .Image(MenuArt::GuideFace(0))
                .NoRaycast()));
}

// The bar hangs from the top edge, 150 units high. Its stripe is anchored to the bar's bottom with
// the pivot at its own top, so it lies below the bar, from 150 to 164 units down.
UiNode Header() {
    return UiNode("OutgameMain")
        .Stretch()
        .Group(1, false, false)
        .Animator(MenuArt::FrameAnimator())
        .Add(UiNode("Header")
                 .Anchors(0, 1, 1, 1)
                 .Pivot(0.5f, 1)
                 .Size(0, 150)
                 .Image(Palette::Navy)
                 .NoRaycast()
                 .Children(UiNode("Stripe")
                               .Anchors(0, 0, 1, 0)
                               .Pivot(0.5f, 1)
                               .Size(0, 14)
                               .Image(Palette::Orange)
                               .NoRaycast(),
                           Label("Text", "ケルブリン鉄道", 60, Palette::White).Stretch(40, 10, 40, 10)));
}

using LayoutRefs::RefAt;

// Creates the controller first because the pages are wired to it, then the canvases, and fills in
// the controller's references last, once the objects they point to exist.
void Build(engine::Scene&) {
    // The UI root scene brings the event system once it is loaded; until then the menu brings its own.
    if (engine::EventSystem::Current() == nullptr) UiNode("EventSystem").Events().Build();
    // Done before the pages are built, so the row templates are already there for whatever looks
    // them up by name.
    MenuPages::RegisterTemplates();
    // The controller sits on its own root outside the three canvases, so switching a canvas off
    // leaves it running.
    Object* root = Object::Create("Menu");
    auto* menu = root->AddComponent<CMenu>();

    engine::Text* version = nullptr;
    // Children added later are drawn over earlier ones, so the build order below is also the
    // stacking order: sky, header, pages, dark backdrop, guide, then windows and slide menu.
    // Group() supplies the CanvasGroup fetched further down.
    Object* menuCanvas = UiNode("MenuCanvas")
                             .Canvas("UI", 0)
                             .Scaler(1080, 1920, 0.5f)
                             .Group()
                             .Children(UiNode("Backdrop").Stretch().Add(MenuArt::Skyline()), Header())
                             .Build();
    Object* pages = UiNode("Pages").Stretch().Build(menuCanvas);
    MenuPages::Build(*pages, *menu);
    // Built between the pages and the guide, so it darkens the former and leaves the latter
    // bright. At alpha 0.6, 40% of the picture behind shows through.
    Object* backdrop = UiNode("NaviBgBlack")
                           .Stretch()
                           .Image(Color{0, 0, 0, 0.6f})
                           .NoRaycast()
                           .Group(1, false, false)
                           .Animator(MenuArt::BackdropAnimator())
                           .Build(menuCanvas);
    Object* guide = Guide().Build(menuCanvas);
    // The windows hang on the canvas, not on the page, which places them above the guide. Without
    // the page or its component they are skipped.
    if (Object* topPage = pages->Find("MenuTop"))
        if (auto* top = topPage->GetComponent<CMenuMain>())
            SlideMenuLayout::BuildTopWindows(*menuCanvas, *top);
    menu->m_SlideMenu =
        engine::Ref<CSlideMenu>(SlideMenuLayout::Build(*menuCanvas, CSlideMenu::eTYPE::OUTGAME));
    // Sorting orders 0, 10 and 20 put the title over the menu and the logos over both. This call
    // also fills version.
    Object* titleCanvas =
        UiNode("TitleCanvas").Canvas("UI", 10).Scaler(1080, 1920, 0.5f).Add(Title(version)).Build();
    Object* logoCanvas = UiNode("LogoCanvas")
                             .Canvas("UI", 20)
                             .Scaler(1080, 1920, 0.5f)
                             .Children(FirmLogo(), MakerLogo())
                             .Build();

    // Components on a root are fetched directly, deeper ones by path; each path must match the
    // node names given above.
    menu->m_MenuCanvas = engine::Ref<engine::Canvas>(menuCanvas->GetComponent<engine::Canvas>());
    menu->m_MenuCanvasGroup =
        engine::Ref<engine::CanvasGroup>(menuCanvas->GetComponent<engine::CanvasGroup>());
    menu->m_TitleCanvas = engine::Ref<engine::Canvas>(titleCanvas->GetComponent<engine::Canvas>());
    menu->m_LogoCanvas = engine::Ref<engine::Canvas>(logoCanvas->GetComponent<engine::Canvas>());
    menu->m_KBLogObject = engine::Ref<Object>(logoCanvas->Find("Logo_KB"));
    menu->m_ZNLogObject = engine::Ref<Object>(logoCanvas->Find("Logo_ZN"));
    menu->m_TitleObject = engine::Ref<Object>(titleCanvas->Find("Title"));
    // The animator belongs to TitleLogo, one level below the Title object referenced just before.
    menu->m_TitleAnimator = RefAt<engine::Animator>(*titleCanvas, "Title/TitleLogo");
    menu->m_VersionText = engine::Ref<engine::Text>(version);
    menu->m_OutgameMainAnimator = RefAt<engine::Animator>(*menuCanvas, "OutgameMain");
    menu->m_NaviBgBlackAnimator = engine::Ref<engine::Animator>(backdrop->GetComponent<engine::Animator>());
    menu->m_NaviGameObject = engine::Ref<Object>(guide);
    menu->m_NaviAnimator = engine::Ref<engine::Animator>(guide->GetComponent<engine::Animator>());
    menu->m_NaviMessageText = RefAt<engine::Text>(*guide, "Body/Image_Window/Text_Message");
    menu->m_NaviImage = RefAt<engine::Image>(*guide, "Body/Image_Face");
    menu->m_NaviWindowImage = RefAt<engine::Image>(*guide, "Body/Image_Window");
    // Both lists grow together, so one index picks a face and its matching window, 0 to 3. Index 0
    // is the pair the guide is built with.
    for (int face = 0; face < 4; ++face) {
        menu->m_NaviSprites.push_back(MenuArt::GuideFace(face));
        menu->m_NaviWindowSprites.push_back(MenuArt::GuideWindow(face));
    }
}

// Constructed during static initialisation, which ties the scene name to Build; Build itself runs
// when the scene is loaded.
const content::SceneRegistration g_Menu("menu_ruxo", Build);

}  // namespace
