#pragma once
// The persistent-service pattern: the first instance registers itself in the game's services and
// survives scene switches; a later copy (placed in another scene) deletes its own object.
//
//   void Awake() override { if (!SingleInstance<SoundManager>::Claim(this, Instance)) return; ... }
#include "platform/engine/Component.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Services.h"

namespace engine {

template <class T>
class SingleInstance {
public:
    // `slot` is the class's `Service<T>` accessor (Instance, THIS, ...). Returns false when `self` is a
    // duplicate, in which case its object is already queued for destruction.
    template <class Slot>
    static bool Claim(T* self, Slot& slot) {
        if (T* existing = slot.get(); existing && existing != self) {
            Destroy(self->gameObject());
            return false;
        }
        slot = Handle<T>(self);
        DontDestroyOnLoad(*self->gameObject());
        return true;
    }
};

}  // namespace engine
