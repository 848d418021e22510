/*
 * Bounds-checks an index, negatives included, before sharing the clip stored there.
 */
#include "foundation/audio/CSoundData.h"

std::shared_ptr<engine::AudioClip> CSoundData::GetAudioClip(int idx) const {
    if (idx < 0 || idx >= static_cast<int>(m_AudioClip.size())) return nullptr;
    return m_AudioClip[static_cast<size_t>(idx)];
}
