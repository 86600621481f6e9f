#pragma once
// The colour of a piece and the picture set it shows: entry `color` of the set for the current
// level number, or of the first set when none matches.
#include <string>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Handle.h"

namespace engine {
class SpriteRenderer;
}

namespace Glintfield::Scripts::Items {

struct SpritePerLevel {
    int level = 0;
    std::vector<std::string> Sprites;
};

class IColorableComponent : public engine::Component {
public:
    int color = 0;
    std::vector<SpritePerLevel> Sprites;
    std::string randomEditorSprite;
    engine::Handle<engine::SpriteRenderer> directSpriteRenderer;
    bool RandomColorOnAwake = false;

    void SetColor(int c);
    // Draws a colour by the board's colour rule and shows it.
    void RandomizeColor();
    // The picture set in use for the current level.
    const std::vector<std::string>& CurrentSet() const;
    // How many colours the picture set can show.
    int ColorCount() const { return static_cast<int>(CurrentSet().size()); }
};

}  // namespace Glintfield::Scripts::Items
