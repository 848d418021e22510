/*
 * Checks how lib::Singleton binds to a component in the scene, using one class that binds in Awake
 * and one that is never added. The first instance wins, a destroyed one reads as null and can be
 * replaced, and a missing one is logged as an error.
 */
#include "foundation/lib/Singleton.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "support/EngineFixture.h"

namespace {

// Calling SetupSingleton from Awake binds the instance as soon as AddComponent runs.
class CTestManager : public lib::Singleton<CTestManager> {
  protected:
    void Awake() override { SetupSingleton(); }
};

class CAbsentManager : public lib::Singleton<CAbsentManager> {};

class SingletonTest : public testsupport::EngineFixture {
  protected:
    void SetUp() override { EngineFixture::SetUp(); }
};

}  // namespace

TEST_F(SingletonTest, BindsTheSceneInstanceAndKeepsTheFirst) {
    engine::Object* object = engine::Object::Create("Manager");
    CTestManager* manager = object->AddComponent<CTestManager>();
    EXPECT_EQ(CTestManager::Instance(), manager);
    EXPECT_EQ(CTestManager::GetInstance(), manager);

    engine::Object* other = engine::Object::Create("Other");
    other->AddComponent<CTestManager>();
    EXPECT_EQ(CTestManager::Instance(), manager);
}

TEST_F(SingletonTest, ReadsNullOnceDestroyedAndBindsAgain) {
    engine::Object* object = engine::Object::Create("Manager");
    object->AddComponent<CTestManager>();
    // The destruction is carried out by the end of the frame, so a frame must run before Instance
    // is read.
    engine::Object::Destroy(object);
    engine::Engine::Frame(1.0f / 30.0f);
    EXPECT_EQ(CTestManager::Instance(), nullptr);

    engine::Object* again = engine::Object::Create("Manager");
    CTestManager* fresh = again->AddComponent<CTestManager>();
    EXPECT_EQ(CTestManager::Instance(), fresh);
}

TEST_F(SingletonTest, MissingInstanceLogsItsTypeName) {
    engine::LogCapture capture;
    // No object carries this class, so setup finds nothing and must log exactly one error.
    CAbsentManager::SetupSingleton();
    EXPECT_EQ(CAbsentManager::Instance(), nullptr);
    ASSERT_EQ(capture.Lines().size(), 1u);
    EXPECT_EQ(capture.Lines()[0].level, engine::LogLevel::Error);
    EXPECT_EQ(capture.Lines()[0].text, std::string("CAbsentManagerはシーンに含まれて居ません"));
}
