#pragma once
// The picture pages of the menus' info button: one page shown at a time, paged forward and back,
// stopping at both ends. The page shown is kept between openings.
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Handle.h"

namespace Glintfield::Scripts::GUI {

class Tutorial : public engine::Component {
public:
    std::vector<engine::Handle<engine::GameObject>> tutorials;

    void OnEnable() override { SetTutorial(); }

    void Next();
    void Back();
    // Hides every page and shows page `i`.
    void SetTutorial();
    int Page() const { return i; }

private:
    void Go(int step);
    int i = 0;
};

}  // namespace Glintfield::Scripts::GUI
