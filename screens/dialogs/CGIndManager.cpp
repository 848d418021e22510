#include "screens/dialogs/CGIndManager.h"

#include "engine/core/Object.h"
#include "screens/dialogs/CGIndCommonDialog.h"

CGIndCommonDialog* CGIndManager::CommonDialog() {
    CGIndManager* const self = Instance();
    return self != nullptr ? self->GetObject().GetComponentInChildren<CGIndCommonDialog>(true) : nullptr;
}

void CGIndManager::ClearGameClear() {}
