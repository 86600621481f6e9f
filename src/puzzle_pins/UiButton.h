#pragma once
// An arrow of the placement bar: a press moves the pins the way its name says ("Left", "Right").
#include "platform/engine/Component.h"
#include "platform/engine/Handle.h"
#include "platform/engine/PointerHandlers.h"

namespace Glintfield::Scripts::Puzzle {

class PuzzleManager;

class UiButton : public engine::Component, public engine::IPointerDownHandler {
public:
    engine::Handle<PuzzleManager> manager;

    void Update() override;
    void OnPointerDown(const engine::PointerEventData& e) override;
};

}  // namespace Glintfield::Scripts::Puzzle
