#pragma once
// Runs one game: the clock in quarter hours, speeds, seasons, day and night, money and build
// material, the daily cost book and its settlement, the flags of the event sequences, the
// grid helpers, the shared seeded generator, the game modes and the game save's record.
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <vector>

#include "engine/core/Resources.h"
#include "engine/core/Task.h"
#include "engine/core/Templates.h"
#include "engine/render/Shader.h"
#include "foundation/lib/CMemoryStream.h"
#include "foundation/lib/Random.h"
#include "foundation/lib/Singleton.h"
#include "game/CMission.h"
#include "game/CNavi.h"
#include "game/CPaymentParam.h"

class CSceneData;
class CCalcParam;
class CRankParam;
class CMissionParam;
class CNaviParam;
class CRailTaxParam;
class CBuildMatBuyNumParam;
class CLvupParam;
class CLvupPassengerPointParam;
class CMapSettingParam;
struct CMapSettingParamData;

class CSceneManager : public lib::Singleton<CSceneManager> {
  public:
    using CMemoryStream = lib::libdef::CMemoryStream;

    static constexpr std::int32_t MINTUES_15 = 1;
    static constexpr std::int32_t ONE_HOUR = MINTUES_15 * 4;
    static constexpr std::int32_t ONE_DAY = ONE_HOUR * 24;
    static constexpr std::int32_t ONE_YEAR = 365;
    static constexpr std::int32_t DAY_MAX = 9998;
    static constexpr float DEFAULT_GAMESPD = 1.0f;
    static constexpr std::int32_t VERSION = 7;
    static constexpr std::int32_t MONEY_MIN = -999999999;
    static constexpr std::int32_t MONEY_MAX = 999999999;
    static constexpr std::int32_t ATSNUM_MAX = 999999;
    static constexpr std::int32_t RANDCODE_LENGTH = 36;
    static constexpr std::int32_t DUVE_SCENARIO_STARTIDX_OFS = 3;
    static constexpr std::int32_t FREE_RAILSET_MAX = 99;
    // Reserved words at the end of the scene block.
    static constexpr std::int32_t SAVE_RESERVED_NUM = 31;
    static constexpr std::int32_t SAVE_HEADER_SIZE = 28;

    enum class FLAG : std::int32_t {
        STARTED = 1,
        CLEAR = 2,
        HIDDENLANDMARK = 4,
        NEWHIDDENLANDMARK = 8,
        CLEARGAME = 16,
        ATS = 32,
        STARTED_NEWHIDDENLANDMARK = 9,
        STARTED_CLEAR_CLEARGAME = 19,
    };

    enum class eCOSTTYPE : std::int32_t {
        VELMO_MOVE = 0,
        PASSENGER_MOVE = 1,
        CARGO_MOVE = 2,
        SPTRAIN_MOVE = 3,
        SETRAIL = 4,
        SETRAIL_TUNNEL = 5,
        DELRAIL = 6,
        DELRAIL_TUNNEL = 7,
        SETSTAITION = 8,
        DELSTAITION = 9,
        BUYBUILDMATERIAL = 10,
        STAITION_EXTENSION_BIG = 11,
        STAITION_EXTENSION_SML = 12,
        PURCHASE = 13,
        TRAIN_1_TO_3 = 14,
        TRAIN_3_TO_1 = 15,
        TOUCH_TRAIN_STOP = 16,
        OTHER = 17,
        TAX = 18,
        FARE = 19,
        REVENUE = 20,
        PAYMENT = 21,
        LANDMARK = 22,
        BUFF0 = 23,
        BUFF1 = 24,
        BUFF2 = 25,
        BUFF3 = 26,
        BUFF4 = 27,
        BUFF5 = 28,
        BUFF6 = 29,
        NUM = 30,
    };
    static constexpr std::size_t COST_NUM = static_cast<std::size_t>(eCOSTTYPE::NUM);

    enum class eSEASON : std::int32_t {
        SPRING = 92,
        SUMMER = 183,
        AUTUM = 274,
        WINTER = 365,
        SPRING_OFS = 31
    };
    enum class eSEASONNO : std::int32_t { RANDOM = -1, SPRING = 0, SUMMER = 1, AUTUM = 2, WINTER = 3 };

    enum class eMODE : std::int32_t {
        LOAD = 0,
        INIT = 1,
        GAMESTART = 2,
        SERVICE = 3,
        VIEW = 4,
        VELMO = 5,
        ATS = 6,
        HIDDENLANDMARK = 7,
        NEWHIDDENLAMDMARK = 8,
        CLEAR = 9,
        GAMEOVER = 10,
        MONEYMINUS = 11,
        DAY365 = 12,
    };
    enum class eSTEP : std::int32_t { INIT = 0, MAIN = 100, EXIT = 200 };

    // The first seven values of every game save; the slot lists read it alone.
    struct sSaveDataHeader {
        std::int32_t m_KeyCode = 0;
        std::int32_t m_Ver = 0;
        std::uint32_t m_GameUniqueId = 0;
        std::int32_t m_MapNo = 0;
        std::int32_t m_Day = 0;
        float m_DayTime = 0;
        std::int32_t m_Money = 0;
        // The one walk of the header, for the game save, the slot lists and the tests.
        void ReadorWrite(CMemoryStream& stream, CMemoryStream::eTYPE type);
    };

    // One pending effect that appears after a delay of game time. The ids are those of the
    // effect manager and its map-object links.
    class CDelayEffect {
      public:
        std::int32_t m_Id = 0;
        std::int32_t m_MapObjLink = 0;
        float m_Delay = 0;  // seconds of game time left
        std::int32_t m_X = 0;
        std::int32_t m_Y = 0;
        float m_RotY = 0;  // degrees about the up axis
    };

    // The base terrain resource is a registered builder of the ground's object tree.
    using BaseTerrainAsset = engine::Templates::Builder;

    CSceneManager();
    ~CSceneManager() override;

    // --- tables and owned objects -------------------------------------------------------
    static CMission* Mission();
    static CNavi* Navi();
    static const CMapSettingParam& MapSettingParam();
    static const CMissionParam& MissionParam();
    static const CNaviParam& NaviParam();
    static const CPaymentParam& PaymentParam();
    static const CRailTaxParam& RailTaxParam();
    static const CCalcParam& CityLvupParam();
    // The scene's default shader, handed to materials that leave a special shader.
    static std::shared_ptr<const engine::Shader> DefaultShader();
    static const CBuildMatBuyNumParam& BuildMatBuyNumParams();
    static const CLvupParam& LvupParam();
    static const CLvupPassengerPointParam& LvupPassengerPointParam();
    static const CRankParam& ATSRankParam();
    static const CRankParam& BuildRankParam();
    static const CRankParam& CongestionRankParam();
    static const CRankParam& DayRankParam();
    static const CRankParam& EvolutionRankParam();
    static const CRankParam& MissionRankParam();
    static const CRankParam& MoneyRankParam();
    static const CRankParam& PassengerRankParam();

    // --- properties -----------------------------------------------------------------------
    std::int32_t Width() const { return m_Width; }
    std::int32_t Height() const { return m_Height; }
    std::uint32_t GameUniqueId() const { return m_GameUniqueId; }
    std::int32_t MapNo() const { return m_MapNo; }
    std::int32_t ATSNum() const { return m_ATSNum; }
    eMODE Mode() const { return m_Mode; }
    eMODE OldMode() const { return m_OldMode; }
    eSTEP SubStep() const { return m_SubStep; }
    std::int32_t Day() const { return m_Day; }
    void SetDay(std::int32_t day) { m_Day = day; }
    float DayTime() const { return m_DayTime; }
    // Puts the clock at a time of day (tests of the night rules).
    void SetDayTime(float time) { m_DayTime = time; }
    float ATSPenaltyTime() const { return m_ATSPenaltyTime; }
    void SetATSPenaltyTime(float time) { m_ATSPenaltyTime = time; }
    float OldDayTime() const { return m_OldDayTime; }
    std::int32_t Money() const { return m_Money; }
    void SetMoney(std::int32_t money) { m_Money = money; }
    std::int32_t OldMoney() const { return m_OldMoney; }
    std::int32_t BuildMaterial() const { return m_BuildMaterial; }
    std::int32_t FreeRailSetNum() const { return m_FreeRailSetNum; }
    std::int32_t FreeBuildMaterialBuyNum() const { return m_FreeBuildMaterialBuyNum; }
    std::int32_t RndSeed() const { return m_RndSeed; }
    std::int32_t SeasonDayOfs() const { return m_SeasonDayOfs; }
    const std::shared_ptr<BaseTerrainAsset>& BaseTerrainData() const { return m_BaseTerrainData; }
    void SetBaseTerrainData(std::shared_ptr<BaseTerrainAsset> data) { m_BaseTerrainData = std::move(data); }
    // The speed factor alone.
    float GameSpd() const { return m_GameSpd; }
    std::int32_t GameSpdNo() const { return m_GameSpeedNo; }
    void SetGameSpdNoValue(std::int32_t no) { m_GameSpeedNo = no; }
    float LightAlpha() const { return m_LightAlpha; }
    void SetLightAlpha(float alpha) { m_LightAlpha = alpha; }
    float GameTimeScale() const { return m_GameTimeScale; }
    void SetGameTimeScale(float scale) { m_GameTimeScale = scale; }
    bool isMoenyMinus() const { return m_bMoenyMinus; }
    bool isDay365() const { return m_bDay365; }
    void SetMoenyMinus(bool flag) { m_bMoenyMinus = flag; }
    void SetDay365(bool flag) { m_bDay365 = flag; }
    bool isStarted() const { return tstFLG(FLAG::STARTED); }
    std::int32_t ATSTrainId() const { return m_ATSTrainId; }
    std::int32_t HiddenLandmarkX() const { return m_HiddenLandmarkX; }
    std::int32_t HiddenLandmarkY() const { return m_HiddenLandmarkY; }
    std::int32_t Flag() const { return m_Flag; }
    std::int32_t Ver() const { return m_Ver; }

    // From the map's settings row.
    std::int32_t ScenarioMapNo() const;
    bool UseFixTrainBase() const;
    bool DefaultTrainBase() const;
    bool isRevMap() const;
    std::int32_t PassengerMin() const;
    std::int32_t PassengerMax() const;
    std::int32_t GetStartStaitionInitBuildMaterialNum() const;

    // --- speed and pause ------------------------------------------------------------------
    // Speed numbers 0 to 4 are x1, x4, x8, x16 and x32.
    void SetGameSpdNo(std::int32_t no);
    void SetGameSpd(float spd);
    // The effective speed: factor x game time scale (0 while the game is paused).
    float GetGameSpd() const;
    // Stops or restarts the clock and the trains.
    void SetGamePause(bool flag);

    // --- flags and events -----------------------------------------------------------------
    bool tstFLG(std::int32_t flag) const { return (m_Flag & flag) != 0; }
    bool tstFLG(FLAG flag) const { return tstFLG(static_cast<std::int32_t>(flag)); }
    void orFLG(std::int32_t flag) { m_Flag |= flag; }
    void orFLG(FLAG flag) { orFLG(static_cast<std::int32_t>(flag)); }
    void clrFLG(std::int32_t flag) { m_Flag &= ~flag; }
    void clrFLG(FLAG flag) { clrFLG(static_cast<std::int32_t>(flag)); }
    void SetHiddenLandmark(std::int32_t x, std::int32_t y);
    // Records the train that raised an automatic stop and masks the HUD.
    void SetATS(std::int32_t trainId);
    void AddATSNum();

    // --- money, material, cost book -------------------------------------------------------
    void AddDayCost(eCOSTTYPE type, std::int32_t add);
    std::int32_t GetDayCost(eCOSTTYPE type) const;
    std::int32_t GetPrevDayCost(eCOSTTYPE type) const;
    void ClearDayCost();
    // The day's balance; settles the slots and feeds missions and scores when bTmp is false.
    std::int32_t CalcDayRevenue(bool bTmp);
    // The balance so far, without side effects (the HUD's preview).
    std::int32_t CalcNowDayRevenue() { return CalcDayRevenue(true); }
    // Settles the day into the money and keeps the book as the previous day's.
    void PaymentDayRevenue();
    void AddMoney(std::int32_t add);
    void AddBuildMaterial(CPaymentParam::eTYPE type);
    void AddBuildMaterialImm(std::int32_t add);
    void SetBuildMaterialImm(std::int32_t value) { m_BuildMaterial = value; }
    void AddFreeRailSetNum(std::int32_t add);
    void AddFreeBuildMaterialBuyNum(std::int32_t add);
    // Daily tax of a rail piece on grid row y.
    std::int32_t CalcRailTax(std::int32_t y) const;

    // --- clock, seasons, light ------------------------------------------------------------
    std::int32_t _GetSeason(std::int32_t day) const;
    std::int32_t GetSeason() const { return _GetSeason(m_Day); }
    static float _CalcLightAlpha(float dayTime);
    float CalcLightAlpha() const { return _CalcLightAlpha(m_DayTime); }
    static float CalcLightAlpha_RealTime();
    // The clock passed checkTime between the previous frame (oldTime) and this one.
    static bool IsTimeOver(std::int32_t checkTime, std::int32_t time, std::int32_t oldTime);
    static bool IsTimeOver(float checkTime, float time, float oldTime);

    // --- delayed effects ------------------------------------------------------------------
    void ReqDelayEffect(std::int32_t id, std::int32_t link, float delay, std::int32_t x, std::int32_t y,
                        float roty);
    void UpdateDelayEffect();
    void DelayEffectClearAll() { m_DelayEffectList.clear(); }
    const std::vector<CDelayEffect>& DelayEffectList() const { return m_DelayEffectList; }

    // --- grid -----------------------------------------------------------------------------
    std::int32_t POINT2ARRAYIDX(std::int32_t x, std::int32_t y) const { return x + y * m_Width; }
    void ARRAYIDX2POINT(std::int32_t idx, std::int32_t& x, std::int32_t& y) const;
    std::int32_t POINT2BLOCKIDX(std::int32_t x, std::int32_t y) const;
    std::int32_t BLOCKIDX(std::int32_t bx, std::int32_t by) const { return bx + by * (m_Width / 8); }
    bool IsRange(std::int32_t x, std::int32_t y) const {
        return x >= 0 && x < m_Width && y >= 0 && y < m_Height;
    }

    // --- shared generator -----------------------------------------------------------------
    static void RndSetup(std::int32_t seed);
    static std::int32_t RndRange(std::int32_t min, std::int32_t max);
    static float RndRange(float min, float max);
    static std::int32_t RndNext(std::int32_t max);
    static lib::Random& GetRandom() { return m_Random; }

    void Init() {}

    // --- game set-up and modes ------------------------------------------------------------
    // Starts setting up a game; loadData is empty for a new game.
    void InitGame(std::int32_t rndSeed, std::int32_t mapSettingIdx, std::vector<std::uint8_t> loadData);
    void SetMode(eMODE mode, eSTEP subStep, bool bAnim, bool bCam);
    void SetModeCam(eMODE mode, bool bAnim);
    // True in SERVICE or VELMO at step MAIN.
    bool IsMain() const;
    // A day-365 or money-below-zero prompt is due.
    bool IsDay365orMoneyMinus() const;
    // The clear's fireworks sounds on real time: eight bursts over 5.5 seconds; play is called
    // with each sound id (FIREWORKS1 = 27, FIREWORKS2 = 28).
    static engine::Task FireworksTask(std::function<void(std::int32_t)> play);
    void ExitScene();
    void ClearScene();
    void SetTutorialFlag();
    void ClearTutorialFlag();
    // The new-game state of a w x h grid (game id, clock, start figures, missions, books).
    void InitScene(std::int32_t width, std::int32_t height);

    // --- game save ------------------------------------------------------------------------
    // The whole payload of a game save.
    std::vector<std::uint8_t> SaveGameData();
    // Reads a payload into the running scene; false when it is short or a field is out of bounds.
    bool LoadData(std::span<const std::uint8_t> data);
    // The header of a payload; nullopt when it is shorter than the header.
    static std::optional<sSaveDataHeader> ReadHeader(std::span<const std::uint8_t> data);
    void SaveReadorWrite(CMemoryStream& stream, CMemoryStream::eTYPE type, bool bRetryPoint);
    void SaveReadorWriteScene(CMemoryStream& stream, CMemoryStream::eTYPE type);
    // The scene block.
    void SaveLoad(CMemoryStream& stream, CMemoryStream::eTYPE type);
    static void ReadorWriteFlag(CMemoryStream& stream, std::int32_t& value, CMemoryStream::eTYPE type);

  protected:
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

  private:
    const CMapSettingParamData* MapRow() const;
    // False when the game cannot be set up (no settings row, a damaged save).
    bool _InitGame(std::int32_t rndSeed, std::int32_t mapSettingIdx,
                   const std::vector<std::uint8_t>& loadData);
    void PauseForEvent(eMODE mode);
    // Enters a due event mode: the game stands still and the HUD is masked for its sequence.
    void EnterEvent(eMODE mode);
    void UpdateLoad();
    void UpdateInit();
    void UpdateGameStart();
    void UpdateService();
    void UpdateVelmo();
    // The event sequences (CSceneManagerEvent.cpp).
    static constexpr std::int32_t kLeaving = 900;  // the game is being left; nothing more to do
    void UpdateEvent();
    void UpdateATS();
    void RetryATS();
    void UpdateHiddenLandmark();
    void UpdateNewHiddenLandmark();
    void UpdateClear();
    void UpdateGameOver();
    void UpdatePrompt();
    void BackToService();
    // Steps 1 and 2 of the flights that open a sequence; true on the frame the camera has
    // arrived and starts to zoom in.
    bool FlyInAndZoom(eMODE camMode, const std::function<const engine::Component*()>& target);
    void AdvanceClock(float add);
    // A save's fields are outside input: a read is refused when one is out of its bounds.
    bool IsLoadedStateValid() const;

    static inline lib::Random m_Random{0};

    std::int32_t m_ATSNum = 0;
    std::int32_t m_SeasonDayOfs = 0;
    std::int32_t m_TitlePrefix = 0;
    std::int32_t m_TitleInfix = 0;
    std::int32_t m_TitleSuffix = 0;
    std::uint32_t m_GameUniqueId = 0;
    std::int32_t m_MapNo = 0;
    std::int32_t m_Day = 0;
    float m_DayTime = 0;
    std::int32_t m_Money = 0;
    float m_ATSPenaltyTime = 0;
    std::int32_t m_RndSeed = 0;
    std::int32_t m_Flag = 0;
    float m_OldDayTime = 0;
    std::int32_t m_Buff0 = 0;
    std::int32_t m_OldMoney = 0;
    std::int32_t m_BuildMaterial = 0;
    std::int32_t m_FreeRailSetNum = 0;
    std::int32_t m_FreeBuildMaterialBuyNum = 0;
    std::array<std::int32_t, COST_NUM> m_DayCostArray{};
    std::array<std::int32_t, COST_NUM> m_PrevDayCostArray{};
    std::int32_t m_Width = 0;
    std::int32_t m_Height = 0;
    std::int32_t m_AcrivementPrefixNo = 0;
    std::int32_t m_AcrivementInfixNo = 0;
    std::int32_t m_AcrivementSuffixNo = 0;
    bool m_bDay365 = false;
    bool m_bMoenyMinus = false;
    std::int32_t m_HiddenLandmarkX = 0;
    std::int32_t m_HiddenLandmarkY = 0;
    std::int32_t m_ATSTrainId = -1;
    eMODE m_Mode = eMODE::LOAD;
    eMODE m_OldMode = eMODE::LOAD;
    eSTEP m_SubStep = eSTEP::INIT;
    float m_GameSpd = DEFAULT_GAMESPD;
    float m_GameTimeScale = 1.0f;
    std::int32_t m_GameSpeedNo = 0;
    std::unique_ptr<CMission> m_Mission;
    std::unique_ptr<CNavi> m_Navi;
    float m_LightAlpha = 0;
    float m_Wait = 0;
    std::int32_t m_NewHiddenLandmarkIdx = 0;
    std::int32_t m_tmpNewHiddenLandmarkDay = 0;
    std::int32_t m_rndSeed = 0;
    std::int32_t m_mapSettingIdx = 0;
    std::vector<std::uint8_t> m_loadData;
    std::shared_ptr<BaseTerrainAsset> m_BaseTerrainData;
    std::optional<engine::ResourceRequest<BaseTerrainAsset>> m_Request;
    CSceneData* m_SceneData = nullptr;
    std::vector<CDelayEffect> m_DelayEffectList;
    std::int32_t m_Ver = VERSION;
    // Size of the last game save built, to reserve the next one's buffer.
    std::size_t m_SaveSizeHint = 0;
    std::shared_ptr<const engine::Shader> m_DefaultShader;
};
