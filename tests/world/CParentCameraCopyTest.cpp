// The camera that follows another's field of view, and the sky's camera built on it.
#include "world/camera/CParentCameraCopy.h"

#include <gtest/gtest.h>

#include "content/scenes/SkyCamera.h"
#include "engine/core/Scene.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderFrame.h"
#include "support/EngineFixture.h"
#include "world/sky/CSkyDome.h"

namespace {

class CParentCameraCopyTest : public testsupport::EngineFixture {
  protected:
    engine::Camera* MakeCamera(const char* name, engine::Object* parent = nullptr) {
        return engine::Object::Create(name, parent)->AddComponent<engine::Camera>();
    }
};

TEST_F(CParentCameraCopyTest, TheFieldOfViewFollowsLateEachFrameWhileBothCamerasAreThere) {
    engine::Camera* parent = MakeCamera("Parent");
    engine::Camera* child = MakeCamera("Child", &parent->GetObject());
    auto* copy = child->GetObject().AddComponent<CParentCameraCopy>();
    ASSERT_EQ(copy->m_Camera.Get(), child);
    copy->m_ParentCamera = engine::Ref<engine::Camera>(parent);

    parent->SetFieldOfView(40);
    Frames(1);
    EXPECT_FLOAT_EQ(child->FieldOfView(), 40);
    // Only the field of view: the child keeps its own reach.
    child->SetClipPlanes(1, 400);
    parent->SetFieldOfView(72);
    Frames(1);
    EXPECT_FLOAT_EQ(child->FieldOfView(), 72);
    EXPECT_FLOAT_EQ(child->FarClip(), 400);

    // Without a parent it keeps what it last had.
    copy->m_ParentCamera = nullptr;
    parent->SetFieldOfView(30);
    Frames(1);
    EXPECT_FLOAT_EQ(child->FieldOfView(), 72);
}

TEST_F(CParentCameraCopyTest, TheSkyIsDrawnByItsOwnCameraBeneathTheMapCamerasView) {
    engine::Camera* map = MakeCamera("Camera");
    map->GetObject().SetTag("MainCamera");
    engine::Object* skyCamObject = SkyCamera::Build(*map);
    auto* sky = skyCamObject->GetComponent<engine::Camera>();
    ASSERT_NE(sky, nullptr);
    engine::Scenes::LoadAsync("sky_dome");
    Frames(2);
    CSkyDome* skyDome = CSkyDome::Instance();
    ASSERT_NE(skyDome, nullptr);
    skyDome->Open(CSkyDome::eMODE::TITLE);
    Frames(1);
    engine::Object* dome = skyDome->GetObject().Find("Dome");
    ASSERT_NE(dome, nullptr);

    // The sky draws first and clears; the map camera keeps that picture and leaves the sky out.
    EXPECT_LT(sky->Depth(), map->Depth());
    EXPECT_EQ(sky->GetClearFlags(), engine::Camera::ClearFlags::Color);
    EXPECT_EQ(map->GetClearFlags(), engine::Camera::ClearFlags::Depth);
    EXPECT_TRUE(engine::RenderFrame::BuildCamera(*sky).pass.Sees(dome));
    EXPECT_FALSE(engine::RenderFrame::BuildCamera(*map).pass.Sees(dome));

    // A zoom of the map camera reaches the sky's view by the frame's end.
    map->SetFieldOfView(45);
    Frames(1);
    EXPECT_FLOAT_EQ(sky->FieldOfView(), 45);
}

}  // namespace
