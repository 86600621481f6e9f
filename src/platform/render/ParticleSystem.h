#pragma once
// A simple particle emitter: a rate over time plus bursts, particles with a lifetime, a start speed
// within a cone, gravity, drag, and size and colour blended from start to end. Particles live in
// world space once emitted. Randomness comes from a private sequence seeded from the game's random
// source on Play, so a seeded run repeats exactly.
#include <cstdint>
#include <vector>

#include "platform/engine/Math.h"
#include "platform/render/Renderer.h"
#include "platform/render/Sprite.h"

namespace engine {

class ParticleSystem : public Cloneable<ParticleSystem, Renderer> {
public:
    struct Burst {
        float time = 0;  // seconds after Play
        int count = 10;
    };
    struct Particle {
        Vector2 position;
        Vector2 velocity;
        float age = 0;
        float lifetime = 1;
        float size = 0.2f;
        float rotation = 0;         // degrees
        float angularVelocity = 0;  // degrees per second
    };

    // Emission.
    float duration = 1.0f;
    bool loop = false;
    bool playOnAwake = true;
    float emissionRate = 0;       // particles per second while playing
    std::vector<Burst> bursts;
    int maxParticles = 1000;
    // Shape: a disc of shapeRadius around the transform; directions within spreadAngle degrees
    // around `direction` (degrees, 90 = up; 360 spread = all around).
    float shapeRadius = 0;
    float direction = 90;
    float spreadAngle = 360;
    // Per particle (min, max).
    Vector2 startLifetime{0.6f, 1.0f};
    Vector2 startSpeed{1.0f, 3.0f};
    Vector2 startSize{0.15f, 0.3f};
    Vector2 startRotation{0, 0};
    Vector2 angularVelocity{0, 0};
    float endSizeScale = 0.2f;    // size at death relative to the start size
    Color startColor = Color::white();
    Color endColor{1, 1, 1, 0};
    Color tint = Color::white();  // multiplies both (colour of the piece that burst)
    Vector2 gravity{0, 0};        // world units / s^2
    float drag = 0;               // velocity lost per second, as a fraction
    SpriteRef sprite;             // null: a soft round dot
    bool destroyWhenDone = false; // destroys the object once stopped and empty
    bool useUnscaledTime = false;

    void Play();
    // Stops emitting; live particles finish unless `clear`.
    void Stop(bool clear = false);
    void Clear() { particles_.clear(); }
    void Emit(int count);
    // Advances by dt seconds (Update does this with the frame time).
    void Simulate(float dt);

    bool isPlaying() const { return playing_; }
    bool isAlive() const { return playing_ || !particles_.empty(); }
    int particleCount() const { return static_cast<int>(particles_.size()); }
    const std::vector<Particle>& particles() const { return particles_; }

    void Start() override;
    void Update() override;
    void Draw(RenderBackend& backend, const CameraView& view) override;
    float GetAlpha() const override { return tint.a; }
    void SetAlpha(float alpha) override { tint.a = alpha; }

private:
    float Next01();
    float Between(Vector2 range) { return range.x + (range.y - range.x) * Next01(); }
    void Seed();

    std::vector<Particle> particles_;
    uint32_t rng_ = 0;
    bool playing_ = false;
    float elapsed_ = 0;
    float emitDebt_ = 0;
    size_t nextBurst_ = 0;
};

}  // namespace engine
