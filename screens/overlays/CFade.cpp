#include "screens/overlays/CFade.h"

void CFade::SetFade(eTYPE /*type*/, engine::Color /*start*/, engine::Color /*end*/, float /*time*/,
                    bool /*bNotPause*/) {}

bool CFade::IsFade() {
    return false;
}
