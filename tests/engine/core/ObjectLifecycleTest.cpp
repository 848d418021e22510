/*
 * Drives whole frames with Engine::Frame and checks which callbacks components get and in what
 * order, then weak references, path lookup, parented transforms and templates. Probe writes a
 * tagged entry into the global g_Calls from each of its callbacks, and Take hands that log over
 * and empties it, so a check sees just the calls made since the last Take. Objects live in
 * engine-wide state, so the fixture resets the engine before and after each test.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "engine/core/Templates.h"
#include "engine/core/World.h"

using namespace engine;

namespace {
// One log for all probes, so the order between different objects can be checked as well as the
// order within one.
std::vector<std::string> g_Calls;

class Probe : public Component {
  public:
    // The tag is the prefix of each log entry and tells probes apart when several share the log.
    explicit Probe(std::string tag = "p") : m_Tag(std::move(tag)) {}
    std::string m_Tag;
    int updates = 0;

  protected:
    void Awake() override { g_Calls.push_back(m_Tag + ".Awake"); }
    void OnEnable() override { g_Calls.push_back(m_Tag + ".OnEnable"); }
    void OnDisable() override { g_Calls.push_back(m_Tag + ".OnDisable"); }
    void Start() override { g_Calls.push_back(m_Tag + ".Start"); }
    void Update() override {
        ++updates;
        g_Calls.push_back(m_Tag + ".Update");
    }
    void OnDestroy() override { g_Calls.push_back(m_Tag + ".OnDestroy"); }
    void OnApplicationPause(bool p) override { g_Calls.push_back(m_Tag + (p ? ".Pause" : ".Resume")); }
};

class EngineTest : public ::testing::Test {
  protected:
    void SetUp() override {
        Engine::Reset();
        g_Calls.clear();
    }
    void TearDown() override { Engine::Reset(); }
    // The exchange leaves an empty log behind, so a second Take with nothing in between returns an
    // empty list.
    static std::vector<std::string> Take() { return std::exchange(g_Calls, {}); }
};

using Calls = std::vector<std::string>;

TEST_F(EngineTest, CallbackOrderThroughALife) {
    // The pointer is passed by reference because the first step creates the object and the later
    // steps act on it.
    struct Step {
        const char* what;
        std::function<void(Object*&)> act;
        Calls expected;
    };
    Object* o = nullptr;
    // Awake comes at once when an active object gets the component, while Start waits for the next
    // frame and runs just before the first Update. Reactivation repeats OnEnable but neither Awake
    // nor Start. A destroyed object still gets its Update in the frame that removes it, then
    // OnDisable before OnDestroy.
    const std::vector<Step> steps = {
        {"create active",
         [](Object*& o) {
             o = Object::Create("A");
             o->AddComponent<Probe>();
         },
         {"p.Awake", "p.OnEnable"}},
        {"first frame", [](Object*&) { Engine::Frame(0.1f); }, {"p.Start", "p.Update"}},
        {"second frame", [](Object*&) { Engine::Frame(0.1f); }, {"p.Update"}},
        {"deactivate", [](Object*& o) { o->SetActive(false); }, {"p.OnDisable"}},
        {"inactive frame", [](Object*&) { Engine::Frame(0.1f); }, {}},
        {"reactivate", [](Object*& o) { o->SetActive(true); }, {"p.OnEnable"}},
        {"pause", [](Object*&) { Engine::SendApplicationPause(true); }, {"p.Pause"}},
        {"destroy is deferred", [](Object*& o) { Object::Destroy(o); }, {}},
        {"end of frame", [](Object*&) { Engine::Frame(0.1f); }, {"p.Update", "p.OnDisable", "p.OnDestroy"}},
    };
    // The steps share one object, so their order matters: each begins in the state the one before
    // left.
    for (const Step& s : steps) {
        s.act(o);
        EXPECT_EQ(Take(), s.expected) << s.what;
    }
}

// The child's own flag stays true under an inactive parent. Waking depends on the whole chain
// being active, so Awake is held back until the parent is switched on.
TEST_F(EngineTest, InactiveObjectWakesOnlyWhenActivated) {
    Object* parent = Object::Create("Parent");
    parent->SetActive(false);
    Object* child = Object::Create("Child", parent);
    child->AddComponent<Probe>("c");
    EXPECT_TRUE(Take().empty());
    EXPECT_TRUE(child->ActiveSelf());
    EXPECT_FALSE(child->ActiveInHierarchy());
    Engine::Frame(0.1f);
    EXPECT_TRUE(Take().empty()) << "no Start or Update while inactive";
    parent->SetActive(true);
    EXPECT_EQ(Take(), (Calls{"c.Awake", "c.OnEnable"}));
    Engine::Frame(0.1f);
    EXPECT_EQ(Take(), (Calls{"c.Start", "c.Update"}));
}

// The component is added while its object is already inactive, so it never gets Awake, and without
// that it gets no OnDisable or OnDestroy either.
TEST_F(EngineTest, DestroyOfNeverActiveObjectCallsNothing) {
    Object* o = Object::Create("Sleeper");
    o->SetActive(false);
    o->AddComponent<Probe>();
    Object::Destroy(o);
    Object::Destroy(o);  // twice is harmless
    Engine::Frame(0.1f);
    EXPECT_TRUE(Take().empty());
}

TEST_F(EngineTest, ComponentAddedDuringUpdateStartsNextFrame) {
    // The new component wakes inside AddComponent, in the middle of the frame's walk, but its
    // Start and Update wait for the next frame. The flag keeps the spawner to a single probe.
    struct Spawner : Component {
        void Update() override {
            if (!done) GetObject().AddComponent<Probe>("late");
            done = true;
        }
        bool done = false;
    };
    Object::Create("S")->AddComponent<Spawner>();
    Engine::Frame(0.1f);
    EXPECT_EQ(Take(), (Calls{"late.Awake", "late.OnEnable"}));
    Engine::Frame(0.1f);
    EXPECT_EQ(Take(), (Calls{"late.Start", "late.Update"}));
}

// The frame's walk skips inactive objects, yet a change made by an earlier Update is seen by
// the rest of the same walk, in creation order, as if every component were visited.
TEST_F(EngineTest, StateChangedDuringUpdateCountsInTheSameFrame) {
    struct Switcher : Component {
        std::function<void()> act;
        void Update() override {
            // The function is moved out and the member cleared before the call, so a switch
            // happens once and later frames do nothing.
            if (act) std::exchange(act, nullptr)();
        }
    };
    struct Case {
        const char* what;
        std::function<void(Object* target, Probe* probe)> act;
        Calls expected;  // the target's calls in the frame of the switch
    };
    const std::vector<Case> cases = {
        {"re-enabled component", [](Object*, Probe* p) { p->SetEnabled(true); }, {"t.OnEnable", "t.Update"}},
        {"re-activated object", [](Object* o, Probe*) { o->SetActive(true); }, {"t.OnEnable", "t.Update"}},
        {"disabled component", [](Object*, Probe* p) { p->SetEnabled(false); }, {"t.OnDisable"}},
        {"deactivated object", [](Object* o, Probe*) { o->SetActive(false); }, {"t.OnDisable"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Engine::Reset();
        // Creation order sets the walk order: the switcher changes the target before the target's
        // turn, and "after" shows that the walk carries on behind it.
        auto* switcher = Object::Create("switch")->AddComponent<Switcher>();
        Object* target = Object::Create("target");
        auto* probe = target->AddComponent<Probe>("t");
        Object::Create("after")->AddComponent<Probe>("a");
        // Uses up the Start calls, so they cannot show up in the frame that is checked.
        Engine::Frame(0.1f);
        // A case whose first expected call is OnEnable must begin switched off. Its text then
        // picks what to switch: "re-activated object" turns off the object, "re-enabled component"
        // turns off the probe.
        const bool starts_off = c.expected.front() == "t.OnEnable";
        if (starts_off && std::string(c.what).find("object") != std::string::npos) target->SetActive(false);
        if (starts_off && std::string(c.what).find("component") != std::string::npos)
            probe->SetEnabled(false);
        // Runs one frame in the prepared state, then Take drops all the setup calls.
        Engine::Frame(0.1f);
        Take();
        switcher->act = [&] { c.act(target, probe); };
        Engine::Frame(0.1f);
        Calls expected = c.expected;
        expected.push_back("a.Update");
        EXPECT_EQ(Take(), expected);
    }
}

// A Ref can be asked after the object is gone, which the raw pointers o and p cannot. Destroying
// the object also clears the Ref to its component.
TEST_F(EngineTest, RefReadsNullOnceDestroyed) {
    Object* o = Object::Create("Target");
    Probe* p = o->AddComponent<Probe>();
    Ref<Object> ro(o);
    Ref<Probe> rp(p);
    Object::Destroy(o);
    EXPECT_EQ(ro.Get(), o) << "still there until the end of the frame";
    Engine::Frame(0.1f);
    EXPECT_FALSE(ro);
    EXPECT_EQ(rp.Get(), nullptr);
}

TEST_F(EngineTest, FindByPathAndActiveInHierarchy) {
    Object* root = Object::Create("Root");
    Object* a = Object::Create("A", root);
    Object* b = Object::Create("B", a);
    a->SetActive(false);
    EXPECT_EQ(root->Find("A/B"), b) << "inactive children are found";
    EXPECT_EQ(root->Find("A/C"), nullptr);
    EXPECT_EQ(root->Find(""), nullptr);
    EXPECT_FALSE(b->ActiveInHierarchy());
    // Leaving the inactive A for the active root makes B active again without touching B's own
    // flag. Root then has two direct children, A and B.
    b->SetParent(root);
    EXPECT_TRUE(b->ActiveInHierarchy());
    EXPECT_EQ(root->Children().size(), 2u);
}

TEST_F(EngineTest, TransformFollowsParent) {
    Object* parent = Object::Create("P");
    Object* child = Object::Create("C", parent);
    child->GetTransform().SetLocalPosition({1, 0, 0});
    parent->GetTransform().SetPosition({0, 0, 5});
    // The child's offset (1, 0, 0) turns to (0, 0, -1), and adding the parent's (0, 0, 5) gives z
    // = 4.
    parent->GetTransform().SetLocalRotation(Quat::Euler(0, 90, 0));
    const Vec3 p = child->GetTransform().Position();
    EXPECT_NEAR(p.x, 0, 1e-5);
    EXPECT_NEAR(p.z, 4, 1e-5) << "yaw 90 turns +x toward -z";
    // The second argument asks for the world placement to be kept, so the local values must be
    // worked out anew.
    child->SetParent(nullptr, true);
    EXPECT_NEAR(child->GetTransform().Position().z, 4, 1e-5) << "world placement stays";
}

TEST_F(EngineTest, TemplateTreeWakesWhole) {
    struct Finder : Component {
        // Looks up a sibling that is created after this component is added, so it succeeds only if
        // waking waits until the builder has made the whole tree.
        void Awake() override { sawSibling = GetObject().Parent()->Find("Late") != nullptr; }
        bool sawSibling = false;
    };
    Templates::Register("test_tree", [](Object* parent) {
        Object* top = Object::Create("Top", parent);
        Object::Create("Early", top)->AddComponent<Finder>();
        Object::Create("Late", top);
        return top;
    });
    Object* t = Templates::Instantiate("test_tree", {1, 2, 3});
    ASSERT_NE(t, nullptr);
    EXPECT_TRUE(t->Find("Early")->GetComponent<Finder>()->sawSibling);
    EXPECT_EQ(t->GetTransform().Position(), (Vec3{1, 2, 3}));
    // An unregistered name gives null.
    EXPECT_EQ(Templates::Instantiate("no_such_template"), nullptr);
}

}  // namespace
