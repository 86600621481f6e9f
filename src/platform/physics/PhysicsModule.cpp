/*
 * Owns the physics world and forwards the frame loop's callbacks to it. The constructor publishes
 * that world through PhysicsWorld's active pointer, which the physics components look up, and the
 * destructor withdraws it again.
 */
#include "platform/physics/PhysicsModule.h"

#include "platform/engine/Debug.h"
#include "platform/physics/Physics2D.h"
#include "platform/physics/detail/PhysicsWorld.h"

namespace engine {

PhysicsModule::PhysicsModule() {
    if (detail::PhysicsWorld::Active()) Debug::LogWarning("PhysicsModule: a second module replaces the running one");
    Physics2D::ResetSettings();
    world_ = std::make_unique<detail::PhysicsWorld>();
    detail::PhysicsWorld::SetActive(world_.get());
    world_->AdoptExisting();
}

PhysicsModule::~PhysicsModule() {
    // Clears the active pointer only while it still names this world, because a second module may
    // have put its own world there since.
    if (detail::PhysicsWorld::Active() == world_.get()) detail::PhysicsWorld::SetActive(nullptr);
    world_.reset();
}

void PhysicsModule::OnPhysicsStep(float fixedDelta) { world_->Step(fixedDelta); }

void PhysicsModule::OnSceneUnloading() { world_->SetQuiet(true); }
void PhysicsModule::OnSceneLoaded(const std::string&) { world_->SetQuiet(false); }
void PhysicsModule::OnQuit() { world_->SetQuiet(true); }

void PhysicsModule::Step(float dt) { world_->Step(dt); }

std::size_t PhysicsModule::bodyCount() const { return world_->bodyCount(); }
std::size_t PhysicsModule::colliderCount() const { return world_->colliderCount(); }
std::size_t PhysicsModule::touchingPairCount() const { return world_->activePairCount(); }

}  // namespace engine
