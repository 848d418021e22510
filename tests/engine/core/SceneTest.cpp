/*
 * Loads and unloads small registered scenes and a registered resource, and checks how far each
 * request has come after each Engine::Frame. A load or unload returns an AsyncOperation at once
 * and the frames carry it forward. Marker components carry ids, so a search by type shows which
 * objects exist and in what order they are found.
 */
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/core/Scene.h"

using namespace engine;

namespace {

struct Marker : Component {
    explicit Marker(int i) : id(i) {}
    int id;
    bool sawOther = false;
    // Counts this marker too, so more than one means another object of the scene already existed
    // when this one woke.
    void Awake() override { sawOther = FindObjectsOfType<Marker>().size() > 1; }
};

class SceneTest : public ::testing::Test {
  protected:
    void SetUp() override {
        Engine::Reset();
        Scenes::Register("test_a", [](Scene&) {
            Object::Create("A1")->AddComponent<Marker>(1);
            Object::Create("A2")->AddComponent<Marker>(2);
        });
        // The keeper is made before B1 and marked persistent, so unloading this scene must take B1
        // and leave marker 3.
        Scenes::Register("test_b", [](Scene&) {
            Object* keep = Object::Create("Keeper");
            keep->AddComponent<Marker>(3);
            keep->MarkPersistent();
            Object::Create("B1")->AddComponent<Marker>(4);
        });
    }
    void TearDown() override { Engine::Reset(); }
};

TEST_F(SceneTest, LoadsOverFramesWithProgress) {
    AsyncOperation op = Scenes::LoadAsync("test_a");
    EXPECT_FALSE(op.IsDone());
    EXPECT_EQ(op.Progress(), 0.0f);
    EXPECT_EQ(Scenes::Get("test_a"), nullptr);
    // The first frame builds the scene and makes it available; the operation itself reports done a
    // frame later.
    Engine::Frame(0.03f);
    EXPECT_FALSE(op.IsDone());
    EXPECT_GT(op.Progress(), 0.0f);
    ASSERT_NE(Scenes::Get("test_a"), nullptr);
    EXPECT_TRUE(Scenes::Get("test_a")->FindRoot("A1")->GetComponent<Marker>()->sawOther)
        << "a scene's objects wake once the whole scene is built";
    Engine::Frame(0.03f);
    EXPECT_TRUE(op.IsDone());
    EXPECT_EQ(op.Progress(), 1.0f);
}

// Both loads finish building in one frame, giving ids 1, 2, 3, 4 in that order. With A1 inactive
// three are left, unless the search is told to include inactive objects.
TEST_F(SceneTest, FindByTypeFollowsLoadOrderAndSkipsInactive) {
    Scenes::LoadAsync("test_a");
    Scenes::LoadAsync("test_b");
    Engine::Frame(0.03f);
    EXPECT_EQ(FindObjectOfType<Marker>()->id, 1);
    Scenes::Get("test_a")->FindRoot("A1")->SetActive(false);
    EXPECT_EQ(FindObjectOfType<Marker>()->id, 2);
    EXPECT_EQ(FindObjectOfType<Marker>(true)->id, 1);
    EXPECT_EQ(FindObjectsOfType<Marker>().size(), 3u);
}

TEST_F(SceneTest, PersistentObjectSurvivesUnload) {
    Scenes::LoadAsync("test_b");
    Engine::Frame(0.03f);
    Ref<Object> b1(Scenes::Get("test_b")->FindRoot("B1"));
    AsyncOperation un = Scenes::UnloadAsync("test_b");
    // The scene and B1 go in this frame, and the operation is done by the next.
    Engine::Frame(0.03f);
    EXPECT_EQ(Scenes::Get("test_b"), nullptr);
    EXPECT_FALSE(b1);
    Engine::Frame(0.03f);
    EXPECT_TRUE(un.IsDone());
    Marker* m = FindObjectOfType<Marker>();
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(m->id, 3);
}

TEST_F(SceneTest, UnknownSceneFailsAtOnce) {
    // Must exist before the load, since the message is logged during the call.
    LogCapture log;
    AsyncOperation op = Scenes::LoadAsync("no_such_scene");
    EXPECT_TRUE(op.IsDone());
    EXPECT_TRUE(log.Contains("no_such_scene"));
}

TEST_F(SceneTest, ResourcesLoadAsyncAndReleaseUnreferenced) {
    int loads = 0;
    Resources::Register<int>("answer", [&] {
        ++loads;
        return std::make_shared<int>(42);
    });
    ResourceRequest<int> req = Resources::LoadAsync<int>("answer");
    EXPECT_FALSE(req.IsDone());
    Engine::Frame(0.03f);
    Engine::Frame(0.03f);
    ASSERT_TRUE(req.IsDone());
    EXPECT_EQ(*req.Asset(), 42);
    EXPECT_EQ(Resources::Load<int>("answer").get(), req.Asset().get()) << "cached";
    // The request holds a reference to the asset. Dropping it leaves the cache as the last owner,
    // so UnloadUnused can free the entry and the next Load runs the loader a second time.
    req = {};
    Resources::UnloadUnused();
    EXPECT_EQ(Resources::CachedCount(), 0u);
    Resources::Load<int>("answer");
    EXPECT_EQ(loads, 2);
    EXPECT_EQ(Resources::Load<float>("answer"), nullptr) << "names are per type";
}

}  // namespace
