/*
 * Subscribes to the animator's state entries while enabled and compares the name on each entry, so
 * a changed stateName takes effect without subscribing again; an object without an animator stays
 * silent.
 */
#include "match3/sound/ButtonClickSound.h"

#include "match3/sound/SoundBase.h"
#include "platform/anim/Animator.h"
#include "platform/engine/GameObject.h"

namespace Glintfield::Scripts::Core {

void ButtonClickSound::OnEnable() {
    engine::Animator* animator = GetComponent<engine::Animator>();
    if (!animator) return;
    entered_ = animator->onStateEnter.Subscribe([this](const std::string& state) {
        if (state != stateName) return;
        if (SoundBase* sb = SoundBase::Instance.get()) sb->PlayOneShot(sb->click);
    });
}

void ButtonClickSound::OnDisable() { entered_ = {}; }

}  // namespace Glintfield::Scripts::Core
