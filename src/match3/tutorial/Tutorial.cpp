/*
 * Switches between pages by deactivating the current object and activating the one at the new
 * index. Opening goes through SetTutorial, which resets every page whatever state the scene left
 * it in; paging touches only the two pages involved.
 */
#include "match3/tutorial/Tutorial.h"

#include <algorithm>

#include "platform/engine/GameObject.h"

namespace Glintfield::Scripts::GUI {

void Tutorial::SetTutorial() {
    if (tutorials.empty()) return;
    // The index outlives each opening, so it is brought into range before it is used.
    i = std::clamp(i, 0, static_cast<int>(tutorials.size()) - 1);
    for (const auto& page : tutorials)
        if (engine::GameObject* go = page.get()) go->SetActive(false);
    if (engine::GameObject* go = tutorials[static_cast<std::size_t>(i)].get()) go->SetActive(true);
}

void Tutorial::Go(int step) {
    if (tutorials.empty()) return;
    if (engine::GameObject* go = tutorials[static_cast<std::size_t>(i)].get()) go->SetActive(false);
    // With three pages, Next on index 2 gives 3, clamped back to 2: the same page is hidden and
    // shown again.
    i = std::clamp(i + step, 0, static_cast<int>(tutorials.size()) - 1);
    if (engine::GameObject* go = tutorials[static_cast<std::size_t>(i)].get()) go->SetActive(true);
}

void Tutorial::Next() { Go(1); }
void Tutorial::Back() { Go(-1); }

}  // namespace Glintfield::Scripts::GUI
