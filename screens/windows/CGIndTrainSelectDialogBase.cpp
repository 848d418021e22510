/*
 * Fills a fixed set of prepared rows with the trains that can be chosen. Open turns each row's
 * place into a train id through PlaceTrainId, checks that the train exists, and has SetRow dress
 * the row and connect its button. Rows left over are hidden, so Open can be called again whenever
 * the trains have changed.
 */
#include "screens/windows/CGIndTrainSelectDialogBase.h"

#include <string>

#include "engine/core/Math.h"
#include "foundation/text/CStringParam.h"
#include "foundation/uikit/GameLinks.h"
#include "game/CSceneManager.h"
#include "railway/trains/CTrainBase.h"
#include "railway/trains/CTrainManager.h"
#include "screens/windows/WindowParts.h"

namespace {

// Gives null both for an index past the end and for an empty Ref, so a layout may leave out some
// widgets of a row.
template <class T>
T* At(const std::vector<engine::Ref<T>>& list, const std::size_t i) {
    return i < list.size() ? list[i].Get() : nullptr;
}

// Without a scene manager the game counts as not cleared, which keeps the special train listed.
bool GameCleared() {
    const CSceneManager* scene = CSceneManager::Instance();
    return scene != nullptr && scene->tstFLG(static_cast<std::int32_t>(CSceneManager::FLAG::CLEARGAME));
}

}  // namespace

// With three passenger trains, places 0 to 2 give ids 2 to 4. Place 3 gives 0, the special train,
// or -1 once the game is cleared; place 4 and beyond give -1.
std::int32_t CGIndTrainSelectDialogBase::PlaceTrainId(const std::int32_t place,
                                                      const std::int32_t passengerNum,
                                                      const bool bGameClear) {
    if (place < 0) return -1;
    if (place < passengerNum) return place + PASSENGER_ID_TOP;
    if (place == passengerNum && !bGameClear) return SPECIAL_ID;
    return -1;
}

void CGIndTrainSelectDialogBase::InitLocalize() {
    const std::string stopping =
        uikit::GetString(static_cast<std::int32_t>(CStringParam::eSTRING::STAITION_DIALOG_STOPPING));
    for (const engine::Ref<engine::Button>& button : m_TrainButtonArray) {
        engine::Button* b = button.Get();
        if (b == nullptr) continue;
        if (engine::Object* o = b->GetObject().Find("Bg_Stop/Text_Stop"))
            if (auto* text = o->GetComponent<engine::Text>()) text->SetText(stopping);
    }
}

void CGIndTrainSelectDialogBase::Open(CStaition* staition, std::function<void(std::int32_t)> buttonAction) {
    m_Staition = engine::Ref<CStaition>(staition);
    const CTrainManager* trains = CTrainManager::Instance();
    const std::int32_t p = trains != nullptr ? trains->GetPassengerNum() : 0;
    const bool cleared = GameCleared();
    for (std::size_t a = 0; a < m_TrainButtonBases.size(); ++a) {
        // Listeners from an earlier Open must go first, or one tap would also run the old action
        // with the old id.
        if (engine::Button* b = At(m_TrainButtonArray, a)) b->OnClick().RemoveAllListeners();
        const std::int32_t id = PlaceTrainId(static_cast<std::int32_t>(a), p, cleared);
        // A place whose train is missing from the map stays hidden like an unlisted one.
        const bool shown = id >= 0 && trains != nullptr && trains->GetTrain(id) != nullptr;
        if (shown) SetRow(a, id, buttonAction);
        windowparts::SetActive(m_TrainButtonBases[a], shown);
    }
    if (engine::ScrollRect* scroll = m_ScrollRect.Get()) scroll->SetNormalizedPosition(engine::Vec2{1, 1});
    GetObject().SetActive(true);
}

void CGIndTrainSelectDialogBase::SetRow(const std::size_t place, const std::int32_t id,
                                        const std::function<void(std::int32_t)>& buttonAction) {
    using S = CStringParam::eSTRING;
    const bool special = id == SPECIAL_ID;
    const std::size_t sprite = special ? 1 : 0;
    if (engine::Text* name = At(m_TrainNameTexts, place))
        name->SetText(uikit::GetString(
            static_cast<std::int32_t>(special ? S::TRAINSELECT_SPECAIL : S::TRAINSELECT_PASSENGER)));
    if (engine::Text* no = At(m_TrainNoTexts, place)) {
        no->GetObject().SetActive(!special);
        no->SetText(std::to_string(id - 1));
    }
    if (engine::Object* mark = At(m_TrainSpNoTexts, place)) mark->SetActive(special);
    // Neither pointer is tested here: Open calls SetRow only after finding both the manager and
    // this train.
    const CTrainBase* train = CTrainManager::Instance()->GetTrain(id);
    const bool stopped = train->Stop();
    if (engine::Object* stop = At(m_StopObjects, place)) stop->SetActive(stopped);
    if (engine::Image* icon = At(m_TrainIconImages, place)) icon->SetSprite(m_TrainIconSprites[sprite]);
    if (engine::Image* line = At(m_LineColorImages, place)) line->SetSprite(m_LineSprites[sprite]);
    if (engine::Button* b = At(m_TrainButtonArray, place)) {
        // A stopped train stays in the list with its mark, but its row cannot be pressed.
        b->SetInteractable(!stopped);
        // An empty std::function throws when called, so no listener is added for one. The id is
        // captured by value, as the row may show another train later.
        if (buttonAction) b->OnClick().AddListener([buttonAction, id] { buttonAction(id); });
    }
}
