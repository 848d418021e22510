// The Velmo train's set-up, running sound, ATS stop and record.
#include "railway/trains/CTrainV.h"

#include "engine/core/Object.h"
#include "foundation/audio/CSoundManager.h"
#include "foundation/audio/CSoundSeInstance.h"
#include "foundation/effects/CEffectInstance.h"
#include "foundation/effects/CEffectManager.h"
#include "game/CSceneManager.h"
#include "railway/rail/CRailManager.h"

namespace {
constexpr const char* CONTAINER_NAME = "Container";
}

void CTrainV::AwakeObject() {
    // The volume set here is the one that the stop and the night hold also switch; the per-frame
    // distance volume goes through SetTmpVolume2 instead. If no sound instance comes back, the
    // handle stays empty and later volume calls are skipped.
    if (CSoundSeInstance* se =
            CSoundManager::PlaySE(CSoundManager::eID::VELMO_MOVE, engine::Vec3{}, 1.0f, true, false, false)) {
        se->SetTmpVolume(0.0f);
        m_SeInstance = engine::Ref<CSoundSeInstance>(se);
    }
}

void CTrainV::UpdateFrame() {
    if (CSoundSeInstance* se = m_SeInstance.Get()) {
        const CSceneManager* scene = CSceneManager::Instance();
        const bool bStand = scene == nullptr || scene->GetGameSpd() == 0.0f || m_bTouchStop;
        const CTrainManager* mgr = CTrainManager::Instance();
        const float vol = mgr != nullptr ? mgr->CalcTrainSeVolume(*this) : 1.0f;
        se->SetTmpVolume2(bStand ? 0.0f : vol);
    }
    // The touch stop mutes one frame only, so it has to be set again before each frame that should
    // stay silent.
    m_bTouchStop = false;
}

void CTrainV::Setup(const std::int32_t id, const eTRAINTYPE type, const std::int32_t num,
                    const eVEHICLETYPE vehicleType, const std::int32_t towNo, const std::int32_t modelTowNo,
                    const std::int32_t x, const std::int32_t y, const std::int32_t nx, const std::int32_t ny,
                    const std::int32_t watchRailStopIdx, CTrainBase* topTrain) {
    // The last cell is cleared before the base set-up runs, so anything written to it during or
    // after that call stands.
    m_LastX = -1;
    m_LastY = -1;
    SetupEffect();
    CTrainBase::Setup(id, type, num, vehicleType, towNo, modelTowNo, x, y, nx, ny, watchRailStopIdx,
                      topTrain);
}

void CTrainV::SetStartPos(const std::int32_t x, const std::int32_t y, const std::int32_t nx,
                          const std::int32_t ny) {
    CTrainBase::SetStartPos(x, y, nx, ny);
    // JoinPlan compares the plan with this cell to tell which way the train entered its piece.
    m_LastX = x;
    m_LastY = y;
}

void CTrainV::SetupRetryATS() {
    CTrainBase::SetupRetryATS();
    SetEftActive(false);
}

void CTrainV::SetATS() {
    if (CSoundSeInstance* se = m_SeInstance.Get()) se->SetTmpVolume(0.0f);
    CTrainBase::SetATS();
}

void CTrainV::StopVelmoStepExec() {
    // This empties the step list, so no step pointer or reference may be used after the call.
    // EndStep works from a copy for that reason.
    if (CRailManager* rail = CRailManager::Instance()) rail->ClearVelmoStepList();
    if (CSoundSeInstance* se = m_SeInstance.Get()) se->SetTmpVolume(0.0f);
    SetEftActive(false);
    m_bStop = true;
}

void CTrainV::UpdateContainer() {
    // The object is looked up by name once and kept; while it is not found, each call tries again.
    if (m_ContainerGameObject.Get() == nullptr)
        m_ContainerGameObject = engine::Ref<engine::Object>(GetObject().Find(CONTAINER_NAME));
    const CSceneManager* scene = CSceneManager::Instance();
    if (engine::Object* o = m_ContainerGameObject.Get())
        o->SetActive(scene != nullptr && scene->BuildMaterial() > 0);
}

void CTrainV::SetupEffect() {
    // Set-up and loading both come through here, so the earlier effect is destroyed first to avoid
    // leaving two.
    if (CEffectInstance* old = m_RailSetEftInstance.Get()) engine::Object::Destroy(&old->GetObject());
    m_RailSetEftInstance.Reset();
    CEffectInstance* eft = CEffectManager::Create(CEffectManager::eEFTID::RAILSET, GetTransform().Position(),
                                                  engine::Quat::Identity());
    if (eft == nullptr) return;
    eft->m_bDontClear = true;
    eft->GetObject().SetActive(false);
    m_RailSetEftInstance = engine::Ref<CEffectInstance>(eft);
}

void CTrainV::SetEftActive(const bool bActive) {
    if (CEffectInstance* eft = m_RailSetEftInstance.Get()) eft->GetObject().SetActive(bActive);
}

void CTrainV::SaveLoad(CMemoryStream& memStream, const CMemoryStream::eTYPE type) {
    const auto t = type == CMemoryStream::eTYPE::WRITE ? type : CMemoryStream::eTYPE::READ;
    // Writing and reading share this one sequence, so the order and types of the fields are the
    // record's layout.
    memStream.ReadorWrite(m_VelmoExecIdx, t);
    memStream.ReadorWrite(m_bBuild, t);
    memStream.ReadorWrite(m_bStartRotFix, t);
    memStream.ReadorWrite(m_LastX, t);
    memStream.ReadorWrite(m_LastY, t);
    // Only a negative index fails the load. One past the end of the plan is met by
    // UpdateTrainPosition, which stops the train.
    if (t == CMemoryStream::eTYPE::READ && m_VelmoExecIdx < 0) memStream.Fail();
    SaveLoadBase(memStream, type);
    if (t == CMemoryStream::eTYPE::READ && !memStream.IsFailed()) SetupEffect();
}
