/*
 * Keeps a handle for each additive load until it is done, so a count of 0 means none is pending.
 * Without an instance the load still starts but is not counted.
 */
#include "game/CSceneLoader.h"

void CSceneLoader::LoadLevelAdditiveAsync(const std::string_view levelName) {
    engine::AsyncOperation op = engine::Scenes::LoadAsync(levelName);
    if (CSceneLoader* self = Instance()) self->m_LoadList.push_back(op);
}

int CSceneLoader::GetNum() {
    const CSceneLoader* self = Instance();
    return self != nullptr ? static_cast<int>(self->m_LoadList.size()) : 0;
}

void CSceneLoader::Update() {
    // Walking backwards keeps the indices still to be visited valid after an erase.
    for (std::size_t i = m_LoadList.size(); i-- > 0;)
        if (m_LoadList[i].IsDone()) m_LoadList.erase(m_LoadList.begin() + static_cast<std::ptrdiff_t>(i));
}
