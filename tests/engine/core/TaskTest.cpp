/*
 * Runs coroutine tasks on a component and checks when they advance, wait and stop. StartTask runs
 * a task up to its first wait within the call, and later steps run inside Engine::Frame. Each step
 * of Sequencer appends to its log, so the log's content shows how far a task came, while the
 * TaskHandle tells whether it is still running.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "engine/core/Time.h"

using namespace engine;

namespace {

class Sequencer : public Component {
  public:
    std::vector<std::string> log;
    TaskHandle handle;

    Task Steps() {
        log.push_back("start");
        co_await NextFrame{};
        log.push_back("frame1");
        co_await NextFrame{};
        log.push_back("frame2");
    }
    // Deactivates its own object mid-step: the rest of the step must still run.
    Task Closing() {
        log.push_back("closing");
        GetObject().SetActive(false);
        log.push_back("after deactivate");
        co_await NextFrame{};
        log.push_back("never");
    }
    // Counts real time, so it goes on while the time scale is 0; Scaled below counts scaled time
    // and stands still.
    Task Real(float s) {
        co_await WaitRealSeconds{s};
        log.push_back("real done");
    }
    Task Scaled(float s) {
        co_await WaitSeconds{s};
        log.push_back("scaled done");
    }
    Task Inner() {
        log.push_back("inner a");
        co_await NextFrame{};
        log.push_back("inner b");
    }
    Task Outer() {
        log.push_back("outer a");
        // The inner task starts within the same step, without costing a frame, and the outer one
        // goes on in the step in which the inner one ends.
        co_await Inner();
        log.push_back("outer b");
    }
    // Waits for a task that was started separately and runs by itself, unlike the nested one
    // above.
    Task WaitFor(TaskHandle other) {
        co_await other;
        log.push_back("other ended");
    }
};

class TaskTest : public ::testing::Test {
  protected:
    void SetUp() override {
        Engine::Reset();
        seq = Object::Create("Seq")->AddComponent<Sequencer>();
    }
    void TearDown() override { Engine::Reset(); }
    Sequencer* seq = nullptr;
    using Log = std::vector<std::string>;
};

TEST_F(TaskTest, RunsToFirstWaitThenOneStepAFrame) {
    seq->handle = seq->StartTask(seq->Steps());
    EXPECT_EQ(seq->log, (Log{"start"}));
    Engine::Frame(0.03f);
    EXPECT_EQ(seq->log, (Log{"start", "frame1"}));
    Engine::Frame(0.03f);
    EXPECT_FALSE(seq->handle.IsRunning());
    EXPECT_EQ(seq->log.back(), "frame2");
}

// The task is stopped at its next wait, not in the middle of the step, so the log holds two
// entries and "never" does not follow.
TEST_F(TaskTest, DeactivationStopsTasksAfterTheRunningStep) {
    seq->StartTask(seq->Closing());
    EXPECT_EQ(seq->log, (Log{"closing", "after deactivate"}));
    seq->GetObject().SetActive(true);
    for (int i = 0; i < 3; ++i)
        Engine::Frame(0.03f);
    EXPECT_EQ(seq->log.size(), 2u) << "a stopped task does not resume on reactivation";
}

// Here the task is already suspended, so the handle reads as ended right after SetActive.
TEST_F(TaskTest, DeactivatingFromOutsideStopsWaitingTask) {
    TaskHandle h = seq->StartTask(seq->Steps());
    seq->GetObject().SetActive(false);
    EXPECT_FALSE(h.IsRunning());
    seq->GetObject().SetActive(true);
    Engine::Frame(0.03f);
    EXPECT_EQ(seq->log, (Log{"start"}));
}

TEST_F(TaskTest, RealWaitRunsAtTimeScaleZeroScaledWaitDoesNot) {
    Time::SetTimeScale(0);
    seq->StartTask(seq->Real(0.1f));
    seq->StartTask(seq->Scaled(0.1f));
    // Five frames of 1/30 s make about 0.167 s, longer than the 0.1 s wait. At scale 0 none of it
    // counts for the scaled task, which needs the second run of frames.
    for (int i = 0; i < 5; ++i)
        Engine::Frame(1.0f / 30);
    EXPECT_EQ(seq->log, (Log{"real done"}));
    Time::SetTimeScale(1);
    for (int i = 0; i < 5; ++i)
        Engine::Frame(1.0f / 30);
    EXPECT_EQ(seq->log, (Log{"real done", "scaled done"}));
}

TEST_F(TaskTest, NestedTaskRunsInlineAndWaitingForAnotherTask) {
    TaskHandle outer = seq->StartTask(seq->Outer());
    seq->StartTask(seq->WaitFor(outer));
    EXPECT_EQ(seq->log, (Log{"outer a", "inner a"}));
    Engine::Frame(0.03f);
    // The waiter resumes in the frame that the awaited task ends in.
    EXPECT_EQ(seq->log, (Log{"outer a", "inner a", "inner b", "outer b", "other ended"}));
}

// The handle may be asked after its owner is gone and then reads as not running.
TEST_F(TaskTest, DestroyingTheOwnerEndsItsTasks) {
    TaskHandle h = seq->StartTask(seq->Steps());
    Object::Destroy(&seq->GetObject());
    Engine::Frame(0.03f);
    EXPECT_FALSE(h.IsRunning());
    Engine::Frame(0.03f);  // nothing may touch the destroyed component (ASan watches)
}

// Not even the first step runs, so the log stays empty.
TEST_F(TaskTest, StartOnInactiveObjectRefuses) {
    seq->GetObject().SetActive(false);
    TaskHandle h = seq->StartTask(seq->Steps());
    EXPECT_FALSE(h.IsRunning());
    EXPECT_TRUE(seq->log.empty());
}

}  // namespace
