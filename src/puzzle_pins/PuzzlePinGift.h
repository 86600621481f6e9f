#pragma once
// The found-pin popup of a three-star match-3 win: it awards one puzzle pin not yet collected,
// from the entry at the collection frontier ("HeroPuzzle_CurrentLevel_"), moving the frontier on
// past entries that miss nothing any more.
#include "platform/engine/Component.h"
#include "platform/engine/Handle.h"

namespace engine {
class Text;
}

namespace Glintfield::Scripts::Puzzle {

class HeroPuzzleLevelChecker;

class PuzzlePinGift : public engine::Component {
public:
    struct Award {
        int entryIndex = -1;  // catalogue position of the entry, -1 when nothing was awarded
        int pinId = -1;
        explicit operator bool() const { return entryIndex >= 0; }
    };

    // The popup's line naming the pin found.
    engine::Handle<engine::Text> line;

    // Awards a pin and stores the catalogue; nothing when every pin is collected.
    static Award AwardPin(HeroPuzzleLevelChecker& checker);
    // The win screen asks before it shows the popup: true when a pin was found (the line says which).
    bool Open();
    const Award& last() const { return last_; }

private:
    Award last_;
};

}  // namespace Glintfield::Scripts::Puzzle
