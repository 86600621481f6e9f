/*
 * Sets or animates the alpha of an object's renderers. Fade::To reuses the object's Fader or adds
 * one; Begin records each renderer's starting alpha, and Update moves them to the target.
 */
#include "platform/render/Fade.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "platform/render/Renderer.h"

namespace engine {

void Fade::SetAlpha(GameObject& object, float alpha, bool includeChildren) {
    const auto renderers = includeChildren ? object.GetComponentsInChildren<Renderer>(true) : object.GetComponents<Renderer>();
    for (Renderer* r : renderers) r->SetAlpha(alpha);
}

float Fade::GetAlpha(const GameObject& object) {
    const auto renderers = object.GetComponentsInChildren<Renderer>(true);
    return renderers.empty() ? 1.0f : renderers.front()->GetAlpha();
}

void Fade::To(GameObject& object, float alpha, float seconds, std::function<void()> done) {
    Fader* f = object.GetComponent<Fader>();
    if (!f) f = object.AddComponent<Fader>();
    f->Begin(alpha, seconds, std::move(done));
}

void Fader::Begin(float alpha, float seconds, std::function<void()> done) {
    // Replacing a running fade drops its callback uncalled.
    targets_.clear();
    if (GameObject* g = gameObject()) {
        for (Renderer* r : g->GetComponentsInChildren<Renderer>(true)) targets_.push_back({Handle<Renderer>(r), r->GetAlpha()});
    }
    to_ = alpha;
    seconds_ = seconds;
    elapsed_ = 0;
    running_ = true;
    done_ = std::move(done);
    // With no duration the fade ends here, so done runs before Begin returns.
    if (seconds_ <= 0) Update();
}

void Fader::Update() {
    if (!running_) return;
    elapsed_ += Time::deltaTime();
    const float t = seconds_ > 0 ? std::min(1.0f, elapsed_ / seconds_) : 1.0f;
    for (const Target& tg : targets_) {
        // Each renderer moves from its own start: halfway to 0, alphas 1 and 0.4 become 0.5 and
        // 0.2. Destroyed ones are skipped.
        if (Renderer* r = tg.renderer.get()) r->SetAlpha(tg.from + (to_ - tg.from) * t);
    }
    if (t >= 1.0f) {
        running_ = false;
        // State is cleared before the call, so done may start a new fade on this Fader.
        if (auto done = std::move(done_)) {
            done_ = nullptr;
            done();
        }
    }
}

}  // namespace engine
