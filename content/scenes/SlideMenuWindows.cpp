// The play guide, the credit window and the top page's clear-bonus and link windows.
#include <string>

#include "content/scenes/SlideMenuLayout.h"
#include "content/scenes/LayoutRefs.h"
#include "content/scenes/WindowStyle.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScrollRect.h"
#include "screens/menus/CMenuMain.h"
#include "screens/slidemenu/CGIndInfoWindows.h"

namespace SlideMenuLayout {
namespace {

using engine::Object;
using engine::Text;
using engine::UiNode;
using LayoutRefs::Bind;
using LayoutRefs::RefAt;
namespace Palette = WindowStyle::Palette;
using WindowStyle::eButton;
using Anchor = engine::Text::Anchor;

// One string in which only the \n marks break the lines. It is shown as a single label inside a
// content area of fixed height (see LongText), so added lines do not make the scroll area grow.
constexpr const char* kCreditText =
    "ケルブリン鉄道\n\n"
    "企画・プログラム・デザイン\n  ケルブリン鉄道 開発チーム\n\n"
    "使用しているライブラリ\n"
    "  SDL2 (Simple DirectMedia Layer)\n"
    "  SDL2_ttf\n"
    "  FreeType\n"
    "  HarfBuzz\n"
    "  Fontconfig\n"
    "  nlohmann/json\n"
    "  OpenGL\n\n"
    "フォント\n  IPAexゴシック\n\n"
    "遊んでいただき、ありがとうございます。";

// The notices for the libraries and the font named in kCreditText, apart from OpenGL, which is
// listed there only. A library added to one text needs its entry in the other.
constexpr const char* kLicenseText =
    "SDL2, SDL2_ttf\n"
    "  zlib License\n"
    "  Copyright (C) 1997-2024 Sam Lantinga\n\n"
    "FreeType\n"
    "  The FreeType Project License (FTL)\n"
    "  Portions of this software are copyright (C) The FreeType Project (www.freetype.org).\n\n"
    "HarfBuzz\n"
    "  Old MIT License\n\n"
    "Fontconfig\n"
    "  MIT License (Keith Packard and others)\n\n"
    "nlohmann/json\n"
    "  MIT License\n"
    "  Copyright (c) 2013-2022 Niels Lohmann\n\n"
    "IPAexゴシック\n"
    "  IPA Font License Agreement v1.0\n"
    "  このソフトウェアはIPAフォントを使用しています。\n\n"
    "各ライセンスの全文は、それぞれの配布物に含まれています。";

// x and y are measured from the middle of the parent's bottom edge, and the height is fixed at
// 120, so two buttons stacked 150 apart keep a gap of 30.
UiNode PillButton(std::string name, std::string label, const eButton kind, const float x, const float y,
                  const float w = 420) {
    return WindowStyle::Button(std::move(name), std::move(label), kind, w, 120).Anchor(0.5f, 0).Pos(x, y);
}

// A modal window: the dim behind and a framed window, with the window motions on the frame.
template <class T>
UiNode Window(std::string name, const float w, const float h, T*& out) {
    // The name "Window" is a contract: the builders below find the frame by it and dereference the
    // result without a check.
    UiNode frame = WindowStyle::Frame("Window", w, h, Palette::Navy);
    frame.Anchor(0.5f, 0.5f);
    UiNode n(std::move(name));
    // The canvas group, the animator and T all sit on the root, not on the frame. The callers read
    // out only after Build has run, and the variable passed as out outlives that call.
    n.Stretch()
        .Group()
        .Animator(WindowStyle::WindowAnimator())
        .With<T>()
        .Get(out)
        .Children(WindowStyle::Dimmer(), std::move(frame));
    return n;
}

// Takes the root that Window() made, since the animator and the canvas group are there; the frame
// inside it would be the wrong object to pass.
template <class T>
void WireWindow(Object& root, T& window) {
    window.m_Animator = engine::Ref<engine::Animator>(root.GetComponent<engine::Animator>());
    window.m_CanvasGroup = engine::Ref<engine::CanvasGroup>(root.GetComponent<engine::CanvasGroup>());
}

// The content spans the full width and hangs from the top edge, so the text starts at its first
// line and runs downwards. Its height of 1900 is a constant, less 30 at either end for the label,
// which leaves 1840 for the text.
UiNode LongText(std::string name, const char* text) {
    UiNode content("Content");
    content.Anchors(0, 1, 1, 1)
        .Pivot(0.5f, 1)
        .Size(0, 1900)
        .Add(engine::Ui::Label("Text", text, WindowStyle::SMALL_SIZE, Palette::Ink, Anchor::UpperLeft)
                 .Stretch(30, 30, 30, 30));
    UiNode n = engine::Ui::ScrollView(std::move(name), std::move(content));
    // The insets run left, bottom, right, top: 200 stays free below for the return button, and the
    // top clears the title bar by 30.
    n.Stretch(40, 200, 40, WindowStyle::TITLE_HEIGHT + 30);
    return n;
}

// The guide's texts are built empty and its image as a blank panel. The component receives
// references to them and can fill the same objects again for another page.
void BuildPlayGuide(Object& parent) {
    CGIndPlayGuide* guide = nullptr;
    UiNode n = Window("PlayGuide", 1000, 1500, guide);
    Object* root = n.Build(&parent);
    Object* w = root->Find("Window");
    // The blocks hang from the frame's top edge with 20 between them: the image runs from 170 to
    // 730, the guide title from 750 to 820, and the text starts at 840.
    UiNode("Image_Guide")
        .Anchor(0.5f, 1)
        .Pivot(0.5f, 1)
        .Pos(0, -170)
        .Size(860, 560)
        .Image(Palette::Paper)
        .Build(w);
    engine::Ui::Label("Text_GuideTitle", "", WindowStyle::BODY_SIZE, Palette::Navy)
        .Anchor(0.5f, 1)
        .Pivot(0.5f, 1)
        .Pos(0, -750)
        .Size(880, 70)
        .Build(w);
    engine::Ui::Label("Text_Guide", "", WindowStyle::SMALL_SIZE, Palette::Ink, Anchor::UpperLeft)
        .Anchor(0.5f, 1)
        .Pivot(0.5f, 1)
        .Pos(0, -840)
        .Size(880, 400)
        .Build(w);
    engine::Ui::Label("Text_Page", "", WindowStyle::BODY_SIZE, Palette::Ink)
        .Anchor(0.5f, 0)
        .Pivot(0.5f, 0)
        .Pos(0, 200)
        .Size(240, 70)
        .Build(w);
    PillButton("Button_Prev", "◀", eButton::Plain, -330, 180, 220).Build(w);
    PillButton("Button_Next", "▶", eButton::Plain, 330, 180, 220).Build(w);
    PillButton("Button_Return", "戻る", eButton::Refuse, 0, 40, 360).Build(w);
    // Wiring comes after the last Build(w), because RefAt and Bind look the parts up by name and
    // the parts have to exist by then.
    WireWindow(*root, *guide);
    guide->m_TitleText = RefAt<Text>(*w, "TitleBar/Text_Title");
    guide->m_GuideTitleText = RefAt<Text>(*w, "Text_GuideTitle");
    guide->m_GuideText = RefAt<Text>(*w, "Text_Guide");
    guide->m_PageText = RefAt<Text>(*w, "Text_Page");
    guide->m_Image = RefAt<engine::Image>(*w, "Image_Guide");
    // Both page buttons share one handler, and the sign of the argument gives the direction.
    Bind(*w, "Button_Prev", *guide, [](CGIndPlayGuide& g) { g.OnClick_PageButton(-1); });
    Bind(*w, "Button_Next", *guide, [](CGIndPlayGuide& g) { g.OnClick_PageButton(1); });
    Bind(*w, "Button_Return", *guide, [](CGIndPlayGuide& g) { g.OnClick_ReturnButton(); });
}

void BuildCredit(Object& parent) {
    CGIndCreditDialog* dialog = nullptr;
    UiNode n = Window("CreditDialog", 1000, 1500, dialog);
    Object* root = n.Build(&parent);
    Object* w = root->Find("Window");
    // Both scroll areas get the same insets from LongText and so cover the same rectangle. The
    // dialog is given a reference to each of them below.
    LongText("Scroll_Credit", kCreditText).Build(w);
    LongText("Scroll_License", kLicenseText).Build(w);
    PillButton("Button_Return", "戻る", eButton::Refuse, 0, 40, 360).Build(w);
    WireWindow(*root, *dialog);
    dialog->m_TitleText = RefAt<Text>(*w, "TitleBar/Text_Title");
    dialog->m_CrditScrollRect = RefAt<engine::ScrollRect>(*w, "Scroll_Credit");
    dialog->m_LicensScrollRect = RefAt<engine::ScrollRect>(*w, "Scroll_License");
    Bind(*w, "Button_Return", *dialog, [](CGIndCreditDialog& d) { d.OnClick_Return(); });
}

}  // namespace

// Neither component is returned or stored here, unlike in BuildTopWindows, which hands its two
// windows to the top page.
void BuildInfoWindows(Object& parent) {
    BuildPlayGuide(parent);
    BuildCredit(parent);
}

void BuildTopWindows(Object& parent, CMenuMain& top) {
    CGIndClearBonus* bonus = nullptr;
    Object* bonusRoot = Window("ClearBonus", 960, 900, bonus).Build(&parent);
    Object* bw = bonusRoot->Find("Window");
    if (Text* t = RefAt<Text>(*bw, "TitleBar/Text_Title").Get()) t->SetText("クリア特典");
    // The bottom inset of 330 keeps the text above the two buttons, which are placed at 190 and
    // 40.
    WindowStyle::Body("Text_Body",
                      "全マップのクリア、おめでとうございます！\n特典の壁紙をお受け取りください。")
        .Stretch(50, 330, 50, WindowStyle::TITLE_HEIGHT + 30)
        .Build(bw);
    PillButton("Button_Bonus", "壁紙を見る", eButton::Confirm, 0, 190, 520).Build(bw);
    PillButton("Button_Return", "戻る", eButton::Refuse, 0, 40, 360).Build(bw);
    WireWindow(*bonusRoot, *bonus);
    Bind(*bw, "Button_Bonus", *bonus, [](CGIndClearBonus& b) { b.OnClick_Bonus(); });
    Bind(*bw, "Button_Return", *bonus, [](CGIndClearBonus& b) { b.OnClick_Return(); });
    // Handed over last, once the window's own references and buttons are wired, so the top page
    // gets a finished window.
    top.m_ClearBonusDialog = engine::Ref<CGIndClearBonus>(bonus);

    CGIndLinkDialog* link = nullptr;
    Object* linkRoot = Window("LinkDialog", 960, 1300, link).Build(&parent);
    Object* lw = linkRoot->Find("Window");
    if (Text* t = RefAt<Text>(*lw, "TitleBar/Text_Title").Get()) t->SetText("リンク");
    // The link buttons step down by 150, from 940 to 340, and the return button stands apart at
    // 40. One more link would fit at 190 without moving the others.
    PillButton("Button_Pomuri", "ポムリのページ", eButton::Plain, 0, 940, 760).Build(lw);
    PillButton("Button_Kelbrin", "ケルブリン公式サイト", eButton::Plain, 0, 790, 760).Build(lw);
    PillButton("Button_Site", "このゲームのページ", eButton::Plain, 0, 640, 760).Build(lw);
    PillButton("Button_KelbrinStore", "ケルブリンのアプリ", eButton::Plain, 0, 490, 760).Build(lw);
    PillButton("Button_VStore", "ヴェルモ鉄道", eButton::Plain, 0, 340, 760).Build(lw);
    PillButton("Button_Return", "戻る", eButton::Refuse, 0, 40, 360).Build(lw);
    WireWindow(*linkRoot, *link);
    // The handlers take no argument, so where each button leads is decided in CGIndLinkDialog and
    // not in this layout.
    Bind(*lw, "Button_Pomuri", *link, [](CGIndLinkDialog& l) { l.OnClick_PomuriButton(); });
    Bind(*lw, "Button_Kelbrin", *link, [](CGIndLinkDialog& l) { l.OnClick_KelbrinButton(); });
    Bind(*lw, "Button_Site", *link, [](CGIndLinkDialog& l) { l.OnClick_SiteButton(); });
    Bind(*lw, "Button_KelbrinStore", *link, [](CGIndLinkDialog& l) { l.OnClick_KelbrinStoreButton(); });
    Bind(*lw, "Button_VStore", *link, [](CGIndLinkDialog& l) { l.OnClick_VStoreButton(); });
    Bind(*lw, "Button_Return", *link, [](CGIndLinkDialog& l) { l.OnClick_Return(); });
    top.m_LinkDialog = engine::Ref<CGIndLinkDialog>(link);
}

}  // namespace SlideMenuLayout
