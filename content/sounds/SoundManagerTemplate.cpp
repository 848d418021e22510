// The sound manager's object as the game places it: the manager with its own one-shot
// source and its tables, and the announcement set on the child "SoundDataK".
#include <cstdio>
#include <cstdlib>
#include <string>

#include "content/sounds/SoundLibrary.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Object.h"
#include "engine/core/Templates.h"
#include "foundation/audio/CSoundData.h"
#include "foundation/audio/CSoundManager.h"

namespace sounds {

namespace {

[[noreturn]] void Fault(const std::string& what) {
    std::fprintf(stderr, "content/sounds: %s\n", what.c_str());
    std::abort();
}

// The clips are made once per run and shared by every manager built from the template.
struct Library {
    EffectSet effects;
    std::vector<ClipPtr> tunes;
    std::vector<ClipPtr> announcements;

    Library() : effects(MakeEffects()), tunes(MakeTunes()), announcements(MakeAnnouncements()) {
        if (!effects.inOrder) Fault("SoundEffects.cpp: the effect table is not in sound id order");
        if (effects.clips.size() != CSoundManager::ID_NUM || effects.volumes.size() != CSoundManager::ID_NUM)
            Fault("SoundEffects.cpp: " + std::to_string(effects.clips.size()) + " effects for " +
                  std::to_string(CSoundManager::ID_NUM) + " sound ids");
        if (tunes.size() != CSoundManager::BGM_NUM)
            Fault("SoundTunes.cpp: " + std::to_string(tunes.size()) + " tunes for " +
                  std::to_string(CSoundManager::BGM_NUM) + " music ids");
        if (announcements.size() != CSoundManager::ADDID_NUM)
            Fault("SoundAnnouncements.cpp: " + std::to_string(announcements.size()) + " clips for " +
                  std::to_string(CSoundManager::ADDID_NUM) + " added ids");
    }
};

const Library& Clips() {
    static const Library library;
    return library;
}

engine::Object* Build(engine::Object* parent) {
    const Library& lib = Clips();
    engine::Object* root = engine::Object::Create("SoundManager", parent);
    root->AddComponent<engine::AudioSource>();
    engine::Object* dataObject = engine::Object::Create("SoundDataK", root);
    dataObject->AddComponent<CSoundData>()->m_AudioClip = lib.announcements;
    auto* manager = root->AddComponent<CSoundManager>();
    manager->m_BgmClip = lib.tunes;
    manager->m_AudioClip = lib.effects.clips;
    manager->m_AudioVolume = lib.effects.volumes;
    return root;
}

struct Register {
    Register() { engine::Templates::Register("SoundManager", Build); }
} g_Register;

}  // namespace

}  // namespace sounds
