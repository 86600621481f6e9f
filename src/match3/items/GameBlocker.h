#pragma once
// While one of these exists, every fall of its board holds where it is. On a piece it holds that
// piece's board; elsewhere `Hold` names the board. It ends when its object is disabled or removed.
#include "platform/engine/Component.h"
#include "platform/engine/Handle.h"

namespace Glintfield::Scripts::Blocks {
class FieldBoard;
}

namespace Glintfield::Scripts::Items {

class GameBlocker : public engine::Component {
public:
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    // Holds the falls of `board` (instead of the board of the piece it is on).
    GameBlocker& Hold(Blocks::FieldBoard& board);

private:
    void Unregister();
    engine::Handle<Blocks::FieldBoard> board_;
};

}  // namespace Glintfield::Scripts::Items
