#pragma once
// A page of the slide menu. The menu switches pages through these operations only; a page
// overrides the ones it needs.
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/ui/CanvasGroup.h"

class CSlideMenu_Base : public engine::Component {
  public:
    // Shows the page and fills it.
    virtual void Open() { GetObject().SetActive(true); }
    // Hides the page.
    virtual void Close() { GetObject().SetActive(false); }
    // Forgets what the page read, so the next opening reads afresh.
    virtual void Clear() {}
    // Writes the fixed labels; canvasGroup blocks the whole menu's touches.
    virtual void InitLocalize(engine::Ref<engine::CanvasGroup> /*canvasGroup*/) {}
    // Keeps what the page changed when the menu closes.
    virtual void Save() {}
};
