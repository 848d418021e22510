// The effect manager's object and its twenty effects: quiet dust puffs, sparkles, smoke, petals
// and confetti made of soft round particles, plus a small bouncing exclamation mark.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "content/sprites/SoftDot.h"
#include "engine/anim/AnimationClip.h"
#include "engine/anim/AnimationCurve.h"
#include "engine/anim/ClipPlayer.h"
#include "engine/core/Object.h"
#include "engine/core/Templates.h"
#include "engine/render/Material.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture.h"
#include "foundation/effects/CEffectManager.h"
#include "foundation/effects/CEffectParticleDeltaTime.h"
#include "foundation/effects/CEffectTargetMove.h"

namespace {

using engine::Color;
using engine::Object;
using engine::ParticleSystem;
using ID = CEffectManager::eEFTID;

// A soft round dot, bright in the middle.
std::shared_ptr<engine::Texture> SoftDot() {
    return sprites::SoftDot(2.0f);
}

// Every particle effect in this file draws with this one material. It is created on the first call
// and kept by the static pointer, so a later change to it would show in all of those effects at
// once.
std::shared_ptr<engine::Material> DotMaterial() {
    static const std::shared_ptr<engine::Material> material = [] {
        std::shared_ptr<engine::Material> m = engine::Material::Create("Particle/Alpha");
        m->SetMainTexture(SoftDot());
        return m;
    }();
    return material;
}

// One particle system on a new object; the caller tunes the settings it returns.
ParticleSystem::Settings& System(Object* object, const Color color, const bool bGameSpeed = true) {
    auto* ps = object->AddComponent<ParticleSystem>();
    ps->SetSharedMaterial(DotMaterial());
    // Bound by reference, so whatever Burst, Stream and the builders write after this goes
    // straight into the component. Taking a copy here would lose their tuning.
    ParticleSystem::Settings& s = ps->GetSettings();
    s.startColor = color;
    // Fades to fully transparent by default. A builder that wants dots to stay partly visible must
    // set endColor after calling System, as DotHuman and Confetti do.
    s.endColor = Color{1, 1, 1, 0};
    // The seed comes from the object's name, so equal names give equal seeds. Sibling systems get
    // a numbered suffix, such as Paper_0 and Paper_1, to keep their patterns from matching.
    s.seed = static_cast<std::uint32_t>(std::hash<std::string>{}(object->Name()));
    // Only effects that follow the game speed get this component. Builders that pass false also
    // set useUnscaledTime, and the two choices must stay paired.
    if (bGameSpeed)
        object->AddComponent<CEffectParticleDeltaTime>()->m_ParticleSystem = engine::Ref<ParticleSystem>(ps);
    return s;
}

// A one-shot burst.
void Burst(ParticleSystem::Settings& s, const int count, const float life, const float speed,
           const float size) {
    s.looping = false;
    s.duration = 0.1f;
    // With no rate, the particles come from burstCount alone. Burst leaves maxParticles untouched,
    // so a large count has to fit the limit already in the settings.
    s.rateOverTime = 0.0f;
    s.burstCount = count;
    s.startLifetime = life;
    s.startSpeed = speed;
    s.startSize = size;
}

// A steady stream.
void Stream(ParticleSystem::Settings& s, const float rate, const float life, const float speed,
            const float size) {
    s.looping = true;
    s.duration = 1.0f;
    // Particles alive at once settle near rate times life. Callers that set maxParticles keep it
    // above that figure: Season has 14 * 5 = 70 against a limit of 120.
    s.rateOverTime = rate;
    s.burstCount = 0;
    s.startLifetime = life;
    s.startSpeed = speed;
    s.startSize = size;
}

// Small people figures: tiny dots that hop up and settle around a building or a station.
Object* DotHuman(Object* parent, const char* name, const float radius, const float rate) {
    Object* root = Object::Create(name, parent);
    const Color colors[] = {{0.95f, 0.55f, 0.35f, 1}, {0.35f, 0.55f, 0.9f, 1}, {0.4f, 0.75f, 0.45f, 1}};
    // One system per colour, each with the full rate, so a figure passed in counts three times:
    // 3.0 gives about 9 dots a second in all.
    for (int i = 0; i < 3; ++i) {
        Object* o = Object::Create(std::string(name) + "_" + std::to_string(i), root);
        ParticleSystem::Settings& s = System(o, colors[i]);
        // The life is matched to the hop: at speed 0.6 under gravity -0.8, a dot going straight up
        // peaks after 0.75 s at about 0.23 and is back at its start height after 1.5 s, just
        // before it dies at 1.6 s.
        Stream(s, rate, 1.6f, 0.6f, 0.09f);
        s.shapeRadius = radius;
        s.coneAngle = 15.0f;
        s.gravity = {0, -0.8f, 0};
        s.endColor = Color{1, 1, 1, 0.2f};
        s.maxParticles = 40;
    }
    return root;
}

Object* Puff(Object* parent, const char* name, const Color color, const int count, const float size) {
    Object* o = Object::Create(name, parent);
    ParticleSystem::Settings& s = System(o, color);
    Burst(s, count, 0.9f, 0.7f, size);
    s.endSizeFactor = 2.2f;
    s.coneAngle = 60.0f;
    s.shapeRadius = 0.15f;
    // Positive gravity here lifts the dots, so the puff drifts upward instead of settling.
    s.gravity = {0, 0.2f, 0};
    return o;
}

// Falling weather over a wide area: petals, sparkles, leaves or snow.
Object* Season(Object* parent, const char* name, const Color color, const float fall, const float size) {
    Object* o = Object::Create(name, parent);
    ParticleSystem::Settings& s = System(o, color);
    Stream(s, 14.0f, 5.0f, 0.2f, size);
    s.shapeRadius = 9.0f;
    s.coneAngle = 180.0f;
    // fall is a downward pull, so a negative value makes the dots rise, as summer's -0.1 does.
    // Over the 5 s life a fall of 0.3 pulls a dot down by about 3.75, while the small x part
    // carries it about 0.6 sideways.
    s.gravity = {0.05f, -fall, 0};
    s.endColor = Color{1, 1, 1, 0};
    s.maxParticles = 120;
    return o;
}

// One upward burst that slows and then sinks under gravity. The three petal effects share it and
// differ only in name and colour.
Object* Petals(Object* parent, const char* name, const Color color, const int count) {
    Object* o = Object::Create(name, parent);
    ParticleSystem::Settings& s = System(o, color, false);
    Burst(s, count, 2.4f, 2.2f, 0.18f);
    s.coneAngle = 70.0f;
    s.gravity = {0, -1.2f, 0};
    s.useUnscaledTime = true;  // shown over paused results
    return o;
}

// Throws dots in all directions and shrinks them to a fifth of their size. bUnscaled picks the
// clock for the whole effect: true sets useUnscaledTime and leaves out the game-speed component,
// false does the reverse.
Object* Sparkles(Object* parent, const char* name, const Color color, const int count, const bool bUnscaled) {
    Object* o = Object::Create(name, parent);
    ParticleSystem::Settings& s = System(o, color, !bUnscaled);
    Burst(s, count, 1.2f, 2.6f, 0.16f);
    s.coneAngle = 180.0f;
    s.endSizeFactor = 0.2f;
    s.endColor = Color{1, 1, 0.9f, 0};
    s.useUnscaledTime = bUnscaled;
    return o;
}

// Four bursts of 16, one per colour, make 64 pieces that start over a radius of 4 and sink slowly.
// They run on unscaled time, and the end alpha of 0.6 keeps them visible until they vanish.
Object* Confetti(Object* parent) {
    Object* root = Object::Create("Effect_DIRECT_PAPER", parent);
    const Color colors[] = {
        {0.95f, 0.4f, 0.4f, 1}, {0.98f, 0.8f, 0.3f, 1}, {0.4f, 0.7f, 0.95f, 1}, {0.5f, 0.85f, 0.5f, 1}};
    for (int i = 0; i < 4; ++i) {
        Object* o = Object::Create("Paper_" + std::to_string(i), root);
        ParticleSystem::Settings& s = System(o, colors[i], false);
        Burst(s, 16, 3.0f, 1.0f, 0.14f);
        s.shapeRadius = 4.0f;
        s.coneAngle = 180.0f;
        s.gravity = {0, -0.9f, 0};
        s.endColor = Color{1, 1, 1, 0.6f};
        s.useUnscaledTime = true;
    }
    return root;
}

// Two bursts set apart in place and colour but fired together. Unlike Confetti, they keep the
// default game-speed setting.
Object* Firework(Object* parent) {
    Object* root = Object::Create("Effect_INGAMEDIRECT_FIREWORK", parent);
    const Color colors[] = {{1.0f, 0.75f, 0.4f, 1}, {0.7f, 0.8f, 1.0f, 1}};
    for (int i = 0; i < 2; ++i) {
        Object* o = Object::Create("Spark_" + std::to_string(i), root);
        // Spreads the bursts around the root: the first sits at x -0.75 and height 6, the second
        // at x 0.75 and height 7.
        o->GetTransform().SetLocalPosition(
            {static_cast<float>(i) * 1.5f - 0.75f, 6.0f + static_cast<float>(i), 0});
        ParticleSystem::Settings& s = System(o, colors[i]);
        Burst(s, 36, 1.4f, 3.0f, 0.14f);
        s.coneAngle = 180.0f;
        s.gravity = {0, -1.5f, 0};
        s.endSizeFactor = 0.4f;
    }
    return root;
}

// Dust kicked up where the Velmo train lays rail; it is switched on and off by its owner.
Object* RailSet(Object* parent) {
    Object* o = Object::Create("Effect_RAILSET", parent);
    ParticleSystem::Settings& s = System(o, Color{0.72f, 0.64f, 0.52f, 0.8f});
    // A looping stream with no end of its own, so dust keeps coming for as long as the system
    // runs. About 12 * 0.8 = 10 dots are alive at a time.
    Stream(s, 12.0f, 0.8f, 0.6f, 0.22f);
    s.endSizeFactor = 2.5f;
    s.coneAngle = 50.0f;
    s.shapeRadius = 0.25f;
    s.gravity = {0, 0.1f, 0};
    s.maxParticles = 40;
    return o;
}

// Draws the mark pixel by pixel on the first call, then hands the same sprite to every later
// caller.
std::shared_ptr<engine::Sprite> ExclamationSprite() {
    static const std::shared_ptr<engine::Sprite> sprite = [] {
        constexpr int W = 32;
        constexpr int H = 64;
        // Zero-filled, so each pixel that put doesn't touch stays fully transparent and only the
        // shape shows.
        std::vector<std::uint8_t> rgba(static_cast<std::size_t>(W * H * 4), 0);
        const auto put = [&](const int x, const int y, const std::uint8_t r, const std::uint8_t g,
                             const std::uint8_t b) {
            const std::size_t i = static_cast<std::size_t>((y * W + x) * 4);
            rgba[i] = r, rgba[i + 1] = g, rgba[i + 2] = b, rgba[i + 3] = 255;
        };
        for (int y = 0; y < H; ++y) {
            for (int x = 0; x < W; ++x) {
                // The middle of a 32-pixel row lies between pixels 15 and 16, so subtracting 15.5
                // keeps both halves equal.
                const float cx = static_cast<float>(x) - 15.5f;
                // The bar narrows toward the bottom; a round dot below it.
                const bool bar = y >= 4 && y < 42 && std::fabs(cx) < 9.0f - static_cast<float>(y) * 0.1f;
                // The dot has radius 7 around row 53 and fills rows 47 to 59. The bar ends at row
                // 41, which leaves five clear rows between them.
                const float dy = static_cast<float>(y) - 53.0f;
                const bool dot = cx * cx + dy * dy < 49.0f;
                if (bar || dot) put(x, y, 250, 190, 40);
            }
        }
        return engine::Sprite::Create(engine::Texture::FromPixels(W, H, std::move(rgba)), 64.0f);
    }();
    return sprite;
}

// Shows the sprite on a child and animates only that child, so the root's own position stays free
// for whoever places the effect.
Object* Exclamation(Object* parent) {
    Object* root = Object::Create("Effect_EXCLAMATION_MARK", parent);
    Object* mark = Object::Create("Mark", root);
    mark->GetTransform().SetLocalPosition({0, 1.2f, 0});
    mark->AddComponent<engine::SpriteRenderer>()->SetSprite(ExclamationSprite());
    using P = engine::AnimationClip::Property;
    using engine::AnimationCurve;
    // Built once and shared by all marks. Its tracks find their target by the name "Mark", so
    // renaming the child means renaming it here too.
    static const auto clip = [] {
        auto c = std::make_shared<engine::AnimationClip>("pop");
        // Grows from nothing to 1.2 at 0.18 s, settles to full size at 0.3 s, holds until 1.4 s
        // and shrinks away by 1.6 s. Both scale tracks use this curve, which keeps the
        // proportions.
        const auto pop = AnimationCurve::Points({{0, 0}, {0.18f, 1.2f}, {0.3f, 1}, {1.4f, 1}, {1.6f, 0}});
        c->Add("Mark", P::ScaleX, pop).Add("Mark", P::ScaleY, pop);
        // Drives the child's height while the clip plays, replacing the 1.2 set above: a quick
        // rise from 1.0 to 1.3, then a slow drift to 1.4.
        c->Add("Mark", P::PositionY, AnimationCurve::Points({{0, 1.0f}, {0.3f, 1.3f}, {1.6f, 1.4f}}));
        return c;
    }();
    auto* player = root->AddComponent<engine::ClipPlayer>();
    player->AddClip(clip);
    player->Play("pop");
    return root;
}

// A dense stream of nearly still dots. The visible tail comes from the object moving away from
// dots it has already released, which shrink to a fifth of their size within 0.6 s.
Object* Trail(Object* parent) {
    Object* o = Object::Create("Effect_TRAIL", parent);
    ParticleSystem::Settings& s = System(o, Color{1.0f, 0.9f, 0.55f, 1});
    Stream(s, 30.0f, 0.6f, 0.05f, 0.2f);
    s.endSizeFactor = 0.2f;
    s.coneAngle = 180.0f;
    s.space = ParticleSystem::Space::World;  // left behind as it flies: a trail
    s.maxParticles = 40;
    o->AddComponent<CEffectTargetMove>();
    return o;
}

// Dots that rise almost straight up, in a cone of only 5 degrees, from an area of radius 4, so
// they mark out a zone rather than a point.
Object* LandmarkRange(Object* parent) {
    Object* o = Object::Create("Effect_LANDMARK_QRANGE", parent);
    ParticleSystem::Settings& s = System(o, Color{0.55f, 0.85f, 1.0f, 0.8f});
    Stream(s, 10.0f, 1.5f, 0.4f, 0.18f);
    s.shapeRadius = 4.0f;
    s.coneAngle = 5.0f;
    s.maxParticles = 40;
    return o;
}

// Pairs an effect id with the function that builds it. A plain function pointer is enough because
// the lambdas in the table capture nothing.
struct Entry {
    ID id;
    Object* (*build)(Object*);
};

// Order is free here, since both users of the table go by the id in each entry. Every id must
// appear exactly once.
const Entry kEffects[] = {
    {ID::DOTHUMAN_CITY, [](Object* p) { return DotHuman(p, "Effect_DOTHUMAN_CITY", 0.35f, 3.0f); }},
    {ID::DOTHUMAN_STATION_SML,
     [](Object* p) { return DotHuman(p, "Effect_DOTHUMAN_STATION_SML", 0.5f, 4.0f); }},
    {ID::DOTHUMAN_STATION_BIG,
     [](Object* p) { return DotHuman(p, "Effect_DOTHUMAN_STATION_BIG", 0.9f, 6.0f); }},
    {ID::EFT_03,
     [](Object* p) {
         return Puff(p, "Effect_EFT_03", Color{0.8f, 0.8f, 0.8f, 0.7f}, 10, 0.3f);
     }},
    {ID::SEASON_SPRING,
     [](Object* p) {
         return Season(p, "Effect_SEASON_SPRING", Color{1.0f, 0.75f, 0.82f, 0.9f}, 0.3f, 0.14f);
     }},
    {ID::SEASON_SUMMER,
     [](Object* p) {
         return Season(p, "Effect_SEASON_SUMMER", Color{1.0f, 1.0f, 0.75f, 0.6f}, -0.1f, 0.1f);
     }},
    {ID::SEASON_AUTUMN,
     [](Object* p) {
         return Season(p, "Effect_SEASON_AUTUMN", Color{0.9f, 0.5f, 0.2f, 0.9f}, 0.35f, 0.16f);
     }},
    {ID::SEASON_WINTER,
     [](Object* p) {
         return Season(p, "Effect_SEASON_WINTER", Color{1, 1, 1, 0.9f}, 0.25f, 0.12f);
     }},
    {ID::DIRECT_PETAL_1,
     [](Object* p) {
         return Petals(p, "Effect_DIRECT_PETAL_1", Color{1.0f, 0.72f, 0.8f, 1}, 24);
     }},
    {ID::DIRECT_PETAL_2,
     [](Object* p) {
         return Petals(p, "Effect_DIRECT_PETAL_2", Color{1.0f, 0.85f, 0.9f, 1}, 24);
     }},
    {ID::DIRECT_PETAL_3,
     [](Object* p) {
         return Petals(p, "Effect_DIRECT_PETAL_3", Color{0.95f, 0.6f, 0.7f, 1}, 24);
     }},
    {ID::DIRECT_GAMECLEAR_1,
     [](Object* p) {
         return Sparkles(p, "Effect_DIRECT_GAMECLEAR_1", Color{1.0f, 0.9f, 0.5f, 1}, 40, true);
     }},
    {ID::DIRECT_GAMECLEAR_2,
     [](Object* p) {
         return Sparkles(p, "Effect_DIRECT_GAMECLEAR_2", Color{0.8f, 0.9f, 1.0f, 1}, 40, true);
     }},
    {ID::DIRECT_PAPER, Confetti},
    {ID::INGAMEDIRECT_FIREWORK, Firework},
    {ID::RAILSET, RailSet},
    {ID::EXCLAMATION_MARK, Exclamation},
    {ID::CLEARBONUS,
     [](Object* p) {
         return Sparkles(p, "Effect_CLEARBONUS", Color{1.0f, 0.85f, 0.3f, 1}, 30, true);
     }},
    {ID::TRAIL, Trail},
    {ID::LANDMARK_QRANGE, LandmarkRange},
};
// Compares counts only. A repeated id would still compile while leaving another effect
// unregistered.
static_assert(std::size(kEffects) == CEffectManager::EFTID_NUM, "one template per effect id");

// Gives the key under which an effect is registered and which the manager stores. The builders
// spell the object's name out separately, so a rename has to be made in both places.
std::string TemplateName(const ID id) {
    // Indexed directly by the id's value, so unlike kEffects this list must follow the order of
    // the enum.
    static const char* const names[] = {
        "DOTHUMAN_CITY",
        "DOTHUMAN_STATION_SML",
        "DOTHUMAN_STATION_BIG",
        "EFT_03",
        "SEASON_SPRING",
        "SEASON_SUMMER",
        "SEASON_AUTUMN",
        "SEASON_WINTER",
        "DIRECT_PETAL_1",
        "DIRECT_PETAL_2",
        "DIRECT_PETAL_3",
        "DIRECT_GAMECLEAR_1",
        "DIRECT_GAMECLEAR_2",
        "DIRECT_PAPER",
        "INGAMEDIRECT_FIREWORK",
        "RAILSET",
        "EXCLAMATION_MARK",
        "CLEARBONUS",
        "TRAIL",
        "LANDMARK_QRANGE",
    };
    static_assert(std::size(names) == CEffectManager::EFTID_NUM, "one name per effect id");
    return std::string("Effect_") + names[static_cast<std::size_t>(id)];
}

// Fills the manager's slots with template names, each at the index of its id. No effect is built
// at this point.
Object* BuildManager(Object* parent) {
    Object* root = Object::Create("EffectManager", parent);
    auto* manager = root->AddComponent<CEffectManager>();
    for (const Entry& e : kEffects)
        manager->m_EffectPrefab[static_cast<std::size_t>(e.id)] = TemplateName(e.id);
    return root;
}

// Registers the builders from a static object's constructor during program start-up. Nothing is
// created then: meshes, sprites and materials wait until a builder is called.
struct Register {
    Register() {
        for (const Entry& e : kEffects)
            engine::Templates::Register(TemplateName(e.id), e.build);
        engine::Templates::Register("EffectManager", BuildManager);
    }
} g_Register;

}  // namespace
