// Preview scenes of the service windows for checking them by eye ("--scene
// service_preview_timetable" with "--screenshot"): a small map with a line, three passenger
// trains and the special train, a station and a switch, and one window open over it.
#include <string>

#include "content/Palette.h"
#include "content/SceneRegistration.h"
#include "content/dev/ShowcaseStage.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "engine/core/Templates.h"
#include "game/CSceneManager.h"
#include "railway/rail/CRailManager.h"
#include "railway/stations/CStaition.h"
#include "railway/trains/CTrainData.h"
#include "railway/trains/CTrainManager.h"
#include "screens/windows/CGIndLandmarkDialog.h"
#include "screens/windows/CGIndStaitionBuildDialog.h"
#include "screens/windows/CGIndStaitionTimetableDialog.h"
#include "screens/windows/CGIndSwitchDialog.h"
#include "screens/windows/CGIndTimeTableDialog.h"
#include "screens/windows/CGIndTrainSwitchingVehicles.h"
#include "world/map/CMapObjectManager.h"

namespace {

using engine::Object;
using TT = CTrainManager::eTRAINTYPE;

// Picks the case in Open(). The two BUILD values share one dialog, with and without an existing
// station, and SWITCH_LIST is the SWITCH window taken one press further.
enum class eWINDOW { BUILD_SITE, BUILD_STAITION, LANDMARK, TIMETABLE, SLOT, SWITCH, SWITCH_LIST, CAR_CHANGE };

constexpr int W = 16;
constexpr int H = 20;
// Row of the main line. The station, the switch, the trains and the camera are all placed from it;
// the branch reaches two rows beyond it, so it has to stay below H - 2.
constexpr int LINE_Y = 10;

// Sets the map up on its first frames, then opens the window once the screen layer has hidden it.
class ServiceWindowPreview : public engine::Component {
  public:
    // Build() sets this right after adding the component; it is first read when Open() runs on
    // frame 8.
    eWINDOW m_Window = eWINDOW::TIMETABLE;

  protected:
    void Start() override { engine::Scenes::LoadAsync("indicator_ruxo"); }
    void Update() override {
        // The count is 1 on the first update, and the tests are for equality, so each step runs
        // once and is not tried again. Frame 2 leaves the managers a first frame of their own, and
        // the six frames up to 8 give the screen layer time to load and hide its windows.
        ++m_Frames;
        if (m_Frames == 2) SetupMap();
        if (m_Frames == 8) Open();
    }

  private:
    // The order matters: the map and rail managers are set up first, then the rails are laid, then
    // the trains are put on them, and the station comes last. An early return leaves m_Staition
    // empty.
    void SetupMap() {
        CMapObjectManager* map = CMapObjectManager::Instance();
        CRailManager* rail = CRailManager::Instance();
        if (map == nullptr || rail == nullptr) return;
        map->Setup(false);
        rail->Setup(false);
        showcase::LayRails({{1, LINE_Y},
                            {2, LINE_Y},
                            {3, LINE_Y},
                            {4, LINE_Y},
                            {5, LINE_Y},
                            {6, LINE_Y},
                            {7, LINE_Y},
                            {8, LINE_Y},
                            {9, LINE_Y},
                            {10, LINE_Y},
                            {11, LINE_Y},
                            {12, LINE_Y}});
        // The branch leaves the main line at (6, 10) and runs diagonally to (8, 12). That makes
        // (6, 10) the switch which Open() hands to the switch dialog, so the two places must
        // change together.
        showcase::LayRails({{6, LINE_Y}, {7, LINE_Y + 1}, {8, LINE_Y + 2}});
        CTrainManager* trains = CTrainManager::Instance();
        if (trains == nullptr) return;
        trains->Setup();
        // Each train gets a pair of neighbouring cells on the line: train 2 has x 4 and 5, train 3
        // has 6 and 7, train 4 has 8 and 9. Train 3 is the one shown in the car change window.
        for (int id = 2; id <= 4; ++id)
            trains->CreateTrain(id, TT::PASSENGER, 2 * id, LINE_Y, 2 * id + 1, LINE_Y, id == 3 ? 3 : 1, -1);
        // Takes the last two cells of the line, clear of the passenger trains, which end at x = 9.
        trains->CreateTrain(0, TT::SPECIAL, 11, LINE_Y, 12, LINE_Y, 3, -1);
        // Running, but for one train that stands stopped.
        for (int id : {0, 2, 3, 4}) {
            if (CTrainBase* t = trains->GetTrain(id)) {
                // The stopping type is cleared for train 4 as well; only its Stop flag is set.
                t->StoppingType(CTrainBase::eSTOPPINGTYPE::NONE);
                t->Stop(id == 4);
            }
        }
        if (CTrainBase* t = trains->GetTrain(3)) t->PassengerNum(46);
        // The station's cells are (9, 10) on the line and (9, 11) beside it. The reference is kept
        // because the window opens six frames later.
        m_Staition = engine::Ref<CStaition>(map->CreateStaition(
            CStaition::eTYPE::SML, true, 4, 9, LINE_Y, 9, LINE_Y + 1, false, true, false, false, false));
        if (CStaition* s = m_Staition.Get()) {
            // Clearing has to come before SetTimeTable, or it would wipe the entry just made.
            s->ClearTimeTableArray();
            s->SetTimeTable(3, 9);
            s->SetPrevDayPassengerNum(128);
            // The waiting number is a float, so it can hold part of a passenger.
            s->m_WaitPassengerNum = 23.4f;
        }
    }

    // A window whose Instance() is null is skipped, and the scene then shows just the map.
    void Open() {
        CStaition* s = m_Staition.Get();
        switch (m_Window) {
            case eWINDOW::BUILD_SITE:
                // No station is passed, and the cells (4, 10) and (4, 11) lie well away from the
                // one at x = 9.
                if (auto* w = CGIndStaitionBuildDialog::Instance())
                    w->Open(nullptr, 4, LINE_Y, 4, LINE_Y + 1);
                break;
            case eWINDOW::BUILD_STAITION:
                if (auto* w = CGIndStaitionBuildDialog::Instance(); w != nullptr && s != nullptr)
                    w->Open(s, s->Rx(), s->Ry(), s->X(), s->Y());
                break;
            case eWINDOW::LANDMARK:
                if (auto* w = CGIndLandmarkDialog::Instance()) w->Open(18);
                break;
            case eWINDOW::TIMETABLE:
                if (auto* w = CGIndStaitionTimetableDialog::Instance()) w->Opne(s);
                break;
            case eWINDOW::SLOT:
                if (auto* w = CGIndTimeTableDialog::Instance()) w->Open(s, 3);
                break;
            case eWINDOW::SWITCH:
            case eWINDOW::SWITCH_LIST:
                if (auto* w = CGIndSwitchDialog::Instance()) {
                    // The dialog must be open on its switch before the press that follows for
                    // SWITCH_LIST.
                    w->Open(6, LINE_Y);
                    if (m_Window == eWINDOW::SWITCH_LIST) w->OnClick_Individual();
                }
                break;
            case eWINDOW::CAR_CHANGE:
                if (auto* w = CGIndTrainSwitchingVehicles::Instance();
                    w != nullptr && CTrainManager::Instance())
                    w->Open(CTrainManager::Instance()->GetTrain(3));
                break;
        }
    }

    int m_Frames = 0;
    engine::Ref<CStaition> m_Staition;
};

// The window is captured by value because the builder runs later, when this call's parameter is
// gone.
engine::Scenes::Builder Build(const eWINDOW window) {
    return [window](engine::Scene&) {
        // Map rows run toward -z, so with LINE_Y at 10 the camera stands at z = -24, 14 short of
        // the line and 16 up.
        showcase::BuildStage(W, H, {7.0f, 16, -LINE_Y - 14.0f}, Palette::Sky);
        showcase::AddGrassGround(W, H);
        Object::Create("MapObjectManager")->AddComponent<CMapObjectManager>();
        Object::Create("RailManager")->AddComponent<CRailManager>();
        Object* trains = Object::Create("TrainManager");
        // The data object is a child under the name the manager defines. Its lists are filled
        // before CTrainManager is added, so they are ready whenever the manager first reads them.
        auto* data = Object::Create(CTrainManager::TRAIN_DATA_NAME, trains)->AddComponent<CTrainData>();
        data->m_VelmoPerfabs = {"TrainVelmo_0"};
        data->m_PassengerPerfabs = {"TrainPassenger_0", "TrainPassenger_1", "TrainPassenger_2"};
        data->m_SpecialPerfabs = {"TrainSpecial_0", "TrainSpecial_1", "TrainSpecial_2"};
        data->m_CargoPerfabs = {"TrainCargo_0"};
        trains->AddComponent<CTrainManager>();
        Object::Create("Preview")->AddComponent<ServiceWindowPreview>()->m_Window = window;
    };
}

const content::SceneRegistration g_BuildSite("service_preview_build_site", Build(eWINDOW::BUILD_SITE));
const content::SceneRegistration g_BuildStaition("service_preview_build_station",
                                                 Build(eWINDOW::BUILD_STAITION));
const content::SceneRegistration g_Landmark("service_preview_landmark", Build(eWINDOW::LANDMARK));
const content::SceneRegistration g_Timetable("service_preview_timetable", Build(eWINDOW::TIMETABLE));
const content::SceneRegistration g_Slot("service_preview_slot", Build(eWINDOW::SLOT));
const content::SceneRegistration g_Switch("service_preview_switch", Build(eWINDOW::SWITCH));
const content::SceneRegistration g_SwitchList("service_preview_switch_list", Build(eWINDOW::SWITCH_LIST));
const content::SceneRegistration g_CarChange("service_preview_car_change", Build(eWINDOW::CAR_CHANGE));

}  // namespace
