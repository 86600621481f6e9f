#pragma once
// Counting of the level's targets on the live boards: which objects a counter's pictures identify,
// the flying copies that lower a count, spreading jelly, bottom collection, and the hooks that tie
// the board, the pieces and the counters together.
#include <vector>

#include "match3/level/TargetCounter.h"
#include "platform/engine/Math.h"

namespace engine {
class GameObject;
}
namespace Glintfield::Scripts::Blocks {
class Square;
class FieldBoard;
class Turn;
}
namespace Glintfield::Scripts::Core {
class LevelManager;
}

namespace Glintfield::Scripts::TargetScripts {

class TargetSystem {
public:
    // Ties the board's reports and the counters' win test to the level controller.
    static void Install(Core::LevelManager& lm);
    // Counts what the board of `turn` destroys and lands towards the level's targets.
    static void Watch(Blocks::Turn& turn);

    // A reported object: pieces are compared with their pictures (children included), squares and
    // layers with their own picture only.
    static void OnCheckTarget(TargetCounter& counter, engine::GameObject& object, bool withChildren);
    static void CheckTarget(TargetCounter& counter, const std::vector<Blocks::Square*>& squares, bool afterDestroy);
    static void CheckBottom(TargetCounter& counter);

    // Objects still on the boards that the counter's pictures identify (current board only when
    // `subLevel`), and squares not yet covered for spreading kinds.
    static int GetSquareTargetCount(const TargetCounter& counter, bool subLevel);
    static int GetSquareSpreadCount(const TargetCounter& counter, bool subLevel);
    static bool Identifies(const TargetCounter& counter, const engine::GameObject& object, bool withChildren);
    // The square is part of the level's first target counted on the squares (a marmalade's
    // fourth choice): it shows that target's block or sugar, or still lacks its jelly.
    static bool IsOnFirstSquareTarget(const Blocks::Square& square);

    // Where a counter's copies fly: its on-screen counter, else above the board.
    static engine::Vector3 FlightEnd(const TargetCounter& counter);

    // The counters of the level being played.
    static std::vector<TargetCounter*> Counters();

private:
    static void AfterReport(TargetCounter& counter);
    static void OnCountChanged(TargetCounter& counter);
};

}  // namespace Glintfield::Scripts::TargetScripts
