// Preview scenes for checking the window style by eye ("--scene dialog_preview_normal" with
// "--screenshot"): the screen layer with one panel of the shared dialog open over a plain backdrop.
#include <string>

#include "content/SceneRegistration.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "engine/ui/UiNode.h"
#include "screens/dialogs/CGIndCommonDialog.h"
#include "screens/dialogs/CGIndManager.h"

namespace {

using eTYPE = CGIndCommonDialog::eTYPE;
using eFLAG = CGIndCommonDialog::eFLAG;

struct Preview {
    eTYPE type;
    eFLAG flag;
    const char* title;
    const char* text;
    bool kelbrin;
};

// Loads the screen layer, then opens the panel once the dialog has hidden itself.
class DialogPreview : public engine::Component {
  public:
    Preview m_Preview{};

  protected:
    void Start() override { engine::Scenes::LoadAsync("indicator_ruxo"); }
    void Update() override {
        if (m_Opened) return;
        CGIndCommonDialog* dialog = CGIndManager::CommonDialog();
        if (dialog == nullptr || dialog->IsRuning() || ++m_Wait < 3) return;
        dialog->Open(m_Preview.type, m_Preview.flag, m_Preview.title, m_Preview.text, false,
                     m_Preview.kelbrin);
        m_Opened = true;
    }

  private:
    bool m_Opened = false;
    int m_Wait = 0;
};

engine::Scenes::Builder Build(const Preview preview) {
    return [preview](engine::Scene&) {
        engine::UiNode("PreviewCanvas")
            .Canvas("UI", 0)
            .Scaler(1080, 1920, 0.5f)
            .Add(engine::UiNode("Backdrop").Stretch().Image(engine::Color{0.55f, 0.74f, 0.52f, 1}))
            .Build();
        engine::Object::Create("Preview")->AddComponent<DialogPreview>()->m_Preview = preview;
    };
}

const content::SceneRegistration g_Normal(
    "dialog_preview_normal",
    Build({eTYPE::NORMAL, eFLAG::YESNO, "確認",
           "現在のゲームを中断して\nメニューに戻りますか？\n（セーブしていない進行は失われます）", true}));
const content::SceneRegistration g_Warning(
    "dialog_preview_warning",
    Build({eTYPE::WARNING, eFLAG::NONE, "警告",
           "所持金がマイナスになりました。\n このままでは会社が倒産します。", false}));
const content::SceneRegistration g_Mission(
    "dialog_preview_mission",
    Build({eTYPE::MISSION, eFLAG::NONE, "ミッション",
           "① 駅を5つ以上つくる\n\n② 1日の乗客を300人以上にする\n\n③ 60日以内にゴール駅へ\n　 線路をつなぐ",
           true}));

}  // namespace
