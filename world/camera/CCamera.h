#pragma once
// The game camera on the map: the player's pan with a dead zone, coasting and pinch zoom,
// the map's ground bounds, the oblique RUN view over the bent world and the top-down EDIT
// view over the flat one, scripted tweens, the title blur and the ride-along train view.
// Defined over CCamera.cpp (data, placement, bounds), CCameraDrag.cpp (pan and zoom) and
// CCameraView.cpp (modes, tweens, train view).
#include <cstdint>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "foundation/lib/CPoint3F.h"
#include "foundation/lib/Singleton.h"

namespace engine {
class Animator;
class BlurEffect;
class Camera;
class RectTransform;
}  // namespace engine

class CTrainBase;

class CCamera : public lib::Singleton<CCamera> {
  public:
    enum class eMODE : std::int32_t { NONE = -1, RUN = 0, EDIT = 1 };
    enum class eCAMERASTATE : std::int32_t { NONE = -1, FIX = 0, DRAG = 1, VIEW = 2 };
    enum class ElasticMode : std::int32_t { Clamp = 0, Spring = 1 };
    enum class eVIEWTYPE : std::int32_t { NORMAL = 0, FADEOUT = 1, FADEIN = 2 };

    static constexpr float CELLSIZE = 1.0f;
    // Dead zone of a pan, in click-canvas units.
    static constexpr float DRAG_THRESHOLD = 24.0f;
    static constexpr float TOUCHDELTA_THRESHOLD = 100.0f;
    // How far the RUN view stands toward -z of the EDIT view over the same ground.
    static constexpr float CURVED_ZOFFSET = 14.0f;
    static constexpr float DEFAULT_FOV = 60.0f;
    // Coasting and the spring are stepped at this rate whatever the frame rate.
    static constexpr std::int32_t TARGET_FRAME = 60;
    // Height of the camera over its ground point.
    static constexpr float HEIGHT = 16.0f;
    // Frame units a mode change takes.
    static constexpr float MODE_TIME = 16.0f;
    // Frame units of the train view's black fades.
    static constexpr float VIEW_FADE_TIME = 30.0f;

    // What the train view reads of a train's head car.
    struct sViewCar {
        std::int32_t X = 0, Y = 0;    // cell the car comes from
        std::int32_t Nx = 0, Ny = 0;  // cell it runs to
        float Progress = 0.0f;        // distance run along that step, in cells
        engine::Vec3 Position{};
        engine::Quat Rotation{};
        engine::Vec3 Scale{1, 1, 1};
    };

    // Fields as the scene sets them up.
    eMODE m_CamMode = eMODE::NONE;
    eCAMERASTATE m_State = eCAMERASTATE::DRAG;
    float SpringPower = 0.35f;
    ElasticMode Mode = ElasticMode::Spring;
    engine::Vec2 Min{-1.0f, -6.0f};
    engine::Vec2 Max{1.0f, 6.0f};
    float ElasticPower = 0.92f;
    float ElasticPower_Edit = 0.85f;
    // Ground point: x is world x, y is world z.
    engine::Vec3 Position{};
    bool blocksRaycasts = true;
    // World units per click-canvas unit of finger movement.
    float m_DragScale = 0.0096f;
    bool m_IsScroll = false;
    bool m_bDrag = false;
    bool m_bDragOffset = false;
    engine::Vec3 m_Power{};
    engine::Vec3 m_LastPower{};
    engine::Vec3 m_TargetPos{};
    engine::Vec3 m_DragOffset{};
    bool m_bBackup = false;
    bool m_bViewTunnel = false;
    float perspectiveZoomSpeed = 0.1f;
    float orthoZoomSpeed = 0.11f;
    engine::Vec3 m_PrevMousePinchZoom{};
    CPoint3F m_PosAnim;
    CPoint3F m_RotAnim;
    CPoint3F m_FovAnim;
    CPoint3F m_BlurAnim;
    engine::Vec3 m_BackupPos{};
    std::int32_t m_ViewTrainId = 0;
    bool m_bNotDragUpdate = false;
    bool m_bUpdatePinch = false;
    engine::Vec3 m_ViewRot{20.0f, 30.0f, 0.0f};
    engine::Vec3 m_ViewOffset{-2.5f, 2.5f, -4.5f};
    engine::Ref<engine::Camera> m_Camera;
    engine::Ref<engine::Animator> m_Animator;
    engine::Ref<engine::BlurEffect> m_Blur;
    eVIEWTYPE m_ViewType = eVIEWTYPE::NORMAL;
    float m_ViewFadeTimer = 0.0f;

    std::int32_t ViewTrainId() const { return m_ViewTrainId; }
    eMODE CamMode() const { return m_CamMode; }
    bool isUpdatePinch() const { return m_bUpdatePinch; }
    engine::Camera* Camera() const { return m_Camera.Get(); }
    eCAMERASTATE CamState() const { return m_State; }

    // Back to mode and state NONE, field of view 60, at (0, 16, 0), tweens idle.
    void Reset();
    // Ground bounds for a map of width x height cells.
    void SetClampSize(std::int32_t width, std::int32_t height);
    // Places the camera at once at a world position, pulled into the bounds.
    void SetPos(const engine::Vec3& pos);
    // Places the camera over a train as it would stand over that ground; nothing for no train.
    void SetPos(const CTrainBase* train);
    // Moves the ground point by a world offset at once (the rail editor's edge scroll).
    void AddPos(const engine::Vec3& add);
    // Coasting; with the flag, whether the pan power is still worth a step.
    bool IsScroll(bool bCheckPowerUpdate) const;
    // Stops dragging and coasting.
    void ResetDrag();
    // The next pan update only stops the pan (the rail editor took the touch).
    void SetNotDragUpdate() { m_bNotDragUpdate = true; }
    void SetState(eCAMERASTATE state);
    // Pan speed follows the zoom: wider views pan faster.
    float CalcFovDragScale() const;
    void Clamp();
    // Where Position must go for the view to stay inside the bounds (into m_TargetPos).
    void ClampCameraViewport();
    // Quarter speed on each axis along which the view at pos would leave the bounds.
    engine::Vec3 CalcClampCameraViewportScale(const engine::Vec3& pos) const;
    void UpdatePinchZoom();
    void UpdateDrag();
    void UpdateDragDelta(std::int32_t count);

    // RUN (oblique, bent world) or EDIT (top-down, flat); tweened over 16 frame units with bAnim.
    void SetMode(eMODE mode, bool bAnim);
    // Tweens the camera over a world point, as it would stand over that ground in this mode.
    void SetPosAnim(const engine::Vec3& pos, float time);
    void SetPosAnim(const CTrainBase* train, float time);
    bool IsPosAnim() const { return !m_PosAnim.IsNone(); }
    void SetFovAnim(float end, float time);
    bool IsFovAnim() const { return !m_FovAnim.IsNone(); }
    bool IsCameraAnim() const;
    void SetDefaultFov();
    // Blurs the view over time frame units of real time.
    void SetBlurAnim(float time);
    void SetBlur();
    // Title-screen camera move.
    void PlayAnim();
    void StopAnim();
    void SetViewTrain(std::int32_t trainId);
    // Places rt at the canvas point where the world point pos is seen.
    void CalcWorldToCanvas(engine::RectTransform* rt, const engine::Vec3& pos,
                           const engine::Camera* cam) const;

  protected:
    void Awake() override;
    void Start() override;
    void Update() override;
    void LateUpdate() override;

    // The head car of a train; false when there is none.
    virtual bool FindViewCar(std::int32_t trainId, sViewCar& car) const;

  private:
    void UpdateTweens();
    void UpdateView();
    // The train view's black overlay at alpha.
    static void SetViewRevAlpha(float alpha);
    // Opens, plays the exit of and clears the tunnel screen as the car enters and leaves tunnels.
    void UpdateViewTunnel(const sViewCar& car);
    // The camera's world position with its x and z replaced, height kept.
    void PlaceAt(float x, float z);
    // Viewport corners (0, 0) and (1, 1) at the camera's height, seen from (pos.x, height, pos.y).
    void ViewCorners(const engine::Vec3& pos, engine::Vec3& p0, engine::Vec3& p1) const;
    engine::Vec3 TouchToCanvas(const engine::Vec3& screen) const;
    static bool StopAhead(const sViewCar& car);
};
