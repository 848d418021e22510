#include "screens/overlays/CNowLoading.h"

#include <algorithm>
#include <string>

#include "engine/core/Object.h"
#include "screens/overlays/CFade.h"

namespace {
constexpr engine::Color BLACK{0, 0, 0, 1};
}  // namespace

void CNowLoading::Awake() {
    SetupSingleton();
}

void CNowLoading::Start() {
    GetObject().SetActive(false);
}

void CNowLoading::Open() {
    if (engine::Image* gauge = m_Gauge.Get()) gauge->SetFillAmount(0.0f);
    if (engine::Text* text = m_Text.Get()) text->SetText("0");
    m_Max = 1;
    GetObject().SetActive(true);
}

void CNowLoading::SetMax(const std::int32_t max) {
    // Never a divisor below 1.
    m_Max = max >= 1 ? max : 1;
}

void CNowLoading::SetProgres(const std::int32_t now) {
    const float fill = std::clamp(static_cast<float>(now) / static_cast<float>(m_Max), 0.0f, 1.0f);
    if (engine::Image* gauge = m_Gauge.Get()) gauge->SetFillAmount(fill);
    // The percentage in whole numbers, so 29 of 100 reads "29" and not a rounded-down float.
    const std::int64_t clamped = std::clamp<std::int64_t>(now, 0, m_Max);
    if (engine::Text* text = m_Text.Get()) text->SetText(std::to_string(clamped * 100 / m_Max));
}

void CNowLoading::Close() {
    // The set-up fades the map in from black a frame or two later: black it out meanwhile, so
    // the map never shows fully lit before its fade-in.
    CFade::SetFade(CFade::eTYPE::NORMAL, BLACK, BLACK, 0.0f, false);
    GetObject().SetActive(false);
}
