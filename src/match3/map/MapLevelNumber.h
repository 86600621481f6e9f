#pragma once
// A map point's number. It moves itself under "WorldCanvas" (so numbers draw above every point
// and path) and hides its text while its point is locked.
#include "platform/engine/Component.h"
#include "platform/engine/Handle.h"

namespace engine {
class TextMesh;
}

namespace Glintfield::Scripts::MapScripts {

class MapLevel;

class MapLevelNumber : public engine::Component {
public:
    engine::Handle<engine::GameObject> canvasMap;
    engine::Handle<MapLevel> mapLevel;
    engine::Handle<engine::GameObject> pin;

    void OnEnable() override;
    void Update() override;

private:
    engine::TextMesh* Label() const;
};

}  // namespace Glintfield::Scripts::MapScripts
