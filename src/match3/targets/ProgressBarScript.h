#pragma once
// The score bar: fills towards the third star's score and places the first two star markers at
// their scores' share of its width.
#include <array>

#include "platform/engine/Component.h"
#include "platform/engine/Handle.h"

namespace engine {
class UIImage;
}

namespace Glintfield::Scripts::TargetScripts {

class ProgressBarScript : public engine::Component {
public:
    engine::Handle<engine::UIImage> image;
    std::array<engine::Handle<engine::GameObject>, 3> starMarkers;
    float width = 300;  // the bar's length in its own units

    // Share of the bar filled for a score (0..1).
    static float Fill(int score, int star3);
    // Position of a marker along the bar for a star score.
    float MarkerX(int starScore, int star3) const;

    void Start() override;
    void Update() override;

private:
    void Place();
};

}  // namespace Glintfield::Scripts::TargetScripts
