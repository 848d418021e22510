#pragma once
// The sound service as the game builds it, over the null audio device, reading its volumes
// from the fixture's own system data.
#include <gtest/gtest.h>

#include "engine/audio/Audio.h"
#include "engine/core/Object.h"
#include "engine/core/Templates.h"
#include "engine/core/Time.h"
#include "foundation/audio/CSoundBgmInstance.h"
#include "foundation/audio/CSoundManager.h"
#include "game/CSystemData.h"
#include "support/EngineFixture.h"

namespace testsupport {

class SoundFixture : public EngineFixture {
  protected:
    // A derived SetUp returns when this one fails (HasFatalFailure).
    void SetUp() override {
        EngineFixture::SetUp();
        engine::Audio::Init(engine::Audio::eBackend::Null);
        CSoundManager::SetSystemDataSource([this] { return &m_System; });
        engine::Object* o = engine::Templates::Instantiate("SoundManager");
        ASSERT_NE(o, nullptr);
        m_Manager = o->GetComponent<CSoundManager>();
    }
    void TearDown() override {
        EngineFixture::TearDown();
        engine::Time::SetTimeScale(1.0f);
        CSoundManager::SetSystemDataSource(nullptr);
    }
    CSoundBgmInstance* Channel0() { return m_Manager->m_BgmData[0].Get(); }

    CSystemData m_System;
    CSoundManager* m_Manager = nullptr;
};

}  // namespace testsupport
