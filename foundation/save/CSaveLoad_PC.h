#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

#include "foundation/save/CSaveLoadBase.h"

// File back end: one ordinary file per kind under the data folder's "userdata".
// Every write goes to a temporary file that replaces the old one only when it is
// complete, so a failed or cut write leaves the previous save whole.
class CSaveLoad_PC : public CSaveLoadBase {
  public:
    // Smallest file that can load: 5 payload bytes and the 4-byte checksum.
    static constexpr std::size_t LOAD_SIZE_MIN = 9;
    // Length of the game-save header that slot lists show.
    static constexpr std::size_t HEADER_SIZE = 28;

    void Awake() override {}
    void Update() override { Collect(); }
    std::int32_t SaveReq(eSAVEDATATYPE type, bool bNotRemove) override;
    std::int32_t LoadReq(eSAVEDATATYPE type, bool bNotRemove) override;
    std::int32_t LoadHeaderReq(eSAVEDATATYPE type, bool bNotRemove) override;
    void DeleteFile(eSAVEDATATYPE type) override;
    eRESULT GetResult(std::int32_t requestId) override;
    void SetResult(std::int32_t requestId, eRESULT result) override;
    LoadBuffer GetLoadBuffer(std::int32_t requestId) override;
    void ClearBuffer() override;
    std::uint64_t AvailableStorageMB() override;
    void OnDestroy() override { WaitWrites(); }
    // The payload is built and wrapped here; the file write, its sync and the rename run on
    // the background writer's thread.
    std::int32_t SaveReqBackground(eSAVEDATATYPE type) override;
    std::uint64_t PendingWrite(std::int32_t requestId) override;
    void WaitWrites() override;
    bool IsDone(std::int32_t requestId) override;
    bool IsDoneAll() override;

    // The file bytes for a payload: the payload, then its checksum as int32 LE.
    static std::vector<std::uint8_t> Wrap(std::vector<std::uint8_t> payload);

  private:
    void Fail(std::int32_t index);
    // Takes in the results of the background writes that have finished.
    void Collect();
    // The folder exists (or is made) and the kind's file bytes are built; nullopt on failure.
    std::optional<std::vector<std::uint8_t>> FileBytes(eSAVEDATATYPE type);

    LoadBuffer m_LoadBuffer0;
    LoadBuffer m_LoadBuffer1;
    LoadBuffer m_LoadBuffer2;
    LoadBuffer m_LoadBuffer3;
    LoadBuffer m_LoadBuffer4;
    std::array<eRESULT, 5> m_ResultArray{eRESULT::NONE, eRESULT::NONE, eRESULT::NONE, eRESULT::NONE,
                                         eRESULT::NONE};
    // Ticket of each kind's write in flight; 0 for none.
    std::array<std::uint64_t, 5> m_PendingWrite{};

    LoadBuffer& Buffer(std::int32_t index);
};
