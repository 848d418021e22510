/*
 * Plays music, effects and voices through audio sources on child objects of a single manager. Each
 * music channel has a current object in m_BgmData, which is swapped for a new one when tracks
 * crossfade, while each effect or voice started by PlaySE or PlayVoice gets an object of its own.
 * No list of those is kept: later calls find them by scanning the manager's children. One-shot
 * effects share one source on the manager itself. Volumes are products of the requested level, the
 * player's option rate and, for effects, a table value.
 */
#include "foundation/audio/CSoundManager.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <utility>

#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "foundation/audio/CSoundBgmInstance.h"
#include "foundation/audio/CSoundData.h"
#include "foundation/audio/CSoundSeInstance.h"
#include "game/CGameManager.h"
#include "game/CSystemData.h"

namespace {

std::function<const CSystemData*()>& SystemDataSource() {
    static std::function<const CSystemData*()> source;
    return source;
}

// The player's option volumes: the game manager's system record unless a test set another.
const CSystemData* OptionData() {
    const auto& source = SystemDataSource();
    return source ? source() : CGameManager::SystemData();
}

// Older sounds of one effect are lowered to this share when the same effect starts again.
constexpr float SAME_VOL_RATE = 0.35f;
// Every effect plays a little under its table volume, leaving room for the music.
constexpr float SE_BASE_RATE = 0.65f;
// With this many objects of one effect present, the next start removes the oldest instead of
// lowering the others.
constexpr int SAME_ID_MAX = 3;

int Index(CSoundManager::eBGMCHANNEL ch) {
    return static_cast<int>(ch);
}

bool ValidChannel(CSoundManager::eBGMCHANNEL ch) {
    return Index(ch) >= 0 && Index(ch) < static_cast<int>(CSoundManager::eBGMCHANNEL::NUM);
}

// Depth first, parent before children. An inactive object ends the search of its whole branch.
engine::Object* FindActiveNamed(engine::Object* o, std::string_view name) {
    if (!o->ActiveInHierarchy()) return nullptr;
    if (o->Name() == name) return o;
    for (engine::Object* child : o->Children())
        if (engine::Object* hit = FindActiveNamed(child, name)) return hit;
    return nullptr;
}

engine::Object* FindActiveNamed(std::string_view name) {
    for (engine::Scene* scene : engine::Scenes::Loaded())
        for (engine::Object* root : scene->Roots())
            if (engine::Object* hit = FindActiveNamed(root, name)) return hit;
    return nullptr;
}

// A music channel's object under the manager: a source and its fade state, idle.
CSoundBgmInstance* MakeChannel(engine::Object& manager, int ch) {
    // During a crossfade the old and new objects of a channel carry the same name, so the
    // reference in m_BgmData, not the name, tells which is current.
    engine::Object* o = engine::Object::Create("PlayBGM_" + std::to_string(ch), &manager);
    o->GetTransform().SetLocalPosition({0.0f, 0.0f, 0.0f});
    auto* source = o->AddComponent<engine::AudioSource>();
    auto* bgm = o->AddComponent<CSoundBgmInstance>();
    bgm->m_AudioSource = source;
    return bgm;
}

}  // namespace

void CSoundManager::SetSystemDataSource(std::function<const CSystemData*()> source) {
    SystemDataSource() = std::move(source);
}

// Without an option record the rate is 1, so sounds play at their own level. The music and voice
// rates fall back the same way.
float CSoundManager::GetSeRate() {
    const CSystemData* data = OptionData();
    return data ? data->GetSeVolRate() : 1.0f;
}

float CSoundManager::GetBgmRate() {
    const CSystemData* data = OptionData();
    return data ? data->GetBgmVolRate() : 1.0f;
}

float CSoundManager::GetVoiceRate() {
    const CSystemData* data = OptionData();
    return data ? data->GetVoiceVolRate() : 1.0f;
}

// If the child "SoundDataK" is missing, the added clip set stays empty and its one-shots do
// nothing. Channels are made here up front, so PlayBGM normally finds an idle object to use.
void CSoundManager::Awake() {
    SetupSingleton();
    m_OneShotSeSource = GetObject().GetComponent<engine::AudioSource>();
    if (engine::Object* data = GetObject().Find("SoundDataK"))
        m_AdditiveAudioData = data->GetComponent<CSoundData>();
    for (int ch = 0; ch < static_cast<int>(eBGMCHANNEL::NUM); ++ch)
        m_BgmData[static_cast<size_t>(ch)] = MakeChannel(GetObject(), ch);
}

void CSoundManager::OnDestroy() {
    // A manager that is not the registered instance must not clear the registration of the one
    // that is.
    if (Instance() == this) ClearSingleton();
}

CSoundBgmInstance* CSoundManager::CreateBgmInstance(int ch) {
    CSoundManager* m = Instance();
    return m ? MakeChannel(m->GetObject(), ch) : nullptr;
}

CSoundBgmInstance* CSoundManager::Channel(eBGMCHANNEL channel) const {
    if (!ValidChannel(channel)) return nullptr;
    return m_BgmData[static_cast<size_t>(Index(channel))].Get();
}

// The id must lie within both the clip and the volume list, so a non-null result also makes
// EffectVolume valid for that id. The entry itself can still be an empty pointer, which is why
// callers test both levels.
const CSoundManager::ClipPtr* CSoundManager::EffectClip(eID id) const {
    const int i = static_cast<int>(id);
    if (i < 0 || i >= static_cast<int>(m_AudioClip.size()) || i >= static_cast<int>(m_AudioVolume.size()))
        return nullptr;
    return &m_AudioClip[static_cast<size_t>(i)];
}

// Does no range check: call it only after EffectClip has returned non-null for the same id.
float CSoundManager::EffectVolume(eID id) const {
    return m_AudioVolume[static_cast<size_t>(id)];
}

// Returns a separate list, so callers can destroy or add sounds while going through it. Only
// direct children count, and music channels drop out because they lack the effect component.
std::vector<CSoundSeInstance*> CSoundManager::SoundObjects() const {
    std::vector<CSoundSeInstance*> out;
    for (engine::Object* child : GetObject().Children())
        if (auto* se = child->GetComponent<CSoundSeInstance>()) out.push_back(se);
    return out;
}

// --- Music ---

void CSoundManager::PlayBGM(eBGMCHANNEL channel, eBGM id, float vol, bool bLoop, bool bForce,
                            float fadeTime) {
    CSoundManager* m = Instance();
    const int clipIndex = static_cast<int>(id);
    if (id == eBGM::NONE || !m || !ValidChannel(channel)) return;
    if (clipIndex < 0 || clipIndex >= static_cast<int>(m->m_BgmClip.size())) return;
    const size_t ch = static_cast<size_t>(Index(channel));
    CSoundBgmInstance* bgm = m->m_BgmData[ch].Get();
    engine::AudioSource* source = bgm ? bgm->m_AudioSource.Get() : nullptr;

    // The same track is already on the channel, so only its level changes and playback goes on
    // from where it is. A track stopped with a fade has already lost its id, so asking for it
    // again starts it afresh.
    if (!bForce && bgm && bgm->m_Id == id) {
        bgm->m_Vol = vol;
        if (source) source->SetVolume(GetBgmRate() * vol);
        return;
    }

    float startRate = vol;
    // A busy channel gets a new object that fades in from 0 while the old one fades out. An idle
    // channel is reused and starts at full level at once, with fadeTime ignored.
    if (!bgm || bgm->m_Id != eBGM::NONE || !source) {
        if (fadeTime <= 0.0f) fadeTime = 1.0f;
        if (bgm) {
            if (source && source->Volume() <= 0.0f) {
                // Silent already: nothing to fade. The replaced object goes too, so music
                // changes at volume 0 leave nothing behind.
                StopBGM(channel);
                engine::Object::Destroy(&bgm->GetObject());
            } else {
                // The old object now finishes on its own and deletes itself. Once m_BgmData points
                // at its replacement, calls by channel no longer reach it.
                bgm->m_Type = CSoundBgmInstance::eTYPE::FADEOUT_DEL;
                bgm->m_Time = 0.0f;
                bgm->m_MaxTime = fadeTime;
            }
        }
        bgm = CreateBgmInstance(Index(channel));
        m->m_BgmData[ch] = bgm;
        bgm->m_Type = CSoundBgmInstance::eTYPE::FADEIN;
        bgm->m_Time = 0.0f;
        bgm->m_MaxTime = fadeTime;
        startRate = 0.0f;
    } else {
        // An idle channel may still be running the fade-out of StopBGMFade, which clears the id at
        // once. Cancelling it here keeps that fade from stopping the new track.
        bgm->m_Type = CSoundBgmInstance::eTYPE::NONE;
        bgm->m_Time = 0.0f;
        bgm->m_MaxTime = 1.0f;
        // Releases data that was loaded on demand before the source moves to another clip;
        // preloaded clips stay in memory.
        const auto& old = source->Clip();
        if (old && !old->PreloadAudioData()) old->UnloadAudioData();
    }

    bgm->m_Id = id;
    bgm->m_TmpVol = 1.0f;
    bgm->m_bNotPause = true;
    bgm->m_Vol = vol;
    if (engine::AudioSource* s = bgm->m_AudioSource.Get()) {
        s->SetClip(m->m_BgmClip[static_cast<size_t>(clipIndex)]);
        s->SetLoop(bLoop);
        // Set before Play, so a track that fades in does not start with a burst at the source's
        // previous volume.
        s->SetVolume(startRate * GetBgmRate());
        s->SetBypassReverbZones(true);
        s->Play();
    }
}

void CSoundManager::StopBGM(eBGMCHANNEL channel) {
    CSoundManager* m = Instance();
    if (!m) return;
    CSoundBgmInstance* bgm = m->Channel(channel);
    if (!bgm) return;
    if (engine::AudioSource* s = bgm->m_AudioSource.Get()) s->Stop();
    // Clearing the id marks the channel as idle, so the next PlayBGM reuses this object instead of
    // crossfading.
    bgm->m_Id = eBGM::NONE;
}

void CSoundManager::StopBGMFade(eBGMCHANNEL channel, float time, bool bNotPause) {
    CSoundManager* m = Instance();
    if (!m) return;
    CSoundBgmInstance* bgm = m->Channel(channel);
    if (!bgm || bgm->m_Id == eBGM::NONE) return;
    bgm->SetFade(CSoundBgmInstance::eTYPE::FADEOUT, time);
    // The id goes before the sound does: PlayBGM sees the channel as idle, while IsPlayBGM stays
    // true until the source stops.
    bgm->m_Id = eBGM::NONE;
    bgm->m_bNotPause = bNotPause;
}

void CSoundManager::StopBGMAll() {
    for (int ch = 0; ch < static_cast<int>(eBGMCHANNEL::NUM); ++ch)
        StopBGM(static_cast<eBGMCHANNEL>(ch));
}

// True for a fade in either direction, but only on the channel's current object; an outgoing track
// in a crossfade is not seen.
bool CSoundManager::IsBGMFade(eBGMCHANNEL channel) {
    CSoundManager* m = Instance();
    CSoundBgmInstance* bgm = m ? m->Channel(channel) : nullptr;
    return bgm && bgm->IsFade();
}

bool CSoundManager::IsPlayBGM(eBGMCHANNEL channel) {
    CSoundManager* m = Instance();
    CSoundBgmInstance* bgm = m ? m->Channel(channel) : nullptr;
    engine::AudioSource* s = bgm ? bgm->m_AudioSource.Get() : nullptr;
    return s && s->IsPlaying();
}

float CSoundManager::GetBGMVolume(eBGMCHANNEL channel) {
    CSoundManager* m = Instance();
    CSoundBgmInstance* bgm = m ? m->Channel(channel) : nullptr;
    // This is the requested level, without the temporary factor, the option rate or the progress
    // of a fade.
    return bgm ? bgm->m_Vol : 0.0f;
}

void CSoundManager::SetBGMVolume(eBGMCHANNEL channel, float vol) {
    CSoundManager* m = Instance();
    CSoundBgmInstance* bgm = m ? m->Channel(channel) : nullptr;
    if (!bgm) return;
    bgm->m_Vol = std::clamp(vol, 0.0f, 1.0f);
    // A level of 0.8 with a temporary factor of 0.5 and an option rate of 1 gives 0.4. While a
    // fade runs, its next update overwrites this value with the faded one.
    if (engine::AudioSource* s = bgm->m_AudioSource.Get())
        s->SetVolume(bgm->m_Vol * bgm->m_TmpVol * GetBgmRate());
}

// Kept apart from the channel's own level, so music can be lowered for a while and restored by
// passing 1. Starting a track through PlayBGM also resets it to 1, except when that track is
// already current.
void CSoundManager::SetBGMTmpVolume(eBGMCHANNEL channel, float vol) {
    CSoundManager* m = Instance();
    CSoundBgmInstance* bgm = m ? m->Channel(channel) : nullptr;
    if (!bgm) return;
    bgm->m_TmpVol = std::clamp(vol, 0.0f, 1.0f);
    if (engine::AudioSource* s = bgm->m_AudioSource.Get())
        s->SetVolume(bgm->m_TmpVol * bgm->m_Vol * GetBgmRate());
}

void CSoundManager::SetBGMTmpVolumeAll(float vol) {
    for (int ch = 0; ch < static_cast<int>(eBGMCHANNEL::NUM); ++ch)
        SetBGMTmpVolume(static_cast<eBGMCHANNEL>(ch), vol);
}

// --- Effects ---

CSoundSeInstance* CSoundManager::PlaySE(eID id, const engine::Vec3& position, float volRate, bool bLoop,
                                        bool bSameFrameCheck, bool bSameVolRate) {
    CSoundManager* m = Instance();
    if (id == eID::NONE || !m) return nullptr;
    const ClipPtr* clip = m->EffectClip(id);
    if (!clip || !*clip) return nullptr;
    const auto frame = static_cast<std::int32_t>(engine::Time::FrameCount());
    const float rate = GetSeRate();

    std::vector<CSoundSeInstance*> same;
    for (CSoundSeInstance* se : m->SoundObjects())
        if (se->m_Id == id) same.push_back(se);

    // At the limit the oldest effect by start frame makes room, and the same-frame check and the
    // lowering below are both skipped. On equal frames the first child found goes.
    if (static_cast<int>(same.size()) >= SAME_ID_MAX) {
        CSoundSeInstance* oldest = nullptr;
        for (CSoundSeInstance* se : same)
            if (se->m_Type == CSoundSeInstance::eTYPE::SE &&
                (!oldest || se->m_FrameCount < oldest->m_FrameCount))
                oldest = se;
        if (oldest) engine::Object::Destroy(&oldest->GetObject());
    } else {
        if (bSameFrameCheck) {
            // Several requests for one effect in the same frame give a single sound. The later
            // ones return null, so callers must be ready for that.
            for (CSoundSeInstance* se : same)
                if (se->m_Type == CSoundSeInstance::eTYPE::SE && se->m_FrameCount == frame) return nullptr;
        }
        if (bSameVolRate) {
            for (CSoundSeInstance* se : same) {
                // The flag limits the lowering to once per sound; without it every new start would
                // multiply the level by 0.35 again.
                if (se->m_Type != CSoundSeInstance::eTYPE::SE || se->m_bVolumeDown) continue;
                // Uses m_Vol before it is reduced below. A stored level of 0.65 at option rate 1
                // gives 0.2275; swapping the two steps would apply the share twice.
                if (engine::AudioSource* s = se->m_AudioSource.Get())
                    s->SetVolume(se->m_Vol * rate * SAME_VOL_RATE);
                se->m_Vol *= SAME_VOL_RATE;
                se->m_bVolumeDown = true;
            }
        }
    }

    const float tableVol = m->EffectVolume(id);
    engine::Object* o = engine::Object::Create("PlaySE", &m->GetObject());
    o->GetTransform().SetPosition(position);
    auto* source = o->AddComponent<engine::AudioSource>();
    source->SetMinDistance(3.0f);
    source->SetSpatialBlend(0.0f);
    // A table volume of 0.8, a volRate of 1 and an option rate of 0.5 give 0.5 * 1 * 0.8 * 0.65 =
    // 0.26.
    source->SetVolume(rate * volRate * tableVol * SE_BASE_RATE);
    source->SetClip(*clip);
    source->SetLoop(bLoop);
    source->SetBypassReverbZones(true);
    source->Play();

    auto* se = o->AddComponent<CSoundSeInstance>();
    se->m_AudioSource = source;
    se->m_Id = id;
    // Stored without the option rate (0.52 in the same example), because later adjustments
    // multiply by the rate in force at that time.
    se->m_Vol = tableVol * volRate * SE_BASE_RATE;
    // The start frame serves both the same-frame check and the choice of the oldest sound.
    se->m_FrameCount = frame;
    se->m_Type = CSoundSeInstance::eTYPE::SE;
    return se;
}

// Creates no object, so these sounds are not counted by GetPlaySENumFromId, do not use up the
// limit in PlaySE and are not reached by StopSEAll. The table volume goes with the shot, while the
// option rate is set on the shared source.
void CSoundManager::PlayOneShotSE(eID id) {
    CSoundManager* m = Instance();
    if (!m || id == eID::NONE) return;
    const ClipPtr* clip = m->EffectClip(id);
    engine::AudioSource* source = m->m_OneShotSeSource.Get();
    if (!clip || !*clip || !source) return;
    source->PlayOneShot(*clip, m->EffectVolume(id));
    source->SetVolume(GetSeRate());
}

void CSoundManager::PlayOneShotSE(eADDID id) {
    CSoundManager* m = Instance();
    if (!m || id == eADDID::NONE) return;
    CSoundData* data = m->m_AdditiveAudioData.Get();
    engine::AudioSource* source = m->m_OneShotSeSource.Get();
    if (!data || !source) return;
    // The added set has no volume table, so its clips play at a scale of 1 with only the option
    // rate applied.
    ClipPtr clip = data->GetAudioClip(static_cast<int>(id));
    if (!clip) return;
    source->PlayOneShot(clip, 1.0f);
    source->SetVolume(GetSeRate());
}

// The id is a plain index into the voice clips, and a bad index or empty entry is ignored. Voices
// use their own option rate and skip the base reduction that effects get.
void CSoundManager::PlayVoice(int id, const engine::Vec3& position) {
    CSoundManager* m = Instance();
    if (!m || id < 0 || id >= static_cast<int>(m->m_VoiceClip.size())) return;
    const ClipPtr& clip = m->m_VoiceClip[static_cast<size_t>(id)];
    if (!clip) return;
    // IsPlayVoice searches for this exact name, so the two must change together.
    engine::Object* o = engine::Object::Create("PlayVoice", &m->GetObject());
    o->GetTransform().SetPosition(position);
    auto* source = o->AddComponent<engine::AudioSource>();
    source->SetClip(clip);
    source->SetVolume(GetVoiceRate());
    source->SetBypassReverbZones(true);
    source->Play();
    auto* se = o->AddComponent<CSoundSeInstance>();
    se->m_AudioSource = source;
    se->m_Type = CSoundSeInstance::eTYPE::VOICE;
    se->m_Vol = 1.0f;
}

void CSoundManager::SetVoicePause(bool pause) {
    CSoundManager* m = Instance();
    if (!m) return;
    for (CSoundSeInstance* se : m->SoundObjects()) {
        if (se->m_Type != CSoundSeInstance::eTYPE::VOICE) continue;
        engine::AudioSource* s = se->m_AudioSource.Get();
        if (!s) continue;
        if (pause) {
            if (s->IsPlaying()) s->Pause();
        } else if (!s->IsPlaying() && s->Enabled()) {
            s->Play();
        }
    }
}

bool CSoundManager::IsVoice() {
    CSoundManager* m = Instance();
    if (!m) return false;
    std::array<float, 1024> bands{};
    for (CSoundSeInstance* se : m->SoundObjects()) {
        if (se->m_Type != CSoundSeInstance::eTYPE::VOICE) continue;
        engine::AudioSource* s = se->m_AudioSource.Get();
        if (!s) continue;
        s->GetSpectrumData(bands, 0, engine::FFTWindow::BlackmanHarris);
        float sum = 0.0f;
        for (float b : bands)
            sum += std::fabs(b);
        // Compares the average magnitude over 1024 bands, so the limit is reached when the sum
        // falls below about 0.01. One voice that quiet is enough to answer false.
        if (sum / static_cast<float>(bands.size()) < 0.00001f) return false;
    }
    return true;
}

bool CSoundManager::IsPlayVoice() {
    // Looks for an active object in the loaded scenes and does not ask its source, so a paused
    // voice still counts as long as its object exists.
    return FindActiveNamed("PlayVoice") != nullptr;
}

int CSoundManager::GetPlaySENumFromId(eID id) {
    CSoundManager* m = Instance();
    if (!m) return 0;
    int n = 0;
    // Counts objects and not audible sources, so an effect that is fading out is included until
    // its object is gone.
    for (CSoundSeInstance* se : m->SoundObjects())
        if (se->m_Id == id) ++n;
    return n;
}

CSoundSeInstance* CSoundManager::GetSeInstanceFromId(eID id) {
    CSoundManager* m = Instance();
    if (!m) return nullptr;
    // With several copies of the effect, the first in child order is returned, whatever its start
    // frame.
    for (CSoundSeInstance* se : m->SoundObjects())
        if (se->m_Id == id) return se;
    return nullptr;
}

CSoundSeInstance* CSoundManager::SetSeInstanceVolume(float vol) {
    CSoundManager* m = Instance();
    if (!m) return nullptr;
    const auto frame = static_cast<std::int32_t>(engine::Time::FrameCount());
    const float rate = GetSeRate();
    for (CSoundSeInstance* se : m->SoundObjects()) {
        // Shares the lowered flag with PlaySE, so a sound is reduced once by either of them and
        // not by both. Sounds started in this frame keep their level, as do voices.
        if (se->m_Type != CSoundSeInstance::eTYPE::SE || se->m_bVolumeDown || se->m_FrameCount == frame)
            continue;
        if (engine::AudioSource* s = se->m_AudioSource.Get()) s->SetVolume(se->m_Vol * rate * vol);
        se->m_Vol *= vol;
        se->m_bVolumeDown = true;
    }
    return nullptr;
}

void CSoundManager::SetSeInstanceFadeOutAll(int type, float time) {
    CSoundManager* m = Instance();
    if (!m) return;
    for (CSoundSeInstance* se : m->SoundObjects())
        if (type == -1 || static_cast<int>(se->m_Type) == type)
            se->SetFade(CSoundSeInstance::eFADETYPE::FADEOUT_STOP, time);
}

// Searches the scenes and not the manager's children, so it works without an instance. Voices
// carry the same component and are destroyed too.
void CSoundManager::StopSEAll() {
    for (CSoundSeInstance* se : engine::Scenes::FindObjectsOfType<CSoundSeInstance>(true))
        engine::Object::Destroy(&se->GetObject());
}

// Distance is measured in x and y only; depth is ignored. The fall-off starts at minRange and
// spans maxRange beyond it: with 2 and 8, a distance of 6 gives 1 - 4 / 8 = 0.5, and 0 is reached
// at 10.
float CSoundManager::CalcCameraRangeSeVolRate(const engine::Vec3& position, float minRange, float maxRange) {
    engine::Camera* camera = engine::Camera::Main();
    if (!camera) return 1.0f;
    const engine::Vec3 c = camera->GetTransform().Position();
    const float dx = position.x - c.x;
    const float dy = position.y - c.y;
    const float d = std::sqrt(dx * dx + dy * dy);
    if (d <= minRange) return 1.0f;
    return 1.0f - std::clamp((d - minRange) / maxRange, 0.0f, 1.0f);
}
