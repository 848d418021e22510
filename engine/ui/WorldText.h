#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/ui/Text.h"

namespace engine {

class Font;
class UiBatcher;

// A text label that stands in the 3D world (a number over a station, a timer over a train). It is
// drawn facing the screen at its object's projected position, under every canvas, and sized in world
// units so it shrinks with distance. It projects through the main camera (following the world's
// bend) unless a projector is set.
class WorldText : public Component {
  public:
    // World point to pixels from the top left; pixelsPerUnit is the on-screen size of one world unit
    // there. False when the point is behind the camera or off the view.
    using Projector = std::function<bool(Vec3 world, Vec2& pixel, float& pixelsPerUnit)>;
    static void SetProjector(Projector p);  // null: the main camera
    static bool ProjectWithMainCamera(Vec3 world, Vec2& pixel, float& pixelsPerUnit);
    static bool HasProjector();

    const std::string& GetText() const { return m_Text; }
    void SetText(std::string t) { m_Text = std::move(t); }
    // Height of one line in world units.
    float CharacterSize() const { return m_CharacterSize; }
    void SetCharacterSize(float s) { m_CharacterSize = s; }
    Color GetColor() const { return m_Color; }
    void SetColor(Color c) { m_Color = c; }
    Text::Anchor Alignment() const { return m_Alignment; }
    void SetAlignment(Text::Anchor a) { m_Alignment = a; }
    const std::shared_ptr<Font>& GetFont() const { return m_Font; }
    void SetFont(std::shared_ptr<Font> f) { m_Font = std::move(f); }

    // Emits the labels of every active WorldText (drawing list order: creation order).
    static void PopulateAll(UiBatcher& batcher, engine::Rect screenClip);

  protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

  private:
    void Populate(UiBatcher& batcher, engine::Rect screenClip);

    std::string m_Text;
    float m_CharacterSize = 0.5f;
    Color m_Color{1, 1, 1, 1};
    Text::Anchor m_Alignment = Text::Anchor::MiddleCenter;
    std::shared_ptr<Font> m_Font;
};

}  // namespace engine
