#pragma once
// Connects the idle hint search to the level being played: it reads the live board, and shows a
// found hint by making the piece to move (and its partners) pulse.
#include <memory>

#include "platform/engine/Component.h"

namespace Glintfield::Scripts::Core {

class LevelHintHost : public engine::Component {
public:
    // Creates the hint component and its host on one object of the running scene.
    static void Create();

    void Awake() override;

    class Host;

private:
    std::shared_ptr<Host> host_;
};

// What the host needs of the pieces, kept in its own file: the pieces' headers and the hint
// search's headers name two different match records.
namespace LevelPieces {
bool AnyMoving();
// Makes the piece on (col, row) pulse; false when the square has none.
bool Pulse(int col, int row);
}  // namespace LevelPieces

}  // namespace Glintfield::Scripts::Core
