/*
 * Declares a singleton component whose operations are static calls, so game code can play sound
 * without holding the object. Content fills the public tables, and eID and eBGM values double as
 * positions in them, which ties each enum to its tables and its size constant. Playing effects and
 * voices are CSoundSeInstance objects that ask GetSeRate or GetVoiceRate for their option rate
 * whenever they set a volume. Music is held per channel through the handles in m_BgmData.
 */
#pragma once
// The game's sound service: music on three channels with cross-fades, short-lived effect
// objects with a cap per effect, interface one-shots, the station announcement set and
// voice lines. Every volume is scaled by the player's option volumes.
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "foundation/lib/Singleton.h"

// Declared by name only: CSoundSeInstance.h includes this header for eID, so including it here
// would make a circle.
class CSoundBgmInstance;
class CSoundSeInstance;
class CSoundData;
class CSystemData;

class CSoundManager : public lib::Singleton<CSoundManager> {
  public:
    // Values run without gaps from 0 to 40 and index m_AudioClip and m_AudioVolume, so a new
    // effect goes at the end; inserting one in the middle would shift the entries after it onto
    // the wrong clips. NONE is -1 and must not reach a table as an index. _RAILSET (13) and
    // RAILSET (29) are two separate entries.
    enum class eID : std::int32_t {
        NONE = -1,
        START = 0,
        GAMEEND = 1,
        GOAL = 2,
        TOUCH = 3,
        SELECT = 4,
        RAILSELECT = 5,
        OK = 6,
        NG = 7,
        VELMO_MOVE = 8,
        PASSENGER_MOVE = 9,
        SPECIAL_MOVE = 10,
        ATS = 11,
        WARRNING = 12,
        _RAILSET = 13,
        RAILERASE = 14,
        STAITION_SML = 15,
        STAITION_BIG = 16,
        STAITION_SML_ERASE = 17,
        STAITION_BIG_ERASE = 18,
        ENV0 = 19,
        ENV1 = 20,
        MATERIALGET = 21,
        HIDDEN_POPUP = 22,
        HIDDEN_SHOW = 23,
        TRAIN_CHANGE = 24,
        CITY_BUILD = 25,
        CITY_LVUP = 26,
        FIREWORKS1 = 27,
        FIREWORKS2 = 28,
        RAILSET = 29,
        MOENY = 30,
        MONEY_DAYCLOSE = 31,
        EXP = 32,
        SPTRAIN_GOAL = 33,
        PAGE = 34,
        NO = 35,
        MENUOPEN = 36,
        SPRING = 37,
        SUMMER = 38,
        AUTUM = 39,
        WINTER = 40,
    };
    // Numbered apart from eID, so the same number means a different sound in each. Up to 17 the
    // even values are the WOMAN lines and the odd ones the MAN lines; the two bells follow.
    enum class eADDID : std::int32_t {
        NONE = -1,
        LUNDREN_WOMAN = 0,
        LUNDREN_MAN = 1,
        SOLVANE_WOMAN = 2,
        SOLVANE_MAN = 3,
        BASKOR_WOMAN = 4,
        BASKOR_MAN = 5,
        QUENTAR_WOMAN = 6,
        QUENTAR_MAN = 7,
        KORVELA_WOMAN = 8,
        KORVELA_MAN = 9,
        TAMSIR_WOMAN = 10,
        TAMSIR_MAN = 11,
        HOVREL_WOMAN = 12,
        HOVREL_MAN = 13,
        DELVORA_WOMAN = 14,
        DELVORA_MAN = 15,
        START_WOMAN = 16,
        START_MAN = 17,
        BELL_01 = 18,
        BELL_02 = 19,
    };
    enum class eBGM : std::int32_t {
        NONE = -1,
        TITLE = 0,
        MENU = 1,
        STG1 = 2,
        STG2 = 3,
        VIEWMODE = 4,
        DRAMROLL = 5,
        GAMECLEAR = 6,
        GAMEOVER = 7,
        PAYMENT = 8,
    };
    // NUM is the channel count, not a channel to pass in. m_BgmData spells its size out as 3, so
    // the two change together.
    enum class eBGMCHANNEL : std::int32_t { BGM_0 = 0, BGM_1 = 1, BGM_2 = 2, NUM = 3 };

    // Table sizes the content must supply.
    static constexpr int ID_NUM = 41;
    // One past the highest eADDID value: BELL_02 is 19, hence 20. It is written by hand and does
    // not follow the enum.
    static constexpr int ADDID_NUM = 20;
    // PAYMENT is 8, hence 9 tracks; NONE is not counted.
    static constexpr int BGM_NUM = 9;

    using ClipPtr = std::shared_ptr<engine::AudioClip>;

    // Content-set tables (filled before the manager wakes).
    std::vector<ClipPtr> m_BgmClip;    // by eBGM
    std::vector<ClipPtr> m_AudioClip;  // by eID; a null entry plays nothing
    // Parallel to m_AudioClip: one eID picks the clip there and its volume here, so both tables
    // keep the same order.
    std::vector<float> m_AudioVolume;  // by eID
    std::vector<ClipPtr> m_VoiceClip;  // by voice number
    // Position is the eBGMCHANNEL value.
    std::array<engine::Ref<CSoundBgmInstance>, 3> m_BgmData;
    engine::Ref<CSoundData> m_AdditiveAudioData;
    engine::Ref<engine::AudioSource> m_OneShotSeSource;

    // Where the option volumes come from; by default the game manager's system record (with
    // no game manager every option volume counts as full). Null restores the default.
    static void SetSystemDataSource(std::function<const CSystemData*()> source);

    // Music.
    static void PlayBGM(eBGMCHANNEL channel, eBGM id, float vol, bool bLoop, bool bForce, float fadeTime);
    static void StopBGM(eBGMCHANNEL channel);
    static void StopBGMFade(eBGMCHANNEL channel, float time, bool bNotPause);
    static void StopBGMAll();
    static bool IsBGMFade(eBGMCHANNEL channel);
    static bool IsPlayBGM(eBGMCHANNEL channel);
    static float GetBGMVolume(eBGMCHANNEL channel);
    static void SetBGMVolume(eBGMCHANNEL channel, float vol);
    static void SetBGMTmpVolume(eBGMCHANNEL channel, float vol);
    static void SetBGMTmpVolumeAll(float vol);

    // Effects.
    static CSoundSeInstance* PlaySE(eID id, const engine::Vec3& position, float volRate, bool bLoop,
                                    bool bSameFrameCheck, bool bSameVolRate);
    // The enum type alone selects the overload; both are scoped enums, so a bare number matches
    // neither and needs an explicit cast.
    static void PlayOneShotSE(eID id);
    static void PlayOneShotSE(eADDID id);
    // Voices are picked by a plain number, not an eID. Their instances keep m_Id at 0, which is
    // also START, so m_Type is what tells a voice from that effect.
    static void PlayVoice(int id, const engine::Vec3& position);
    static void SetVoicePause(bool pause);
    static bool IsVoice();
    static bool IsPlayVoice();
    static int GetPlaySENumFromId(eID id);
    // The pointer does not own the sound, and the instance destroys itself once it finishes, so
    // keep an engine::Ref rather than this pointer across frames.
    static CSoundSeInstance* GetSeInstanceFromId(eID id);
    static CSoundSeInstance* SetSeInstanceVolume(float vol);
    static void SetSeInstanceFadeOutAll(int type, float time);
    static void StopSEAll();
    static float CalcCameraRangeSeVolRate(const engine::Vec3& position, float minRange, float maxRange);
    // The cast only marks id as used; the comma expression then yields true for every effect.
    static bool IsVolumeChange(eID id) { return static_cast<void>(id), true; }
    static bool IsBypassReverbZones(eID id) { return static_cast<void>(id), true; }

    static CSoundBgmInstance* CreateBgmInstance(int ch);

    // Option volume rates (volume / 10).
    static float GetSeRate();
    static float GetBgmRate();
    // CSoundSeInstance::GetVolRate takes this rate for voices and GetSeRate for every other type.
    static float GetVoiceRate();

  protected:
    void Awake() override;
    void OnDestroy() override;

  private:
    CSoundBgmInstance* Channel(eBGMCHANNEL channel) const;
    const ClipPtr* EffectClip(eID id) const;
    float EffectVolume(eID id) const;
    // Returned by value, so the caller walks its own list even if sound objects come or go
    // meanwhile; the pointers in it own nothing.
    std::vector<CSoundSeInstance*> SoundObjects() const;
};
