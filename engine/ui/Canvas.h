#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/render/UiDrawList.h"
#include "engine/ui/Affine2.h"

#include <cstdint>
#include <string>
#include <vector>

namespace engine {

class Camera;
class RectTransform;

// The root of a UI tree. A root canvas covers the screen; its units are pixels divided by the scale
// factor (set by a CanvasScaler). Canvases draw back to front by sorting layer, then sorting order,
// then creation; a nested canvas draws with its parent unless it overrides the sorting.
class Canvas final : public Component {
  public:
    // Both draw over the 3D view in screen space; world labels use WorldText.
    enum class RenderMode : std::int32_t { ScreenSpaceOverlay, ScreenSpaceCamera };

    RenderMode GetRenderMode() const { return m_RenderMode; }
    void SetRenderMode(RenderMode m) { m_RenderMode = m; }
    // The camera that draws a ScreenSpaceCamera canvas: the canvas shows, and takes touches,
    // only while that camera is active and enabled. Without one it draws as an overlay.
    Camera* WorldCamera() const { return m_WorldCamera.Get(); }
    void SetWorldCamera(Camera* camera);
    const std::string& SortingLayerName() const { return m_SortingLayerName; }
    void SetSortingLayerName(std::string name) { m_SortingLayerName = std::move(name); }
    int SortingOrder() const { return m_SortingOrder; }
    void SetSortingOrder(int order) { m_SortingOrder = order; }
    bool OverrideSorting() const { return m_OverrideSorting; }
    void SetOverrideSorting(bool v);
    // Pixels per canvas unit: the scaler's when the canvas has one, else the value set here.
    float ScaleFactor() const;
    void SetScaleFactor(float s);

    bool IsRootCanvas() const;
    Canvas* RootCanvas();
    // Draws as a batch of its own (a root canvas or a nested one with its own sorting).
    bool IsSortingRoot() const { return IsRootCanvas() || m_OverrideSorting; }

    // The canvases that draw as a batch of their own, active and enabled, in drawing order.
    static std::vector<Canvas*> SortedRoots();

    // Screen size in pixels; tests may pin it without a window.
    static float ScreenWidth();
    static float ScreenHeight();
    static void SetScreenSizeOverride(int width, int height);  // 0, 0 clears

    // What a sorting root drew last, kept until something under it changes: the objects it drew
    // tell it of their changes (through the object change listener), and the space and the
    // groups' effect it was drawn in are compared each frame.
    struct Drawn {
        UiDrawList list;
        bool dirty = true;
        engine::Rect rect;  // the root's own rect and map to the screen
        Affine2 toScreen;
        engine::Rect clip;  // and what the objects above it gave it
        float alpha = 1;
    };
    Drawn& DrawnQuads() { return m_Drawn; }
    // Marks every canvas on o and above it for drawing again.
    static void MarkChanged(Object& o);

  protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

  private:
    // Whether its camera, if it has one, lets the canvas show this frame.
    bool CameraShows() const;

    RenderMode m_RenderMode = RenderMode::ScreenSpaceOverlay;
    Ref<Camera> m_WorldCamera;
    std::string m_SortingLayerName = "Default";
    int m_SortingOrder = 0;
    bool m_OverrideSorting = false;
    float m_ScaleFactor = 1.0f;
    std::uint64_t m_Sequence = 0;
    Drawn m_Drawn;
};

}  // namespace engine
