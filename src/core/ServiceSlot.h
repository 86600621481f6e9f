#pragma once
// A replaceable service with a do-nothing default, so the economy can call into subsystems that
// are plugged in later (analytics, offer wall, sounds, menus, level flow, offers) without knowing them.
// The service set belongs to the running game (`engine::Services`): a new game starts on the default.
#include <memory>

#include "platform/engine/Services.h"

namespace Glintfield::Scripts::Core {

template <class Interface, class Default = Interface>
class ServiceSlot {
public:
    static Interface& Get() {
        if (!current()) current() = std::make_shared<Default>();
        return *current();
    }
    // nullptr puts the default back.
    static void Set(std::shared_ptr<Interface> service) { current() = std::move(service); }
    static void Reset() { current().reset(); }
    // The service set, or null while the default stands in.
    static Interface* Peek() { return current().get(); }

private:
    static std::shared_ptr<Interface>& current() {
        static engine::GameValue<std::shared_ptr<Interface>> instance;
        return instance.value();
    }
};

}  // namespace Glintfield::Scripts::Core
