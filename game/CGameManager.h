#pragma once
// Lives for the whole run: boots the app (quality, the persistent loader and save objects,
// the additive scenes, the system file), switches between the menu and a game, owns the
// first pause layer, and writes the system file and the resume save when the app goes to
// the background during a game.
#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "engine/core/Task.h"
#include "foundation/lib/Singleton.h"
#include "game/CGameManagerDefs.h"

class CSystemData;
class CStringParam;
class CCalcParam;
class CMenuNaviParam;
class ColorArray;

class CGameManager : public lib::Singleton<CGameManager> {
  public:
    using eFLAG = CGameManagerDefs::eFLAG;
    using eVAL = CGameManagerDefs::eVAL;

    enum class eGAMESTATUS : std::int32_t { NONE = -1, GAME = 0, MENU = 1, DEBUG = 2 };
    enum class eSTEP : std::int32_t { INIT = 0, MAIN = 100 };
    enum class eOUTGAMEMENUOPENTYPE : std::int32_t {
        NORMAL = 0,
        GAMECLEAR = 1,
        GAMEOVER = 2,
        RETURNMENU = 3
    };

    // Preferences key: 1 while a resume save waits for the title's offer.
    static constexpr const char* CONTINUE_DATA_KEY = "CONTINUE_DATA";
    static constexpr const char* BROKEN_SYSTEMDATA_TEXT =
        "システムデータが破損しています、\nシステムデータを削除します。";

    CGameManager();
    ~CGameManager() override;

    // --- accessors ------------------------------------------------------------------------
    static CSystemData* SystemData();
    static eGAMESTATUS GameStatus();
    static const CStringParam& StringParam();
    static const CCalcParam& RankPlayerScoreParam();
    // The out-game guide's lines.
    static const CMenuNaviParam& MenuNaviParam();
    // The number displays' colours (0 gain, 1 loss, 2 the day, 3 at maximum, 4 below it).
    static const ColorArray& UINumberColorParam();
    static const std::array<std::uint32_t, 3>* LoadGameUniqueIds();
    static bool isLoadSystemData();
    static void SetLoadSystemData(bool flag);
    static bool isStartGame();
    static void SetStartGame(bool flag);
    const std::vector<std::uint8_t>& LoadDataBuff() const { return m_LoadDataBuff; }
    void SetLoadDataBuff(std::vector<std::uint8_t> data) { m_LoadDataBuff = std::move(data); }
    // The game that a load during play replaced, to bring back if that load fails; handed out once.
    std::vector<std::uint8_t> TakeRollbackData() { return std::exchange(m_RollbackData, {}); }
    std::int32_t MapNo() const { return m_MapNo; }
    void SetMapNo(std::int32_t mapNo) { m_MapNo = mapNo; }
    std::int32_t RndSeed() const { return m_RndSeed; }
    void SetRndSeed(std::int32_t seed) { m_RndSeed = seed; }
    eOUTGAMEMENUOPENTYPE OutGameMenuOpenType() const { return m_OutGameMenuOpenType; }
    void SetOutGameMenuOpenType(eOUTGAMEMENUOPENTYPE type) { m_OutGameMenuOpenType = type; }
    eGAMESTATUS NextGameStatusValue() const { return m_NextGameStatus; }
    eSTEP UpdateStep() const { return m_UpdateStep; }

    // --- status machine -------------------------------------------------------------------
    // Queues a status; a second request while one is queued only changes the open type.
    void SetGameStatus(eGAMESTATUS status, eOUTGAMEMENUOPENTYPE outGameMenuOpenType);
    // Makes the queued status current.
    void NextGameStatus();

    // --- pause ----------------------------------------------------------------------------
    // The first pause layer (engine time scale); bBgm is not used.
    static void SetPause(bool bPause, bool bBgm);
    static bool TstPause();
    static bool TstPauseReal();

    // --- data for the next game -----------------------------------------------------------
    // Keeps a save to load: a new seed is drawn and the map comes from the save's header.
    void SetLoadData(std::vector<std::uint8_t> loadBuff);
    // The seed and map of the game now in play, so a retry rebuilds the same map.
    void KeepGameSeed(std::int32_t seed, std::int32_t mapNo);
    void SetLoadGameUniqueIds(std::int32_t idx, std::uint32_t uniqueId);
    bool IsLoadGameUniqueIds(std::uint32_t uniqueId) const;

    // --- links to the sibling product -----------------------------------------------------
    static bool IsOpenURL(const std::string& url);
    static bool IsOpenURL_Android(const std::string& url);
    static void VelmoLink();

  protected:
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnApplicationPause(bool paused) override;
    void OnDestroy() override;

  private:
    void UpdateBoot();
    void ReadSystemData();
    void UpdateGameStatus();
    engine::Task UnloadMenuTask();
    // The resume save when the app goes to the background: written off the main thread, with
    // the preferences key set to 1 only after it (CGameManagerStatus.cpp).
    void StartResumeSave();
    bool IsResumeSaveWritten();
    void FinishResumeSave();
    void ForgetResumeSave();
    // The key goes back to 0 off the main thread when the game comes back; its outcome is
    // taken each frame, and before the next resume save and quitting wait for it.
    void ClearResumeKey();
    void CheckResumeKeyCleared(bool bWait);
    // A save that could not be written is told to the player once, until saving works again.
    void ReportStorageProblem();
    void UpdateStorageProblem();

    std::unique_ptr<CSystemData> m_SystemData;
    eGAMESTATUS m_GameStatus = eGAMESTATUS::NONE;
    eGAMESTATUS m_NextGameStatus = eGAMESTATUS::NONE;
    eSTEP m_UpdateStep = eSTEP::INIT;
    eSTEP m_Step = eSTEP::INIT;
    eSTEP m_NextGameStatusStep = eSTEP::INIT;
    eOUTGAMEMENUOPENTYPE m_OutGameMenuOpenType = eOUTGAMEMENUOPENTYPE::NORMAL;
    bool m_bStartGame = false;
    std::int32_t m_Pause = 0;
    std::int32_t m_MapNo = 0;
    std::int32_t m_RndSeed = 0;
    std::array<std::uint32_t, 3> m_LoadGameUniqueIds{};
    std::vector<std::uint8_t> m_LoadDataBuff;
    std::vector<std::uint8_t> m_RollbackData;
    bool m_bLoadSystemData = false;
    // The broken-file message has been shown once this boot; a second failure keeps the defaults.
    bool m_bSystemDataRetried = false;
    bool m_bResumeSavePending = false;
    std::uint64_t m_ResumeKeyWrite = 0;
    std::optional<bool> m_ResumeKeyWritten;
    std::uint64_t m_ResumeKeyClear = 0;
    bool m_bStorageProblemTold = false;
    bool m_bStorageProblemPending = false;
};
