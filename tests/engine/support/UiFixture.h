#pragma once
// A fresh engine with a 1080 x 1920 screen, and helpers that tap and drag as a finger does.
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "engine/input/InputEvent.h"
#include "engine/input/Touches.h"
#include "engine/platform/Screen.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiNode.h"
#include "support/EngineFixture.h"

namespace enginetest {

class UiFixture : public testsupport::EngineFixture {
  protected:
    void SetUp() override {
        EngineFixture::SetUp();
        engine::Touches::Reset();
        engine::Time::SetTimeScale(1);
        engine::Screen::SetSize(1080, 1920);
    }
    void TearDown() override {
        EngineFixture::TearDown();
        engine::Touches::Reset();
        engine::Time::SetTimeScale(1);
    }

    static void Frame(int n = 1) { Frames(n); }
    static void Push(engine::InputEvent::Kind k, engine::Vec2 p) {
        engine::InputQueue::Push({k, p.x, p.y, 0});
    }
    // A tap: down on one frame, up on the next (pixels from the top left).
    static void Tap(engine::Vec2 p) {
        Push(engine::InputEvent::Kind::Down, p);
        Frame();
        Push(engine::InputEvent::Kind::Up, p);
        Frame();
    }
    static void Drag(engine::Vec2 from, engine::Vec2 to, int steps) {
        Push(engine::InputEvent::Kind::Down, from);
        Frame();
        for (int i = 1; i <= steps; ++i) {
            Push(engine::InputEvent::Kind::Move, engine::Lerp(from, to, static_cast<float>(i) / steps));
            Frame();
        }
        Push(engine::InputEvent::Kind::Up, to);
        Frame();
    }
    // The centre of an object's screen rect, pixels from the top left.
    static engine::Vec2 Centre(engine::Object* o) {
        const engine::Rect r = o->GetComponent<engine::RectTransform>()->ScreenRect();
        return {r.x + r.w * 0.5f, r.y + r.h * 0.5f};
    }
    // A screen-covering canvas with an event system, at the reference resolution of the game.
    static engine::Object* MakeCanvas(const char* name = "Canvas", const char* layer = "UI", int order = 0) {
        return engine::UiNode(name).Canvas(layer, order).Scaler(1080, 1920, 0.5f).Build();
    }
    static void MakeEvents() { engine::UiNode("EventSystem").Events().Build(); }
};

}  // namespace enginetest
