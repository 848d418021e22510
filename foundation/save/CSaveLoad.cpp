/*
 * Passes the static save and load calls on to the back end owned by the singleton, and builds the
 * path of each kind's file. Awake creates that back end; before it, or with no instance, requests
 * return -1 and the completion queries report done. Payloads flow the other way: a back end calls
 * MakePayload, which runs a source registered through one of the two setters. Those sources are
 * static, so they can be set before the instance exists.
 */
#include "foundation/save/CSaveLoad.h"

#include <utility>

#include "engine/platform/Files.h"
#include "engine/platform/Paths.h"
#include "engine/platform/Prefs.h"
#include "foundation/save/CSaveLoadBase.h"
#include "foundation/save/CSaveLoad_PC.h"

namespace {

const char* FileNameOf(const CSaveLoad::eSAVEDATATYPE type) {
    switch (type) {
        case CSaveLoad::eSAVEDATATYPE::DATA0:
            return "Data0.dat";
        case CSaveLoad::eSAVEDATATYPE::DATA1:
            return "Data1.dat";
        case CSaveLoad::eSAVEDATATYPE::DATA2:
            return "Data2.dat";
        case CSaveLoad::eSAVEDATATYPE::SYSTEM:
            return "System.dat";
        case CSaveLoad::eSAVEDATATYPE::CONTINUE:
            return "Continue.dat";
        case CSaveLoad::eSAVEDATATYPE::NUM:
            break;
    }
    // Reached for NUM and for a number cast from outside the enum; MakeFileName turns the null
    // into an empty path.
    return nullptr;
}

}  // namespace

// Constructor and destructor are defined here because the unique_ptr member needs the complete
// CSaveLoadBase to delete it, and the header only declares that class.
CSaveLoad::CSaveLoad() = default;
CSaveLoad::~CSaveLoad() = default;

void CSaveLoad::Awake() {
    SetupSingleton();
    m_SaveLoad = std::make_unique<CSaveLoad_PC>();
    m_SaveLoad->Awake();
    // A write cut off by a kill leaves its temporary file; the saves beside it are whole. The
    // resume key's preferences file is written with the resume save.
    engine::Files::RemoveStaleTemps(engine::Paths::DataDir() / "userdata");
    engine::Files::RemoveStaleTemps(engine::Prefs::FilePath().parent_path());
}

// The back end is a plain object, so its Awake, Update and OnDestroy run only when passed on from
// here.
void CSaveLoad::Update() {
    if (m_SaveLoad) {
        m_SaveLoad->Update();
    }
}

void CSaveLoad::OnDestroy() {
    if (m_SaveLoad) {
        m_SaveLoad->OnDestroy();
    }
}

// Null covers two cases, no instance and an instance whose Awake has not yet made the back end, so
// callers need one test.
CSaveLoadBase* CSaveLoad::BackEnd() {
    CSaveLoad* const self = Instance();
    return self != nullptr ? self->m_SaveLoad.get() : nullptr;
}

std::string CSaveLoad::MakeFileName(const eSAVEDATATYPE type) {
    const char* const name = FileNameOf(type);
    if (name == nullptr) {
        return {};
    }
    return (engine::Paths::DataDir() / "userdata" / name).string();
}

// Without a save service every request is refused as the base back end does.
std::int32_t CSaveLoad::SaveReq(const eSAVEDATATYPE type, const bool bNotRemove) {
    CSaveLoadBase* const backEnd = BackEnd();
    return backEnd != nullptr ? backEnd->SaveReq(type, bNotRemove) : -1;
}

std::int32_t CSaveLoad::SaveReqBackground(const eSAVEDATATYPE type) {
    CSaveLoadBase* const backEnd = BackEnd();
    return backEnd != nullptr ? backEnd->SaveReqBackground(type) : -1;
}

std::uint64_t CSaveLoad::PendingWrite(const std::int32_t requestId) {
    CSaveLoadBase* const backEnd = BackEnd();
    return backEnd != nullptr ? backEnd->PendingWrite(requestId) : 0;
}

void CSaveLoad::WaitWrites() {
    if (CSaveLoadBase* const backEnd = BackEnd()) {
        backEnd->WaitWrites();
    }
}

bool CSaveLoad::IsDone(const std::int32_t requestId) {
    CSaveLoadBase* const backEnd = BackEnd();
    // Reporting done without a back end keeps a caller that polls from waiting for ever.
    return backEnd != nullptr ? backEnd->IsDone(requestId) : true;
}

std::int32_t CSaveLoad::LoadReq(const eSAVEDATATYPE type) {
    CSaveLoadBase* const backEnd = BackEnd();
    return backEnd != nullptr ? backEnd->LoadReq(type, true) : -1;
}

std::int32_t CSaveLoad::LoadHeaderReq(const eSAVEDATATYPE type) {
    CSaveLoadBase* const backEnd = BackEnd();
    return backEnd != nullptr ? backEnd->LoadHeaderReq(type, true) : -1;
}

void CSaveLoad::DeleteFile(const eSAVEDATATYPE type) {
    if (CSaveLoadBase* const backEnd = BackEnd()) {
        backEnd->DeleteFile(type);
    }
}

// The instance is needed for the chosen kind as well as for the back end, so both are tested here.
// The kind is DATA0 until another is chosen.
std::int32_t CSaveLoad::AutoSaveReq() {
    CSaveLoad* const self = Instance();
    if (self == nullptr || !self->m_SaveLoad) {
        return -1;
    }
    return self->m_SaveLoad->SaveReq(self->m_CurrentSaveDataType, false);
}

// Without an instance the choice is dropped, not remembered for later.
void CSaveLoad::SetCurrentSaveDataType(const eSAVEDATATYPE type) {
    if (CSaveLoad* const self = Instance()) {
        self->m_CurrentSaveDataType = type;
    }
}

// The returned pointer shares ownership, so a caller's bytes stay alive after ClearBuffer or a
// later load of the same kind.
CSaveLoad::LoadBuffer CSaveLoad::GetLoadBuffer(const std::int32_t requestId) {
    CSaveLoadBase* const backEnd = BackEnd();
    return backEnd != nullptr ? backEnd->GetLoadBuffer(requestId) : nullptr;
}

bool CSaveLoad::IsDoneAll() {
    CSaveLoadBase* const backEnd = BackEnd();
    return backEnd != nullptr ? backEnd->IsDoneAll() : true;
}

void CSaveLoad::RemoveRequest(const std::int32_t requestId) {
    if (CSaveLoadBase* const backEnd = BackEnd()) {
        backEnd->RemoveRequest(requestId);
    }
}

CSaveLoad::eRESULT CSaveLoad::GetResult(const std::int32_t requestId) {
    CSaveLoadBase* const backEnd = BackEnd();
    // NONE here differs from the base back end, which answers SUCCESS.
    return backEnd != nullptr ? backEnd->GetResult(requestId) : eRESULT::NONE;
}

void CSaveLoad::SetResult(const std::int32_t requestId, const eRESULT result) {
    if (CSaveLoadBase* const backEnd = BackEnd()) {
        backEnd->SetResult(requestId, result);
    }
}

bool CSaveLoad::IsNoAccess(const std::int32_t requestId) {
    CSaveLoadBase* const backEnd = BackEnd();
    return backEnd != nullptr ? backEnd->IsNoAccess(requestId) : false;
}

void CSaveLoad::ClearBuffer() {
    if (CSaveLoadBase* const backEnd = BackEnd()) {
        backEnd->ClearBuffer();
    }
}

std::uint64_t CSaveLoad::AvailableStorageMB() {
    CSaveLoadBase* const backEnd = BackEnd();
    return backEnd != nullptr ? backEnd->AvailableStorageMB() : 0;
}

bool CSaveLoad::IsSaveFreeSpace() {
    // Without a back end the amount is 0, below the required 1, so the answer is false.
    return AvailableStorageMB() >= SAVE_FREE_SPACE;
}

void CSaveLoad::SetSystemDataSource(PayloadSource source) {
    ms_SystemDataSource = std::move(source);
}

void CSaveLoad::SetGameDataSource(PayloadSource source) {
    ms_GameDataSource = std::move(source);
}

std::optional<std::vector<std::uint8_t>> CSaveLoad::MakePayload(const eSAVEDATATYPE type) {
    // DATA0 to DATA2 and CONTINUE all take the game source; only SYSTEM has its own.
    const PayloadSource& source = (type == eSAVEDATATYPE::SYSTEM) ? ms_SystemDataSource : ms_GameDataSource;
    // Calling an empty std::function would throw. The nullopt makes the PC back end record a
    // failed save and leave the existing file alone.
    if (!source) {
        return std::nullopt;
    }
    return source();
}
