/*
 * Simulates particles on the CPU and draws them as camera-facing quads in one mesh. Update passes
 * scaled time to Simulate, which moves and removes old particles, then emits new ones while the
 * system plays. Play restarts the clock, burst and random sequence but keeps live particles; Stop
 * ends emission and lets them finish unless told to clear. Positions are held in local or world
 * space according to the settings, and both WorldBounds and CollectDraws convert them to world
 * space.
 */
#include "engine/render/ParticleSystem.h"

#include <cmath>

#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"

namespace engine {

ParticleSystem::ParticleSystem() {
    SetSharedMaterial(DefaultMaterial());
}

// One material shared by the systems that keep it, so a change to it shows in all of them.
const std::shared_ptr<Material>& ParticleSystem::DefaultMaterial() {
    static const std::shared_ptr<Material> material = Material::Create("Particle/Alpha");
    return material;
}

void ParticleSystem::OnEnable() {
    if (m_Settings.playOnAwake) {
        Clear();
        // Play returns early while playing, so the flag is dropped first to force a full restart.
        m_Playing = false;
        Play();
    }
}

void ParticleSystem::Update() {
    Simulate((m_Settings.useUnscaledTime ? Time::UnscaledDeltaTime() : Time::DeltaTime()) * m_Speed);
}

void ParticleSystem::Play() {
    if (m_Playing) return;
    m_Playing = true;
    m_Time = 0;
    m_EmitCarry = 0;
    m_BurstDone = false;
    // Xorshift started from zero would produce zeros forever, so a zero seed becomes 1.
    m_Rng = m_Settings.seed ? m_Settings.seed : 1;
}

void ParticleSystem::Stop(bool clear) {
    m_Playing = false;
    if (clear) Clear();
}

void ParticleSystem::Clear() {
    m_Particles.clear();
}

float ParticleSystem::NextRandom() {
    // xorshift32: cheap, and the same effect looks the same every run.
    m_Rng ^= m_Rng << 13;
    m_Rng ^= m_Rng >> 17;
    m_Rng ^= m_Rng << 5;
    // Dropping 8 bits leaves 24, which a float holds exactly; the largest result is 16777215 /
    // 16777216, so 1 is never returned.
    return static_cast<float>(m_Rng >> 8) / static_cast<float>(1u << 24);
}

void ParticleSystem::Emit(int count) {
    const Settings& s = m_Settings;
    const Transform& t = GetTransform();
    for (int i = 0; i < count && static_cast<int>(m_Particles.size()) < s.maxParticles; ++i) {
        // A direction within the cone about local up, and a start point within the sphere.
        const float half = Clamp(s.coneAngle, 0.0f, 180.0f) * kDeg2Rad;
        // Picking the cosine evenly spreads directions evenly over the cone's cap instead of
        // crowding them at the axis. The angle is measured from the axis: for 60 degrees the
        // cosine runs from 1 to 0.5, and a random 0.5 gives 0.75.
        const float cosA = 1 - NextRandom() * (1 - std::cos(half));
        // Rounding could push the difference just below zero, which sqrt would turn into NaN.
        const float sinA = std::sqrt(std::max(0.0f, 1 - cosA * cosA));
        const float phi = NextRandom() * 2 * kPi;
        Vec3 dir{sinA * std::cos(phi), cosA, sinA * std::sin(phi)};
        Vec3 pos = dir * (s.shapeRadius * NextRandom());
        if (s.space == Space::World) {
            // World-space particles take the object's placement at birth and do not follow it
            // afterwards.
            pos = t.TransformPoint(pos);
            dir = t.TransformDirection(dir);
        }
        // The minimum lifetime keeps the division age / lifetime in CollectDraws from dividing by
        // zero.
        m_Particles.push_back({pos, dir * s.startSpeed, 0.0f, std::max(1e-3f, s.startLifetime)});
    }
}

void ParticleSystem::Simulate(float dt) {
    if (dt <= 0) return;
    const Settings& s = m_Settings;
    // Runs before emission, so new particles start at age 0 and first move on the next call. It
    // also runs when stopped, letting live particles finish.
    for (Particle& p : m_Particles) {
        p.age += dt;
        p.velocity += s.gravity * dt;
        p.position += p.velocity * dt;
    }
    std::erase_if(m_Particles, [](const Particle& p) { return p.age >= p.lifetime; });
    if (!m_Playing) return;
    if (!m_BurstDone) {
        Emit(s.burstCount);
        m_BurstDone = true;
    }
    float remaining = dt;
    // Splits dt at cycle ends. With duration 1, rate 10, looping, m_Time 0.75, no carry and dt
    // 0.5, the first step of 0.25 emits 2 and carries 0.5; the cycle restarts with a burst, and
    // the second step emits 3.
    while (m_Playing && remaining > 0) {
        const float cycleLeft = std::max(0.0f, s.duration - m_Time);
        const float step = std::min(remaining, cycleLeft);
        m_EmitCarry += step * s.rateOverTime;
        const int n = static_cast<int>(m_EmitCarry);
        m_EmitCarry -= static_cast<float>(n);
        Emit(n);
        m_Time += step;
        remaining -= step;
        if (m_Time >= s.duration) {
            if (!s.looping) {
                m_Playing = false;
            } else {
                m_Time = 0;
                Emit(s.burstCount);
                // A cycle of no length gives steps of 0, so remaining would never shrink and the
                // loop would not end.
                if (s.duration <= 0) break;
            }
        }
    }
}

Bounds ParticleSystem::WorldBounds() const {
    if (m_Particles.empty()) return {};
    const Mat4 m = m_Settings.space == Space::Local ? GetTransform().LocalToWorld() : Mat4::Identity();
    Bounds b{m.MultiplyPoint3x4(m_Particles[0].position), {}};
    for (const Particle& p : m_Particles)
        b.Encapsulate(m.MultiplyPoint3x4(p.position));
    // Covers a quad at any camera angle: at size 2 a corner lies about 1.41 from the centre,
    // within the pad of 2. A shrinking particle still pads by its start size.
    const float pad = m_Settings.startSize * std::max(1.0f, m_Settings.endSizeFactor);
    b.extents += Vec3{pad, pad, pad};
    return b;
}

void ParticleSystem::CollectDraws(const Camera& camera, std::vector<DrawItem>& out) {
    if (m_Particles.empty() || !SharedMaterial()) return;
    const Transform& ct = camera.GetTransform();
    const Vec3 right = ct.Right(), up = ct.Up();
    const Mat4 m = m_Settings.space == Space::Local ? GetTransform().LocalToWorld() : Mat4::Identity();
    // The arrays are emptied directly because Clear would also raise the version, which
    // MarkChanged does once below.
    m_Mesh.positions.clear();
    m_Mesh.uvs.clear();
    m_Mesh.colors.clear();
    m_Mesh.normals.clear();
    m_Mesh.indices.clear();
    const Settings& s = m_Settings;
    for (const Particle& p : m_Particles) {
        // Room for 16383 quads (65532 vertices); particles beyond that are not drawn.
        if (m_Mesh.positions.size() + 4 > Mesh::kMaxVertices) break;
        const float life = Clamp01(p.age / p.lifetime);
        // Halfway through life, a start size of 2 with an end factor of 0.5 gives 2 x 0.75 x 0.5 =
        // 0.75.
        const float half = s.startSize * Lerp(1.0f, s.endSizeFactor, life) * 0.5f;
        const Color c = s.startColor * Lerp(Color::White(), s.endColor, life);
        const Vec3 c0 = m.MultiplyPoint3x4(p.position);
        const auto base = static_cast<std::uint16_t>(m_Mesh.positions.size());
        m_Mesh.positions.insert(m_Mesh.positions.end(),
                                {c0 - right * half - up * half, c0 + right * half - up * half,
                                 c0 + right * half + up * half, c0 - right * half + up * half});
        m_Mesh.uvs.insert(m_Mesh.uvs.end(), {{0, 0}, {1, 0}, {1, 1}, {0, 1}});
        m_Mesh.colors.insert(m_Mesh.colors.end(), {c, c, c, c});
        for (const int i : {0, 1, 2, 0, 2, 3})
            m_Mesh.indices.push_back(static_cast<std::uint16_t>(base + i));
    }
    m_Mesh.normals.assign(m_Mesh.positions.size(), -ct.Forward());
    m_Mesh.MarkChanged();
    // The corners are already in world space, so the item's matrix must be the identity even for
    // local-space particles.
    out.push_back({&m_Mesh, Mat4::Identity(), SharedMaterial().get(), this});
}

}  // namespace engine
