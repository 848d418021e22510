#pragma once

#include <cstdint>

#include "foundation/save/CSaveLoad.h"

// Storage back end behind CSaveLoad. The base does nothing and reports every
// request as done and successful; a platform back end overrides what it stores.
class CSaveLoadBase {
  public:
    using eSAVEDATATYPE = CSaveLoad::eSAVEDATATYPE;
    using eRESULT = CSaveLoad::eRESULT;
    using LoadBuffer = CSaveLoad::LoadBuffer;

    CSaveLoadBase() = default;
    CSaveLoadBase(const CSaveLoadBase&) = delete;
    CSaveLoadBase& operator=(const CSaveLoadBase&) = delete;
    virtual ~CSaveLoadBase() = default;

    virtual void Awake() {}
    virtual void OnDestroy() {}
    virtual void Update() {}
    virtual bool InitializeSystem() { return true; }
    virtual std::int32_t SaveReq(eSAVEDATATYPE /*type*/, bool /*bNotRemove*/) { return -1; }
    virtual std::int32_t LoadReq(eSAVEDATATYPE /*type*/, bool /*bNotRemove*/) { return -1; }
    virtual std::int32_t LoadHeaderReq(eSAVEDATATYPE /*type*/, bool /*bNotRemove*/) { return -1; }
    virtual void DeleteFile(eSAVEDATATYPE /*type*/) {}
    virtual void RemoveRequest(std::int32_t /*requestId*/) {}
    virtual eRESULT GetResult(std::int32_t /*requestId*/) { return eRESULT::SUCCESS; }
    virtual void SetResult(std::int32_t /*requestId*/, eRESULT /*result*/) {}
    virtual bool IsNoAccess(std::int32_t /*requestId*/) { return false; }
    virtual bool IsDone(std::int32_t /*requestId*/) { return true; }
    virtual bool IsDoneAll() { return true; }
    virtual LoadBuffer GetLoadBuffer(std::int32_t /*requestId*/) { return nullptr; }
    virtual void ClearBuffer() {}
    virtual std::uint64_t AvailableStorageMB() { return 2097152; }

    // A save whose file write may finish after the call returns; the result of the kind reads
    // NONE and IsDone false until it has. Back ends that write at once save as SaveReq does.
    virtual std::int32_t SaveReqBackground(eSAVEDATATYPE type) { return SaveReq(type, false); }
    // The writer's ticket of the kind's write still in flight, or 0.
    virtual std::uint64_t PendingWrite(std::int32_t /*requestId*/) { return 0; }
    // Blocks until every write in flight has finished and its result is in.
    virtual void WaitWrites() {}
};
