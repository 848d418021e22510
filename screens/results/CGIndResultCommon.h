#pragma once
// The scoring panel inside the clear and game-over screens: takes this game's result, grades
// it into three sub-ranks and a total rank, plays the ranking, flips between this game and the
// map's best, and on leaving books the result into the system record.
#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/core/Task.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/CRankParam.h"
#include "game/CSystemData.h"

class CGIndResultCommon : public engine::Component {
  public:
    enum class eANIMNAME : std::int32_t { RankChange = 0, RankA = 1, Other = 2 };
    using eRANK = CRankParam::eRANK;
    using TextRef = engine::Ref<engine::Text>;
    using SpriteArray = std::array<std::shared_ptr<engine::Sprite>, CRankParam::RANK_NUM>;

    // One grading: the sub-rank points (A 4 .. E 0), the computed and final total ranks and
    // the ranking animation.
    struct sGrade {
        int manage = 0;
        int customer = 0;
        int contribution = 0;
        eRANK before = eRANK::A;
        eRANK rank = eRANK::A;
        eANIMNAME anim = eANIMNAME::Other;
    };
    // Grades a result with the rank bounds of map mapNo, by the rules of a clear or a game over.
    static sGrade Grade(const CSystemData::sResultParam& param, std::int32_t mapNo, bool bClear);

    // Editor-set: the layout builder fills these.
    engine::Ref<engine::Image> m_ManageRankImage, m_CustomerRankImage, m_ContributionRankImage;
    engine::Ref<engine::Object> m_ManageRankNone, m_CustomerRankNone, m_ContributionRankNone;
    TextRef m_DayText;
    engine::Ref<engine::Object> m_TotalBOP;
    TextRef m_ClearMissionNumText;
    engine::Ref<engine::Object> m_TotalPassenger;
    TextRef m_Congestion, m_ATSNumText, m_CityBuildNum, m_CityLevelupNum, m_NaviText;
    engine::Ref<engine::Image> m_TotalRankImage, m_TotalRankBeforeImage;
    engine::Ref<engine::Object> m_TotalRankNone;
    SpriteArray m_RankSpriteArray{};
    SpriteArray m_TotalRankSpriteArray{};
    engine::Ref<engine::Object> m_RecordButtonObject, m_BestButtonObject;
    engine::Ref<engine::CanvasGroup> m_CanvasGroup;
    engine::Ref<engine::Animator> m_Animator;
    engine::Ref<engine::Button> m_NextButton;
    std::vector<TextRef> m_Text_NowRecords, m_Text_BestRecords;
    TextRef m_Text_Management, m_Text_Days, m_Text_Bop, m_Text_MissionClearNum, m_Text_Customer,
        m_Text_Passenger, m_Text_Congestion, m_Text_Ats_Num, m_Text_Contribution, m_Text_CityBuild,
        m_Text_CityLevelUp, m_Text_NextButton;

    eRANK m_Rank = eRANK::E;
    bool m_bClear = false;
    bool m_bOverride = false;
    eANIMNAME m_AnimName = eANIMNAME::Other;
    CSystemData::sResultParam m_ResultData{};
    static constexpr engine::Color white{0.294f, 0.4f, 0.419f, 1.0f};
    static constexpr engine::Color red{0.85f, 0.16f, 0.12f, 1.0f};

    void InitLocalize();
    void OpenCommon();
    engine::Task WaitOpen(bool bClear);
    void Init(bool bClear) { Setup(m_ResultData, true, bClear, false); }
    void Setup(CSystemData::sResultParam param, bool bPlayerScore, bool bClear, bool bCheckFirst);
    // This game's result as it stands.
    static CSystemData::sResultParam Record();
    void SetTab(bool bBest);
    void SetButtonEnable(bool flag);
    static engine::Color GetColor3(int mysel, int point0, int point1, bool bFirst);
    static engine::Color GetColor2(int mysel, int point0, bool bFirst);
    static const char* GetAnimName(eANIMNAME name);
    // Whether this result replaces the stored best; true when the player is to be asked.
    bool UpdateRecord();
    engine::Task OverrideRecrodDialog();
    void OverrideRecrod();
    void DataReflect();
    void CheckMapOpen(eRANK rank);
    engine::CanvasGroup* CanvasGroup() const { return m_CanvasGroup.Get(); }
    // Touches on or off for the whole panel.
    void SetTouch(bool bOn);

    // The tab buttons of both screens.
    void OnClick_RecordScore();
    void OnClick_BestScore();
};
