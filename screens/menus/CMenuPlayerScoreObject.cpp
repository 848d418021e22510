/*
 * Turns the lifetime counters into category scores and into the rows and lines that show them.
 * Static tables say which counters a category lists and which make up its score; Setup computes
 * the score, creates the lines through CreateDetail and then sets the fold state through
 * OnClick_Button. Text ids are derived from the table sizes, so the tables and the order of the
 * name texts have to change together.
 */
#include "screens/menus/CMenuPlayerScoreObject.h"

#include <span>

#include "engine/core/Templates.h"
#include "foundation/text/CStringParam.h"
#include "foundation/uikit/GameLinks.h"
#include "game/CGameManager.h"
#include "game/CSceneManager.h"
#include "screens/menus/MenuFigure.h"
#include "world/map/ColorArray.h"

namespace {

using ePLAYERSCORE = CSystemData::ePLAYERSCORE;
using eUNIT = CMenuPlayScoreDetailObject::eUNIT;
using eSTRING = CStringParam::eSTRING;

// One detail line of a category. bScore only switches the mark on the line; the score itself is
// summed from kScores, so the two tables have to agree.
struct sDetail {
    ePLAYERSCORE score;
    eUNIT unit;
    bool bScore;  // counts toward the category's score
};

// The counters of each category in the order of their lines and name texts.
constexpr sDetail kCat0[] = {{ePLAYERSCORE::BOP, eUNIT::MONEY, false},
                             {ePLAYERSCORE::REVNUE, eUNIT::MONEY, true},
                             {ePLAYERSCORE::PAYMENT, eUNIT::MONEY, false}};
constexpr sDetail kCat1[] = {{ePLAYERSCORE::RAILSET, eUNIT::UNIT, true},
                             {ePLAYERSCORE::RAILDEL, eUNIT::UNIT, false},
                             {ePLAYERSCORE::POINT, eUNIT::UNIT, false}};
constexpr sDetail kCat2[] = {{ePLAYERSCORE::STAITION_SML, eUNIT::ST, true},
                             {ePLAYERSCORE::STAITION_CARGO, eUNIT::ST, true},
                             {ePLAYERSCORE::STAITION_EX_BIG, eUNIT::UNIT, true},
                             {ePLAYERSCORE::STAITION_EX_SML, eUNIT::UNIT, false},
                             {ePLAYERSCORE::STAITION_DEL, eUNIT::UNIT, false}};
constexpr sDetail kCat3[] = {{ePLAYERSCORE::BUY_MATERIAL, eUNIT::UNIT, true}};
constexpr sDetail kCat4[] = {{ePLAYERSCORE::CHANGE_1_TO_3, eUNIT::UNIT, true},
                             {ePLAYERSCORE::CHANGE_3_TO_1, eUNIT::UNIT, false}};
constexpr sDetail kCat5[] = {
    {ePLAYERSCORE::DAY, eUNIT::DAY, true},     {ePLAYERSCORE::CLEAR, eUNIT::UNIT, true},
    {ePLAYERSCORE::PLAY, eUNIT::UNIT, true},   {ePLAYERSCORE::RANKA, eUNIT::UNIT, true},
    {ePLAYERSCORE::RANKB, eUNIT::UNIT, true},  {ePLAYERSCORE::RANKC, eUNIT::UNIT, true},
    {ePLAYERSCORE::RANKD, eUNIT::UNIT, false}, {ePLAYERSCORE::RANKE, eUNIT::UNIT, false}};
constexpr sDetail kCat6[] = {{ePLAYERSCORE::CITYBUILD, eUNIT::UNIT, true},
                             {ePLAYERSCORE::CITYLVUP, eUNIT::UNIT, true},
                             {ePLAYERSCORE::CITYPURCHASE, eUNIT::UNIT, false},
                             {ePLAYERSCORE::HIDDENLANDMARK, eUNIT::UNIT, true}};
// The last three lines carry the mark although they lower the score: they are the counters of
// kPenalty7.
constexpr sDetail kCat7[] = {{ePLAYERSCORE::PASSENGER, eUNIT::MAN, true},
                             {ePLAYERSCORE::ATS, eUNIT::UNIT, true},
                             {ePLAYERSCORE::CONGESTION, eUNIT::PT, true},
                             {ePLAYERSCORE::FORCESTOP, eUNIT::TIME, true}};

// Indexed by category number. A missing entry would still compile and leave an empty span, that
// is, a category without lines.
const std::span<const sDetail> kDetails[CMenuPlayerScoreObject::CATEGORY_NUM] = {kCat0, kCat1, kCat2, kCat3,
                                                                                 kCat4, kCat5, kCat6, kCat7};

// The counters whose sum makes each category's score (category 7 adds a penalty, below).
constexpr ePLAYERSCORE kScore0[] = {ePLAYERSCORE::REVNUE};
constexpr ePLAYERSCORE kScore1[] = {ePLAYERSCORE::RAILSET};
constexpr ePLAYERSCORE kScore2[] = {ePLAYERSCORE::STAITION_SML, ePLAYERSCORE::STAITION_CARGO,
                                    ePLAYERSCORE::STAITION_EX_BIG};
constexpr ePLAYERSCORE kScore3[] = {ePLAYERSCORE::BUY_MATERIAL};
constexpr ePLAYERSCORE kScore4[] = {ePLAYERSCORE::CHANGE_1_TO_3};
constexpr ePLAYERSCORE kScore5[] = {ePLAYERSCORE::DAY,   ePLAYERSCORE::CLEAR, ePLAYERSCORE::PLAY,
                                    ePLAYERSCORE::RANKA, ePLAYERSCORE::RANKB, ePLAYERSCORE::RANKC};
constexpr ePLAYERSCORE kScore6[] = {ePLAYERSCORE::CITYBUILD, ePLAYERSCORE::CITYLVUP,
                                    ePLAYERSCORE::HIDDENLANDMARK};
constexpr ePLAYERSCORE kScore7[] = {ePLAYERSCORE::PASSENGER};
// Kept apart from kScore7 because its ratio is taken against its own caps and then subtracted.
constexpr ePLAYERSCORE kPenalty7[] = {ePLAYERSCORE::ATS, ePLAYERSCORE::CONGESTION, ePLAYERSCORE::FORCESTOP};

const std::span<const ePLAYERSCORE> kScores[CMenuPlayerScoreObject::CATEGORY_NUM] = {
    kScore0, kScore1, kScore2, kScore3, kScore4, kScore5, kScore6, kScore7};

bool IsCategory(const int no) {
    return no >= 0 && no < CMenuPlayerScoreObject::CATEGORY_NUM;
}

// Without system data each counter reads as 0, so the page can still be built.
std::int64_t Score(const ePLAYERSCORE type) {
    const CSystemData* system = CGameManager::SystemData();
    return system != nullptr ? system->GetPlayerScore(type) : 0;
}

// Sum over the counters and the sum of their caps, in 64 bits.
float Ratio(const std::span<const ePLAYERSCORE> types) {
    std::int64_t sum = 0;
    std::int64_t max = 0;
    for (const ePLAYERSCORE t : types) {
        sum += Score(t);
        max += CSystemData::GetPlayerScoreMax(t);
    }
    // Guards the division for an empty list or caps that add up to 0. The ratio is of the sums,
    // not a mean of ratios: counters 100 and 0 with caps 100 and 900 give 0.1, not 0.5.
    if (max == 0) return 0.0f;
    return static_cast<float>(sum) / static_cast<float>(max);
}

// The number of the first detail-line name of a category.
int FirstDetailName(const int no) {
    int id = static_cast<int>(eSTRING::PLAYERSCORE_CATEGORY_0_0);
    // The names of all categories form one run of texts, so the sizes of the earlier tables are
    // skipped. Category 2 starts 3 + 3 = 6 texts after the first name; a line added to one table
    // shifts the names of every later category.
    for (int c = 0; c < no; ++c)
        id += static_cast<int>(kDetails[c].size());
    return id;
}

// The colour is set on hidden texts too; the caller runs this for each unit text, and only the one
// that matches the unit is shown.
void ShowText(const engine::Ref<engine::Text>& text, const bool shown, const engine::Color col) {
    engine::Text* t = text.Get();
    if (t == nullptr) return;
    t->GetObject().SetActive(shown);
    t->SetColor(col);
}

}  // namespace

void CMenuPlayScoreDetailObject::Setup(const std::string& name, const std::int64_t data,
                                       const std::int64_t max, const bool bScore, const eUNIT unit) {
    if (engine::Text* t = m_Text.Get()) t->SetText(name);
    // Only an exact match counts as capped, so data and max must be in the same unit. It picks
    // both the colour and the money sprite.
    const bool capped = data == max;
    const engine::Color col = CGameManager::UINumberColorParam().Item(capped ? 3 : 4);
    MenuFigure::SetupMoney(&GetObject(), data, col, true, false, unit == eUNIT::MONEY);
    if (engine::Object* mark = m_ScoreIcon.Get()) mark->SetActive(bScore);
    if (engine::Image* money = m_MoneyIcon.Get()) {
        money->GetObject().SetActive(unit == eUNIT::MONEY);
        money->SetSprite(m_UnitMoneys[capped ? 1 : 0]);
    }
    ShowText(m_PtIcon, unit == eUNIT::PT, col);
    ShowText(m_UnitIcon, unit == eUNIT::UNIT, col);
    ShowText(m_StIcon, unit == eUNIT::ST, col);
    ShowText(m_DayIcon, unit == eUNIT::DAY, col);
    ShowText(m_ManIcon, unit == eUNIT::MAN, col);
    ShowText(m_TimeIcon, unit == eUNIT::TIME, col);
}

// A ratio of 0.5 gives 50,000,000. In the last category, passengers at 0.2 of their cap and
// penalties at 0.5 of theirs give 20,000,000 - 50,000,000 = -30,000,000, which also lowers the
// page's total. The cast drops the fraction, and a number outside the categories scores 0.
std::int64_t CMenuPlayerScoreObject::GetCategoryScore(const int no) {
    if (!IsCategory(no)) return 0;
    constexpr auto kFull = static_cast<float>(CATEGORY_SCORE_MAX);
    float score = Ratio(kScores[no]) * kFull;
    if (no == CATEGORY_NUM - 1) {
        std::int64_t penalty = 0;
        for (const ePLAYERSCORE t : kPenalty7)
            penalty += Score(t);
        if (penalty != 0) score -= Ratio(kPenalty7) * kFull;
    }
    return static_cast<std::int64_t>(score);
}

// Returns 0 for a number outside the categories, so the index checks in GetDetailName and
// GetDetailScore also cover a bad category.
int CMenuPlayerScoreObject::GetDetailNum(const int no) {
    return IsCategory(no) ? static_cast<int>(kDetails[no].size()) : 0;
}

std::string CMenuPlayerScoreObject::GetDetailName(const int no, const int i) {
    if (i < 0 || i >= GetDetailNum(no)) return {};
    return uikit::GetString(FirstDetailName(no) + i);
}

std::int64_t CMenuPlayerScoreObject::GetDetailScore(const int no, const int idx, bool& bScore, eUNIT& unit,
                                                    std::int64_t& max) {
    // The outputs are set before the range check, so the caller gets defined values even for an
    // index without a line.
    bScore = false;
    unit = eUNIT::UNIT;
    max = 0;
    if (idx < 0 || idx >= GetDetailNum(no)) return 0;
    const sDetail& d = kDetails[no][static_cast<std::size_t>(idx)];
    bScore = d.bScore;
    unit = d.unit;
    max = CSystemData::GetPlayerScoreMax(d.score);
    return Score(d.score);
}

std::int64_t CMenuPlayerScoreObject::Setup(const int no, const std::string& scoreDetail) {
    const std::int64_t score = GetCategoryScore(no);
    m_DetailList.clear();
    if (engine::Text* t = m_CategoryText.Get())
        t->SetText(uikit::GetString(static_cast<int>(eSTRING::PLAYERSCORE_CATEGORY_0) + no));
    MenuFigure::SetupMoney(m_NumberObject.Get(), score, engine::Color::White(), false, false, false);
    for (int i = 0; i < GetDetailNum(no); ++i)
        CreateDetail(scoreDetail, no, i);
    // The shared click handler flips m_bOpen, so a row whose m_bOpen is still false comes out
    // unfolded; m_bInit keeps the page sound quiet meanwhile. This has to follow the creation of
    // the lines, because the height is taken from their number. A second Setup on the same row
    // would flip it back.
    m_bInit = true;
    OnClick_Button();
    m_bInit = false;
    return score;
}

void CMenuPlayerScoreObject::CreateDetail(const std::string& scoreDetail, const int no, const int i) {
    engine::Object* parent = m_Content.Get();
    engine::Object* line = engine::Templates::Instantiate(scoreDetail, {}, engine::Quat::Identity(), parent);
    auto* detail = line != nullptr ? line->GetComponent<CMenuPlayScoreDetailObject>() : nullptr;
    if (detail == nullptr) return;
    bool bScore = false;
    eUNIT unit = eUNIT::UNIT;
    std::int64_t max = 0;
    std::int64_t value = GetDetailScore(no, i, bScore, unit, max);
    // Value and cap are divided alike, so the comparison for the capped colour stays in one unit.
    if (unit == eUNIT::TIME) {
        // Stored in quarter hours, shown in whole hours.
        value /= CSceneManager::ONE_HOUR;
        max /= CSceneManager::ONE_HOUR;
    }
    detail->Setup(GetDetailName(no, i), value, max, bScore, unit);
    // Placed by the number of lines already in the list rather than by i, so a line that could not
    // be made leaves no gap. The third line stands at -86 - 70 * 2 = -226. The list must therefore
    // grow only after this step.
    if (auto* rect = line->GetComponent<engine::RectTransform>())
        rect->SetAnchoredPosition(
            {0, -FOLDED_HEIGHT - DETAIL_HEIGHT * static_cast<float>(m_DetailList.size())});
    m_DetailList.emplace_back(detail);
}

void CMenuPlayerScoreObject::OnClick_Button() {
    m_bOpen = !m_bOpen;
    if (engine::RectTransform* rect = m_RectTransform.Get()) {
        // Three lines make an unfolded height of 86 + 70 * 3 = 296. Only this row's size changes
        // here; CMenuPlayerScore::LateUpdate reads it and moves the rows below.
        const float lines = static_cast<float>(m_DetailList.size());
        rect->SetSizeDelta(
            {rect->SizeDelta().x, m_bOpen ? FOLDED_HEIGHT + DETAIL_HEIGHT * lines : FOLDED_HEIGHT});
    }
    if (engine::Object* content = m_Content.Get()) content->SetActive(m_bOpen);
    if (engine::Image* arrow = m_ArrowIcon.Get()) arrow->SetSprite(m_ArrowIconArray[m_bOpen ? 1 : 0]);
    if (!m_bInit) uikit::PlaySE(uikit::SE_PAGE);
}
