#pragma once
// Camera-facing particles on game time: emission over time and in bursts, lifetime, speed,
// size and colour over life, gravity, looping. It restarts when its object is activated
// (play on awake) and IsAlive tells whether anything is still to be seen.
#include <cstdint>
#include <vector>

#include "engine/render/Renderable.h"

namespace engine {

class ParticleSystem : public Renderable {
  public:
    enum class Space : std::int32_t { Local, World };

    struct Settings {
        float duration = 1.0f;  // seconds of one emission cycle
        bool looping = true;
        bool playOnAwake = true;
        bool useUnscaledTime = false;  // runs on while the game is paused (screen effects)
        float startLifetime = 1.0f;
        float startSpeed = 1.0f;
        float startSize = 0.2f;
        float endSizeFactor = 1.0f;  // size over life: start -> start * factor
        Color startColor{1, 1, 1, 1};
        Color endColor{1, 1, 1, 0};  // multiplies startColor over life
        float rateOverTime = 10.0f;  // particles per second
        int burstCount = 0;          // emitted at the start of every cycle
        float shapeRadius = 0.0f;    // emitted inside a sphere of this radius
        float coneAngle = 25.0f;     // degrees about the object's up axis; 180 for all ways
        Vec3 gravity{0, 0, 0};
        Space space = Space::World;
        int maxParticles = 1000;
        std::uint32_t seed = 1;
    };

    ParticleSystem();

    Settings& GetSettings() { return m_Settings; }
    const Settings& GetSettings() const { return m_Settings; }

    void Play();  // from the start when stopped; nothing when already playing
    // Stops emitting; with clear the live particles go too.
    void Stop(bool clear = false);
    void Clear();
    bool IsPlaying() const { return m_Playing; }
    bool IsAlive() const { return m_Playing || !m_Particles.empty(); }
    std::size_t ParticleCount() const { return m_Particles.size(); }
    // Multiplies game time for this system (effects run faster at higher game speed).
    float SimulationSpeed() const { return m_Speed; }
    void SetSimulationSpeed(float s) { m_Speed = s; }
    // Advances the simulation by dt seconds (the engine calls it every frame with game time).
    void Simulate(float dt);

    Bounds WorldBounds() const override;
    void CollectDraws(const Camera& camera, std::vector<DrawItem>& out) override;

    static const std::shared_ptr<Material>& DefaultMaterial();

  protected:
    void OnEnable() override;
    void Update() override;

  private:
    struct Particle {
        Vec3 position;
        Vec3 velocity;
        float age;
        float lifetime;
    };
    float NextRandom();  // 0..1
    void Emit(int count);

    Settings m_Settings;
    std::vector<Particle> m_Particles;
    bool m_Playing = false;
    float m_Time = 0;
    float m_EmitCarry = 0;
    float m_Speed = 1;
    std::uint32_t m_Rng = 1;
    bool m_BurstDone = false;
    Mesh m_Mesh;
};

}  // namespace engine
