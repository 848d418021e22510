/*
 * Shows a black image at a requested alpha. Open and Clear switch this component's object, while
 * SetAlpha switches and tints the object of m_Image.
 */
#include "screens/overlays/CGIndViewRevScreen.h"

#include <algorithm>

#include "engine/core/Object.h"
#include "engine/ui/Image.h"

void CGIndViewRevScreen::Start() {
    GetObject().SetActive(false);
}

void CGIndViewRevScreen::Open() {
    GetObject().SetActive(true);
}

void CGIndViewRevScreen::Clear() {
    GetObject().SetActive(false);
}

bool CGIndViewRevScreen::SetAlpha(const float rate) {
    if (engine::Image* image = m_Image.Get()) {
        image->GetObject().SetActive(rate != 0.0f);
        image->SetColor(engine::Color{0, 0, 0, std::clamp(rate, 0.0f, 1.0f)});
    }
    // Depends on rate alone, so the answer is the same without an image.
    return rate != 0.0f;
}
