#pragma once
// The player record's rows: a category row (its name, score and fold arrow) that unfolds into
// one detail line per lifetime counter, with the counter's unit and whether it counts toward
// the category's score.
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/CSystemData.h"

class CMenuPlayScoreDetailObject : public engine::Component {
  public:
    enum class eUNIT : std::int32_t { MONEY = 0, PT = 1, UNIT = 2, ST = 3, DAY = 4, MAN = 5, TIME = 6 };

    // Set by the template.
    engine::Ref<engine::Text> m_Text;
    engine::Ref<engine::Object> m_ScoreIcon;
    engine::Ref<engine::Image> m_MoneyIcon;
    engine::Ref<engine::Text> m_PtIcon;
    engine::Ref<engine::Text> m_UnitIcon;
    engine::Ref<engine::Text> m_StIcon;
    engine::Ref<engine::Text> m_DayIcon;
    engine::Ref<engine::Text> m_ManIcon;
    engine::Ref<engine::Text> m_TimeIcon;
    std::array<std::shared_ptr<engine::Sprite>, 2> m_UnitMoneys{};  // [0] below the cap, [1] at it

    // Writes one counter: its name, value in the colour of a capped or uncapped value, the
    // counts mark and the unit.
    void Setup(const std::string& name, std::int64_t data, std::int64_t max, bool bScore, eUNIT unit);
};

class CMenuPlayerScoreObject : public engine::Component {
  public:
    using ePLAYERSCORE = CSystemData::ePLAYERSCORE;
    using eUNIT = CMenuPlayScoreDetailObject::eUNIT;

    static constexpr std::int32_t CATEGORY_NUM = 8;
    static constexpr float FOLDED_HEIGHT = 86.0f;
    static constexpr float DETAIL_HEIGHT = 70.0f;
    static constexpr std::int64_t CATEGORY_SCORE_MAX = 100000000;

    // Set by the template.
    engine::Ref<engine::RectTransform> m_RectTransform;
    engine::Ref<engine::Text> m_CategoryText;
    engine::Ref<engine::Object> m_Content;
    engine::Ref<engine::Object> m_NumberObject;
    engine::Ref<engine::Image> m_ArrowIcon;
    std::array<std::shared_ptr<engine::Sprite>, 2> m_ArrowIconArray{};  // [0] folded, [1] unfolded

    bool m_bOpen = false;
    bool m_bInit = false;
    std::vector<engine::Ref<CMenuPlayScoreDetailObject>> m_DetailList;

    // Builds the row of category no with its detail lines from the named template; returns
    // the category's score.
    std::int64_t Setup(int no, const std::string& scoreDetail);
    // The category's score out of CATEGORY_SCORE_MAX (category 7 can go below 0).
    static std::int64_t GetCategoryScore(int no);
    static int GetDetailNum(int no);
    static std::string GetDetailName(int no, int i);
    // One counter of a category: its value, whether it counts, its unit and its cap.
    static std::int64_t GetDetailScore(int no, int idx, bool& bScore, eUNIT& unit, std::int64_t& max);
    void CreateDetail(const std::string& scoreDetail, int no, int i);
    // Folds or unfolds the row.
    void OnClick_Button();
};
