/*
 * Decides once whether this slot's pin is already installed and, if so, borrows the picture from a
 * PinPicker in the scene. The answer comes from the played puzzle entry of PuzzleManager, or from
 * its forceInstalled switch.
 */
#include "puzzle_pins/GamePinID.h"

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/render/SpriteRenderer.h"
#include "puzzle_pins/PinPicker.h"
#include "puzzle_pins/PuzzleManager.h"
#include "puzzle_pins/PuzzleLevels.h"

namespace Glintfield::Scripts::Puzzle {

void GamePinID::Start() { EnsureStarted(); }

void GamePinID::EnsureStarted() {
    if (started_) return;
    // Set before the work, so Start does nothing if another caller came first.
    started_ = true;
    allPins.clear();
    for (PinPicker* p : engine::Engine::Current().FindObjectsOfType<PinPicker>()) allPins.emplace_back(p->gameObject());
    const PuzzleManager* pm = PuzzleManager::Instance.get();
    const PuzzleLevels* entry = pm ? pm->PlayedEntry() : nullptr;
    bool placed = PuzzleManager::forceInstalled;
    if (entry) {
        // The pin must be collected, placed and carry this slot's id.
        for (const PinInfos& p : entry->PinInfo) placed = placed || (p.isPinCollected && p.isPlaced && p._pinId == pinId);
    }
    if (!placed) return;
    isPinPlaced = true;
    // The picture of the pin object with this id, else the first one's.
    const engine::SpriteRenderer* picture = nullptr;
    for (const auto& h : allPins) {
        const engine::GameObject* go = h.get();
        const PinPicker* p = go ? go->GetComponent<PinPicker>() : nullptr;
        if (!p || !p->picture) continue;
        // The first picture found is only a fallback; a matching id replaces it and ends the
        // search.
        if (!picture || p->dragPinId == pinId) picture = p->picture.get();
        if (p->dragPinId == pinId) break;
    }
    ShowPin(picture ? picture->sprite : engine::SpriteRef());
}

void GamePinID::ShowPin(const engine::SpriteRef& picture) {
    if (engine::SpriteRenderer* r = look.get()) {
        // Without a picture the current sprite stays, but the tint still turns white.
        if (picture) r->sprite = picture;
        r->color = engine::Color::white();
    }
}

}  // namespace Glintfield::Scripts::Puzzle
