// A car's creation, set-up, models, tag, touch collider, sound and pause.
#include "railway/trains/CTrainBase.h"

#include <algorithm>
#include <string_view>

#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/MeshRenderer.h"
#include "foundation/audio/CSoundSeInstance.h"
#include "foundation/sprites/CPopupSprite.h"
#include "foundation/sprites/CSpriteManager.h"
#include "game/CSceneManager.h"
#include "railway/rail/CRailManager.h"
#include "world/camera/CCurvedParentFollower.h"

namespace {

// Depth-first search below root (inactive objects too) for objects of a name.
void FindNamed(engine::Object* root, std::string_view name, std::vector<engine::Object*>& out) {
    // Each child is tested before its own children, so matches come out in pre-order, and a match
    // nested inside another match is listed too. The root's own name is not tested.
    for (engine::Object* child : root->Children()) {
        if (child->Name() == name) out.push_back(child);
        FindNamed(child, name, out);
    }
}

// The result is the first match in the search order of FindNamed. The whole tree is walked even
// when an early child matches.
engine::Object* FindFirstNamed(engine::Object* root, std::string_view name) {
    std::vector<engine::Object*> found;
    FindNamed(root, name, found);
    return found.empty() ? nullptr : found.front();
}

// Template parts may be absent, so an empty reference is passed over.
void SetActive(const engine::Ref<engine::Object>& object, bool active) {
    if (engine::Object* o = object.Get()) o->SetActive(active);
}

}  // namespace

CTrainBase::CTrainBase() = default;
CTrainBase::~CTrainBase() = default;

void CTrainBase::Awake() {
    // The parts are bound before AwakeObject runs, so a kind's own creation code can already use
    // them.
    BindTemplateParts();
    m_WatchRailStopIdx = -1;
    m_RailStopRevAfterTime = 10.0f;
    m_PrevStaitionMapIdx = -1;
    AwakeObject();
}

void CTrainBase::BindTemplateParts() {
    engine::Object* root = &GetObject();
    // This list is rebuilt on every call, while the slots below keep whatever they already hold.
    m_MeshRenderers.clear();
    for (engine::MeshRenderer* r : root->GetComponentsInChildren<engine::MeshRenderer>(true))
        m_MeshRenderers.emplace_back(r);
    if (m_BoxCollider.Get() == nullptr)
        m_BoxCollider =
            engine::Ref<engine::BoxCollider>(root->GetComponentInChildren<engine::BoxCollider>(true));
    const auto bind = [root](engine::Ref<engine::Object>& slot, const char* name) {
        if (slot.Get() == nullptr) slot = engine::Ref<engine::Object>(FindFirstNamed(root, name));
    };
    bind(m_ModelBaseObject, MODEL_BASE_NAME);
    bind(m_NormalTrain, NORMAL_TRAIN_NAME);
    bind(m_ReverseTrain, REVERSE_TRAIN_NAME);
    // A list that already has entries is taken as set and is not added to.
    const auto bindList = [root](std::vector<engine::Ref<engine::Object>>& list, const char* name) {
        if (!list.empty()) return;
        std::vector<engine::Object*> found;
        FindNamed(root, name, found);
        for (engine::Object* o : found)
            list.emplace_back(o);
    };
    bindList(m_DefaultTrains, DEFAULT_TRAIN_NAME);
    bindList(m_ClearNormalTrains, CLEAR_TRAIN_NAME);
    const auto bindLine = [root](engine::Ref<engine::LineRenderer>& slot, const char* name) {
        if (slot.Get() != nullptr) return;
        if (engine::Object* o = FindFirstNamed(root, name))
            slot = engine::Ref<engine::LineRenderer>(o->GetComponent<engine::LineRenderer>());
    };
    bindLine(m_ATSLineRenderer, ATS_LINE_NAME);
    bindLine(m_PosBuffRenderer, POSBUFF_LINE_NAME);
}

void CTrainBase::OnDestroy() {
    // The sound instance sits on an object of its own, so that object is destroyed as well, not
    // just the reference to it.
    if (CSoundSeInstance* se = m_SeInstance.Get()) engine::Object::Destroy(&se->GetObject());
    m_SeInstance.Reset();
}

void CTrainBase::UpdateFrame() {
    m_bTouchStop = false;
}

void CTrainBase::Setup(const std::int32_t id, const eTRAINTYPE type, const std::int32_t num,
                       const eVEHICLETYPE vehicleType, const std::int32_t towNo,
                       const std::int32_t modelTowNo, const std::int32_t x, const std::int32_t y,
                       const std::int32_t nx, const std::int32_t ny, const std::int32_t watchRailStopIdx,
                       CTrainBase* topTrain) {
    // topTrain may be null; Head() then answers with this car itself.
    m_TopTrain = engine::Ref<CTrainBase>(topTrain);
    m_Id = id;
    m_TrainType = type;
    m_Num = num;
    m_TowNo = towNo;
    m_ModelTowNo = modelTowNo;
    m_VehicleType = vehicleType;
    m_WatchRailStopIdx = watchRailStopIdx;
    // This second copy is what SetupRetryATS restores, since the working index may change during
    // the run.
    m_InitWatchRailStopIdx = watchRailStopIdx;
    if (towNo == 0) m_bStop = true;
    // The identity fields must be in place by now: the tag reads the kind and id, the marker also
    // the car number, and the collider the kind.
    SetupObject();
    SetStartPos(x, y, nx, ny);
}

void CTrainBase::SetupObject() {
    UpdateTrainModel();
    SetupTag();
    CreatePopup();
    SetCollider();
}

void CTrainBase::UpdateTrainModel() {
    SetActive(m_NormalTrain, !m_bRev);
    SetActive(m_ReverseTrain, m_bRev);
    const CSceneManager* scene = CSceneManager::Instance();
    // Without a scene manager the game counts as not cleared, so the default models show.
    const bool bClear = scene != nullptr && scene->tstFLG(CSceneManager::FLAG::CLEARGAME);
    for (const auto& o : m_DefaultTrains)
        SetActive(o, !bClear);
    for (const auto& o : m_ClearNormalTrains)
        SetActive(o, bClear);
}

std::string CTrainBase::TrainTag(const eTRAINTYPE type, const std::int32_t id) {
    switch (type) {
        case eTRAINTYPE::VELMO:
            return "Velmo";
        case eTRAINTYPE::PASSENGER:
            // Passenger numbering starts at id 2: id 2 gives "Passenger0" and id 5 gives
            // "Passenger3".
            return "Passenger" + std::to_string(id - 2);
        case eTRAINTYPE::SPECIAL:
            return "Special";
        case eTRAINTYPE::CARGO:
            return "Cago";
    }
    // Reached only by a value outside the four kinds, such as one cast from a number; SetupTag
    // then leaves the object's tag as it was.
    return {};
}

void CTrainBase::SetupTag() {
    const std::string tag = TrainTag(m_TrainType, m_Id);
    if (!tag.empty()) GetObject().SetTag(tag);
}

void CTrainBase::CreatePopup() {
    // Cars 0 and 1 get a marker of their own; cars further back get none.
    if (m_TowNo > 1) return;
    const CSpriteManager* sprites = CSpriteManager::Instance();
    if (sprites == nullptr) return;
    using PT = CSpriteManager::ePOPUPTYPE;
    PT type = PT::NONE;
    float z = 0.0f;
    switch (m_TrainType) {
        case eTRAINTYPE::VELMO:
            type = PT::VELMO;
            break;
        case eTRAINTYPE::PASSENGER:
            // The nine passenger markers must stay consecutive from TRAIN1. Id 2 gives TRAIN1
            // itself and id 4 the second one after it; id 12 would give 10 and is held at 8, the
            // last one.
            type = static_cast<PT>(static_cast<std::int32_t>(PT::TRAIN1) + std::clamp(m_Id - 2, 0, 8));
            z = -0.4f;
            break;
        case eTRAINTYPE::SPECIAL:
            type = PT::SPECAIL;
            z = -0.4f;
            break;
        case eTRAINTYPE::CARGO:
            type = PT::CARGO;
            break;
    }
    if (type == PT::NONE) return;
    engine::Transform& ts = GetTransform();
    // Offsets are the car's own, turned and scaled with it.
    const auto offset = [&ts](const engine::Vec3 local) { return ts.TransformPoint(local) - ts.Position(); };
    const engine::Vec3 rot{90.0f, 0.0f, 0.0f};
    // The old markers go before new ones are made, so a repeated call does not stack them. The
    // references are emptied too, because creation may give null and the slots must then read as
    // empty.
    if (engine::Object* old = m_PopupSprite.Get()) engine::Object::Destroy(old);
    if (engine::Object* old = m_CrowdedSprite.Get()) engine::Object::Destroy(old);
    m_PopupSprite.Reset();
    m_CrowdedSprite.Reset();
    if (CPopupSprite* popup = sprites->CreatePopup(type, -1, offset({0.0f, 1.0f, z}), rot, &ts))
        m_PopupSprite = engine::Ref<engine::Object>(&popup->GetObject());
    if (m_TrainType == eTRAINTYPE::PASSENGER)
        if (CPopupSprite* crowd = sprites->CreateCrowded(offset({0.0f, 2.75f, z}), rot, &ts))
            m_CrowdedSprite = engine::Ref<engine::Object>(&crowd->GetObject());
}

void CTrainBase::SetCollider() {
    // Replaces the target of an earlier call, so the car keeps a single one.
    if (engine::Object* old = m_StopCollider.Get()) engine::Object::Destroy(old);
    engine::Object* o = engine::Object::Create(STOP_COLLIDER_NAME, &GetObject());
    o->SetLayer(CRailManager::LAYER_TRAINSTOPCOLLIDER_NO);
    auto* sphere = o->AddComponent<engine::SphereCollider>();
    sphere->SetIsTrigger(true);
    sphere->SetRadius(0.5f);
    // Passenger and special cars have their target shifted by the same -0.4 as their marker in
    // CreatePopup.
    const bool bFront = m_TrainType == eTRAINTYPE::PASSENGER || m_TrainType == eTRAINTYPE::SPECIAL;
    auto* follower = o->AddComponent<CCurvedParentFollower>();
    follower->SetOffset({0.0f, 0.5f, bFront ? -0.4f : 0.0f});
    // Called once by hand, after the offset is set, so the target starts out in its place beside
    // the car.
    follower->Follow();
    m_StopCollider = engine::Ref<engine::Object>(o);
}

CTrainBase* CTrainBase::FindCar(const std::int32_t id, const std::int32_t towNo) {
    if (const CTrainManager* mgr = CTrainManager::Instance()) {
        // When a manager exists its answer is final: a car it does not know is not looked for in
        // the scene. A car being destroyed counts as absent on both paths.
        CTrainBase* car = mgr->GetTrainFromTowNo(id, towNo);
        return car != nullptr && !car->IsDestroying() ? car : nullptr;
    }
    // Cars made outside a fleet (showcases, tests) are found in the scene.
    for (CTrainBase* car : engine::Scenes::FindObjectsOfType<CTrainBase>(true)) {
        if (car->m_Id == id && car->m_TowNo == towNo && !car->IsDestroying()) return car;
    }
    return nullptr;
}

void CTrainBase::SetupLoadTopTrain() {
    // Car number 0 is the head, so a head finds itself here. If no head is found the reference is
    // empty and Head() falls back to this car.
    m_TopTrain = engine::Ref<CTrainBase>(FindCar(m_Id, 0));
}

const CTrainBase& CTrainBase::Head() const {
    const CTrainBase* top = m_TopTrain.Get();
    return top != nullptr ? *top : *this;
}

void CTrainBase::SetDrawEnable(const bool bEnable) {
    // Only the renderers are switched, not the objects, so the choice of models made by
    // UpdateTrainModel is kept.
    for (const auto& r : m_MeshRenderers)
        if (engine::MeshRenderer* mr = r.Get()) mr->SetEnabled(bEnable);
}

void CTrainBase::SetPause(const bool pause) {
    CSoundSeInstance* se = m_SeInstance.Get();
    if (se == nullptr) return;
    // The pause is not stored; only the volume changes. Ending a pause gives 1.0 only if the car
    // is neither stopped nor silenced by m_bSeStop, so a standing car stays mute.
    se->SetTmpVolume(pause || m_bSeStop || m_bStop ? 0.0f : 1.0f);
}

void CTrainBase::SetupRetryATS() {
    SetPopupTimer(0.0f);
    SetPassengerNum(0, 0, 0, true);
    SetStartPos(m_InitX, m_InitY, m_InitNx, m_InitNy);
    // Unlike Setup, which stops only the head, this stops whichever car it is called on.
    m_bStop = true;
    m_WatchRailStopIdx = m_InitWatchRailStopIdx;
    m_StoppingType = eSTOPPINGTYPE::NONE;
}

void CTrainBase::SetATS() {
    m_bStop = true;
    m_bATSHit = true;
}

float CTrainBase::UpdateTrainPosition(const float spd) {
    if (m_VehicleType == eVEHICLETYPE::TOW) {
        // A tow car ignores spd: its place comes from the head's recorded path, so the head should
        // have moved first in the slice.
        UpdateTrainPosition_Tow(false);
        return 0.0f;
    }
    return UpdateTrainPosition_Top(spd);
}

std::int32_t CTrainBase::PointIndex(const std::int32_t x, const std::int32_t y) {
    // A manager may exist before its grid has a size, so a width of 0 is treated like no manager
    // and the next source is tried. With neither available the result is -1, which is not a valid
    // index.
    if (const CSceneManager* scene = CSceneManager::Instance(); scene != nullptr && scene->Width() > 0)
        return scene->POINT2ARRAYIDX(x, y);
    if (const CRailManager* rail = CRailManager::Instance(); rail != nullptr && rail->Width() > 0)
        return rail->POINT2ARRAYIDX(x, y);
    return -1;
}
