#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "foundation/lib/Singleton.h"

class CSaveLoadBase;

// The save-file store: keeps the game's five files in the save folder, each
// payload followed by its checksum. Requests complete inside the call; the id
// of a request is its file kind.
class CSaveLoad : public lib::Singleton<CSaveLoad> {
  public:
    enum class eSAVEDATATYPE : std::int32_t {
        DATA0 = 0,
        DATA1 = 1,
        DATA2 = 2,
        SYSTEM = 3,
        CONTINUE = 4,
        NUM = 5
    };
    enum class eRESULT : std::int32_t { NONE = 0, SUCCESS = 1, FAILD = 2, BROKEN = 3 };

    // Bytes of a payload at the moment of writing; nullopt when it cannot be built.
    using PayloadSource = std::function<std::optional<std::vector<std::uint8_t>>()>;
    using LoadBuffer = std::shared_ptr<const std::vector<std::uint8_t>>;

    // Whole MB of free space that the title and the slide-menu save require.
    static constexpr std::uint64_t SAVE_FREE_SPACE = 1;

    CSaveLoad();
    ~CSaveLoad() override;

    // Full path of a kind's file; empty for a value outside the five kinds.
    static std::string MakeFileName(eSAVEDATATYPE type);
    static std::int32_t SaveReq(eSAVEDATATYPE type, bool bNotRemove);
    // Saves with the file written off the main thread: the frame pays for the payload only.
    // The kind's result is NONE until the write is in (IsDone); later requests of any kind,
    // and the end of the service, wait for it first.
    static std::int32_t SaveReqBackground(eSAVEDATATYPE type);
    // The background writer's ticket of the kind's write in flight, or 0.
    static std::uint64_t PendingWrite(std::int32_t requestId);
    static void WaitWrites();
    static bool IsDone(std::int32_t requestId);
    static std::int32_t LoadReq(eSAVEDATATYPE type);
    // Reads only the 28-byte game-save header of a slot.
    static std::int32_t LoadHeaderReq(eSAVEDATATYPE type);
    static void DeleteFile(eSAVEDATATYPE type);
    // Saves the current game to the kind chosen with SetCurrentSaveDataType.
    static std::int32_t AutoSaveReq();
    static void SetCurrentSaveDataType(eSAVEDATATYPE type);
    // The bytes of the last successful load of a kind; null after a failure.
    static LoadBuffer GetLoadBuffer(std::int32_t requestId);
    static bool IsDoneAll();
    static void RemoveRequest(std::int32_t requestId);
    static eRESULT GetResult(std::int32_t requestId);
    // Lets a caller whose content test rejected a load mark it BROKEN.
    static void SetResult(std::int32_t requestId, eRESULT result);
    static bool IsNoAccess(std::int32_t requestId);
    static void ClearBuffer();
    // Whole MB free in the cache folder.
    static std::uint64_t AvailableStorageMB();
    static bool IsSaveFreeSpace();

    // Where the payloads come from: the system record for SYSTEM, the running
    // game for the other kinds. The game manager sets both at boot.
    static void SetSystemDataSource(PayloadSource source);
    static void SetGameDataSource(PayloadSource source);
    static std::optional<std::vector<std::uint8_t>> MakePayload(eSAVEDATATYPE type);

    // The back end, for tests that drive it directly.
    CSaveLoadBase* GetBackEnd() { return m_SaveLoad.get(); }

    eSAVEDATATYPE m_CurrentSaveDataType = eSAVEDATATYPE::DATA0;

  protected:
    void Awake() override;
    void Update() override;
    void OnDestroy() override;

  private:
    static CSaveLoadBase* BackEnd();

    std::unique_ptr<CSaveLoadBase> m_SaveLoad;

    static inline PayloadSource ms_SystemDataSource;
    static inline PayloadSource ms_GameDataSource;
};
