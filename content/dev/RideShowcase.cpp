// "ride_showcase": the whole game from its boot, straight into the first map, then the HUD's
// view button and the first passenger train of the list, as a player picks it. The train's
// depot is opened as a laid rail would open it, and a stretch of tunnel land is marked ahead
// of it, so the ride passes the tunnel screen and turns at the line's end in the dark. The
// driver says in the log when the view enters and leaves the tunnel and when it goes black,
// so a screenshot can be aimed at those frames.
#include <string>

#include "content/SceneRegistration.h"
#include "engine/core/Component.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "game/CGameManager.h"
#include "game/CSceneManager.h"
#include "railway/rail/CRailManager.h"
#include "railway/trains/CTrainBase.h"
#include "railway/trains/CTrainManager.h"
#include "screens/dialogs/CGIndCommonDialog.h"
#include "screens/dialogs/CGIndManager.h"
#include "screens/hud/CGIndMainIndicator.h"
#include "screens/hud/CGIndNaviTypeA.h"
#include "screens/hud/CGIndNaviTypeB.h"
#include "screens/hud/CGIndViewModeTrainSelectDialog.h"
#include "screens/overlays/CGIndViewRevScreen.h"
#include "world/camera/CCamera.h"
#include "world/map/CMapObjectManager.h"

namespace {

// Cells of tunnel land marked ahead of the train once it runs, from the second cell on.
constexpr int kTunnelCells = 4;
// x8 while the depot's day of waiting passes; x1 for the ride.
constexpr std::int32_t kWaitSpeedNo = 2;
constexpr std::int32_t kRideSpeedNo = 0;

const CTrainBase* FirstPassengerHead(std::int32_t& id) {
    const CTrainManager* trains = CTrainManager::Instance();
    if (trains == nullptr) return nullptr;
    for (id = 2; id <= 10; ++id)
        if (const CTrainBase* head = trains->GetTrainFromTowNo(id, 0)) return head;
    return nullptr;
}

// Reads the navigator's lines and answers the panels, as a player in a hurry would.
void SkipMessages() {
    if (CGIndNaviTypeA* navi = CGIndNaviTypeA::Instance(); navi != nullptr && navi->IsRunning())
        navi->Clear();
    if (CGIndNaviTypeB* navi = CGIndNaviTypeB::Instance(); navi != nullptr && navi->IsRunning())
        navi->Clear();
    if (CGIndCommonDialog* dialog = CGIndManager::CommonDialog(); dialog != nullptr && dialog->IsRuning())
        dialog->Close();
}

class CRideShowcase : public engine::Component {
  protected:
    void Update() override {
        ++m_Frame;
        switch (m_Step) {
            case 0:
                engine::Scenes::LoadAsync("boot");
                m_Step = 1;
                break;
            case 1:
                if (CGameManager* game = CGameManager::Instance();
                    game != nullptr && CGameManager::GameStatus() == CGameManager::eGAMESTATUS::MENU) {
                    game->SetMapNo(0);
                    game->SetGameStatus(CGameManager::eGAMESTATUS::GAME,
                                        CGameManager::eOUTGAMEMENUOPENTYPE::NORMAL);
                    m_Step = 2;
                }
                break;
            case 2:
                Board();
                break;
            case 3:
                Ride();
                break;
            default:
                break;
        }
    }

  private:
    void Board() {
        SkipMessages();
        const CSceneManager* scene = CSceneManager::Instance();
        if (scene == nullptr || scene->Mode() != CSceneManager::eMODE::SERVICE) return;
        if (!CGIndViewModeTrainSelectDialog::IsRuning()) {
            if (CGIndMainIndicator* hud = CGIndMainIndicator::Instance()) hud->OnClick_ViewButton();
            return;
        }
        std::int32_t id = 0;
        const CTrainBase* head = FirstPassengerHead(id);
        if (head == nullptr) return;
        if (CRailManager* rail = CRailManager::Instance();
            rail != nullptr && head->WatchRailStopIdx() != -1) {
            std::int32_t x = 0, y = 0;
            rail->ARRAYIDX2POINT(head->WatchRailStopIdx(), x, y);
            rail->EraseRailStop(x, y, CRailManager::eRAILSTOPCATEGORY::STOP);
        }
        if (CSceneManager* scene = CSceneManager::Instance()) scene->SetGameSpdNo(kWaitSpeedNo);
        CGIndViewModeTrainSelectDialog::Instance()->OnClick_TrainButton(id);
        engine::Log::Info("ride showcase: riding train " + std::to_string(id) + " from frame " +
                          std::to_string(m_Frame));
        m_Step = 3;
    }

    void Ride() {
        SkipMessages();
        std::int32_t id = 0;
        const CTrainBase* head = FirstPassengerHead(id);
        CMapObjectManager* map = CMapObjectManager::Instance();
        if (head == nullptr || map == nullptr) return;
        if (!m_bTunnel && !head->Stop()) {
            m_bTunnel = true;
            if (CSceneManager* scene = CSceneManager::Instance()) scene->SetGameSpdNo(kRideSpeedNo);
            const std::int32_t dx = head->Nx() - head->X(), dy = head->Ny() - head->Y();
            for (int i = 2; i <= kTunnelCells + 1; ++i)
                map->AddMapObjectRailLandRef(head->X() + dx * i, head->Y() + dy * i,
                                             CMapObjectManager::TUNNEL_LAND_REF);
            engine::Log::Info("ride showcase: tunnel land marked at frame " + std::to_string(m_Frame));
        }
        const CCamera* camera = CCamera::Instance();
        const bool inTunnel = camera != nullptr && camera->m_bViewTunnel;
        if (inTunnel != m_bInTunnel) {
            m_bInTunnel = inTunnel;
            engine::Log::Info(std::string("ride showcase: ") + (inTunnel ? "into" : "out of") +
                              " the tunnel at frame " + std::to_string(m_Frame));
        }
        const bool black = camera != nullptr && camera->m_ViewType == CCamera::eVIEWTYPE::FADEOUT &&
                           camera->m_ViewFadeTimer >= CCamera::VIEW_FADE_TIME;
        if (black != m_bBlack) {
            m_bBlack = black;
            engine::Log::Info(std::string("ride showcase: view ") + (black ? "black" : "clearing") +
                              " at frame " + std::to_string(m_Frame));
        }
    }

    int m_Step = 0;
    int m_Frame = 0;
    bool m_bTunnel = false;
    bool m_bInTunnel = false;
    bool m_bBlack = false;
};

const content::SceneRegistration g_RideShowcase("ride_showcase", [](engine::Scene&) {
    engine::Object* driver = engine::Object::Create("RideShowcase");
    driver->MarkPersistent();
    driver->AddComponent<CRideShowcase>();
});

}  // namespace
