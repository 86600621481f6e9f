#pragma once
// The end-of-level bonus sequence of a won level: the moves left fly off as sparks that turn
// pieces into striped ones, every bonus piece left goes off, the result is stored and the win
// banner shows, then the level enters Win. The level controller runs it on entering
// PreWinAnimations; its routines and delayed calls are the controller's, so they end with the level.
#include <cstddef>
#include <vector>

#include "match3/items/ItemsTypes.h"
#include "platform/engine/Handle.h"
#include "platform/engine/Math.h"
#include "platform/engine/Routine.h"

namespace engine {
class GameObject;
}
namespace Glintfield::Scripts::Items {
class Item;
}

namespace Glintfield::Scripts::Core {

class LevelManager;

class LevelEndSequence {
public:
    explicit LevelEndSequence(LevelManager& lm) : lm_(lm) {}
    LevelEndSequence(const LevelEndSequence&) = delete;
    LevelEndSequence& operator=(const LevelEndSequence&) = delete;

    engine::Routine Run();

private:
    engine::Vector3 SparkStart() const;
    void LaunchSpark(Items::Item& target);
    void SparkArrived(engine::Handle<Items::Item> target);
    bool SparksAlive() const;
    std::vector<Items::Item*> DetonationCandidates() const;
    void Detonate(Items::Item& piece);
    void NoteRefusal();

    LevelManager& lm_;
    // Routine state kept here rather than in routine locals.
    std::vector<engine::Handle<engine::GameObject>> sparks_;
    std::vector<engine::Handle<Items::Item>> picked_, refused_;
    std::size_t sparkIndex_ = 0;
    int sparkSerial_ = 0;
    engine::Handle<Items::Item> detonating_;
    Items::ItemsTypes detonatingKind_ = Items::ItemsTypes::NONE;
};

}  // namespace Glintfield::Scripts::Core
