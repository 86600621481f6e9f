/*
 * Emits particles from timed bursts and a steady rate, moves them each step and draws the live
 * ones as one indexed batch of quads. Play resets the clock and the burst cursor; Update feeds
 * frame time to Simulate, which emits first, then ages and moves every particle, and last removes
 * the expired ones. Stopping ends only the emission, so particles already out keep moving until
 * their lifetime is over. Random values come from rng_, which is seeded on first use.
 */
#include "platform/render/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/Engine.h"
#include "platform/engine/Random.h"
#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"
#include "platform/render/RenderBackend.h"

namespace engine {
namespace {

// White with alpha fading from the centre to the rim, so the vertex colour alone sets the hue. It
// is built on the first call and shared by every system without a sprite.
SpriteRef SoftDot() {
    static const SpriteRef dot = [] {
        constexpr int n = 32;
        Image img(n, n);
        for (int y = 0; y < n; ++y) {
            for (int x = 0; x < n; ++x) {
                const float dx = (x + 0.5f) / n * 2 - 1, dy = (y + 0.5f) / n * 2 - 1;
                const float d = std::sqrt(dx * dx + dy * dy);
                const float a = std::clamp(1.0f - d, 0.0f, 1.0f);
                uint8_t* p = img.pixel(x, y);
                p[0] = p[1] = p[2] = 255;
                p[3] = static_cast<uint8_t>(std::lround(std::pow(a, 0.8f) * 255));
            }
        }
        return Sprite::FromImage(std::move(img), "ParticleDot", {0.5f, 0.5f}, static_cast<float>(n));
    }();
    return dot;
}

}  // namespace

void ParticleSystem::Seed() {
    if (rng_ == 0) {
        rng_ = Random::NextUInt();
        // Xorshift never leaves zero, and zero also marks an unseeded state here, so a zero draw
        // is replaced.
        if (rng_ == 0) rng_ = 0x2545F491u;
    }
}

float ParticleSystem::Next01() {
    // xorshift32: small and the same everywhere.
    rng_ ^= rng_ << 13;
    rng_ ^= rng_ >> 17;
    rng_ ^= rng_ << 5;
    // The top 24 bits fit a float exactly, which keeps the result below 1.
    return static_cast<float>(rng_ >> 8) / static_cast<float>(1u << 24);
}

void ParticleSystem::Play() {
    Seed();
    playing_ = true;
    elapsed_ = 0;
    emitDebt_ = 0;
    nextBurst_ = 0;
    // nextBurst_ only moves forward, so the bursts must be in time order.
    std::sort(bursts.begin(), bursts.end(), [](const Burst& a, const Burst& b) { return a.time < b.time; });
    // Bursts at time zero go off at once, so a one-shot effect shows on the frame it is played.
    while (nextBurst_ < bursts.size() && bursts[nextBurst_].time <= 0) Emit(bursts[nextBurst_++].count);
}

void ParticleSystem::Stop(bool clear) {
    playing_ = false;
    if (clear) particles_.clear();
}

void ParticleSystem::Emit(int count) {
    Seed();
    const Transform* t = transform();
    const Vector3 origin = t ? t->position() : Vector3{};
    // Particles over maxParticles are dropped, not held back for later.
    for (int i = 0; i < count && static_cast<int>(particles_.size()) < maxParticles; ++i) {
        Particle p;
        // Direction 90 with a spread of 60 gives angles from 60 to 120 degrees. The order of the
        // random draws in this loop is part of what a seeded run repeats; reordering them changes
        // the effect.
        const float ang = (direction + (Next01() - 0.5f) * spreadAngle) * kDeg2Rad;
        const Vector2 dir{std::cos(ang), std::sin(ang)};
        // The square root spreads particles evenly over the disc: a quarter of them fall within
        // half the radius, which holds a quarter of the area.
        const float r = shapeRadius * std::sqrt(Next01());
        const float ra = Next01() * 2 * kPi;
        p.position = Vector2{origin.x, origin.y} + Vector2{std::cos(ra), std::sin(ra)} * r;
        p.velocity = dir * Between(startSpeed);
        // The floor keeps age / lifetime in Draw from dividing by zero.
        p.lifetime = std::max(0.01f, Between(startLifetime));
        p.size = Between(startSize);
        p.rotation = Between(startRotation);
        p.angularVelocity = Between(angularVelocity);
        particles_.push_back(p);
    }
}

void ParticleSystem::Simulate(float dt) {
    if (dt <= 0) return;
    if (playing_) {
        elapsed_ += dt;
        while (nextBurst_ < bursts.size() && bursts[nextBurst_].time <= elapsed_) Emit(bursts[nextBurst_++].count);
        if (emissionRate > 0 && (loop || elapsed_ <= duration)) {
            // Carries the fraction between steps: 30 per second at 60 steps per second adds 0.5
            // each time, so one particle comes out every second step.
            emitDebt_ += emissionRate * dt;
            const int n = static_cast<int>(emitDebt_);
            emitDebt_ -= static_cast<float>(n);
            Emit(n);
        }
        if (elapsed_ >= duration) {
            if (loop) {
                // Keeps the overshoot, so a loop of 1 second that reached 1.02 restarts at 0.02
                // and doesn't drift. The lower bound avoids fmod by zero.
                elapsed_ = std::fmod(elapsed_, std::max(duration, 0.001f));
                nextBurst_ = 0;
            } else {
                playing_ = false;
            }
        }
    }
    // Clamped so that a strong drag or a long step stops a particle instead of reversing it.
    const float keep = std::max(0.0f, 1.0f - drag * dt);
    for (Particle& p : particles_) {
        p.age += dt;
        p.velocity = (p.velocity + gravity * dt) * keep;
        p.position += p.velocity * dt;
        p.rotation += p.angularVelocity * dt;
    }
    std::erase_if(particles_, [](const Particle& p) { return p.age >= p.lifetime; });
    if (destroyWhenDone && !isAlive() && gameObject()) engine::Destroy(gameObject());
}

void ParticleSystem::Start() {
    if (playOnAwake && !playing_) Play();
}

void ParticleSystem::Update() { Simulate(useUnscaledTime ? Time::unscaledDeltaTime() : Time::deltaTime()); }

void ParticleSystem::Draw(RenderBackend& backend, const CameraView& view) {
    if (particles_.empty() || tint.a <= 0) return;
    const SpriteRef sp = sprite ? sprite : SoftDot();
    std::vector<Vertex> v;
    std::vector<int> idx;
    v.reserve(particles_.size() * 4);
    idx.reserve(particles_.size() * 6);
    const Vector2 uv[4] = {sp->UV(0, 0), sp->UV(1, 0), sp->UV(1, 1), sp->UV(0, 1)};
    const Vector2 corner[4] = {{-0.5f, -0.5f}, {0.5f, -0.5f}, {0.5f, 0.5f}, {-0.5f, 0.5f}};
    for (const Particle& p : particles_) {
        const float f = std::clamp(p.age / p.lifetime, 0.0f, 1.0f);
        // With endSizeScale 0.2, a particle halfway through its life is drawn at 0.6 of its start
        // size.
        const float size = p.size * (1 + (endSizeScale - 1) * f) * view.pixelsPerUnit;
        const Color c = Color::Lerp(startColor, endColor, f) * tint;
        if (c.a <= 0.002f || size <= 0.05f) continue;
        const Vector2 at = view.WorldToScreen(p.position);
        const float a = p.rotation * kDeg2Rad, cs = std::cos(a), sn = std::sin(a);
        // Taken before the four corners are added, because the indices count from the quad's first
        // vertex.
        const int base = static_cast<int>(v.size());
        for (int k = 0; k < 4; ++k) {
            const Vector2 d = corner[k] * size;
            v.push_back({{at.x + d.x * cs - d.y * sn, at.y + d.x * sn + d.y * cs}, c, uv[k]});
        }
        idx.insert(idx.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
    }
    if (!v.empty()) backend.DrawTriangles(sp->texture().get(), v, idx);
}

}  // namespace engine
