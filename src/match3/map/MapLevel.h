#pragma once
// One level point of the map: its number, stars and lock, where the character stands, and the
// touch feedback (grow under the pointer, shrink while pressed). A released tap selects the level.
#include <functional>
#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/Handle.h"
#include "platform/engine/Math.h"
#include "platform/engine/PointerHandlers.h"

namespace Glintfield::Scripts::MapScripts {

enum class StarsType { Separated = 0, Solid = 1 };

class MapLevel : public engine::Component,
                 public engine::IPointerEnterHandler,
                 public engine::IPointerDownHandler,
                 public engine::IPointerExitHandler,
                 public engine::IPointerClickHandler {
public:
    int Number = 0;
    bool IsLocked = false;
    int StarsCount = 0;
    engine::Handle<engine::GameObject> Lock;
    engine::Handle<engine::GameObject> PathPivot;
    std::string SceneName;
    engine::Handle<engine::GameObject> StarsHoster, Star1, Star2, Star3;
    engine::Handle<engine::GameObject> SolidStarsHoster, SolidStars0, SolidStars1, SolidStars2, SolidStars3;
    // Builds the highlight effect under a parent (the point) at its position.
    std::function<engine::GameObject*(engine::Transform& parent)> idleEffect;
    float OverScale = 1.05f;
    float ClickScale = 0.95f;

    void Awake() override;
    void OnDisable() override;

    void UpdateState(int starsCount, bool isLocked);
    void UpdateStars(int starsCount);
    void UpdateStarsType(StarsType starsType);
    void SetEffect();
    void Scale(float scaleValue);
    void ResetScale();

    void OnPointerEnter(const engine::PointerEventData& e) override;
    void OnPointerDown(const engine::PointerEventData& e) override;
    void OnPointerExit(const engine::PointerEventData& e) override;
    void OnPointerClick(const engine::PointerEventData& e) override;

    engine::Vector3 PivotPosition() const;

private:
    engine::Vector3 _originalScale{1, 1, 1};
    bool _isScaled = false;
};

}  // namespace Glintfield::Scripts::MapScripts
