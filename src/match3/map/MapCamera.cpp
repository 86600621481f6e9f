#include "match3/map/MapCamera.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"
#include "platform/input/Input.h"
#include "platform/render/Camera.h"
#include "platform/ui/UIModule.h"

namespace Glintfield::Scripts::MapScripts {

using engine::Input;
using engine::Vector2;

void MapCamera::Update() {
    engine::Camera* cam = Camera.get();
    if (!cam) return;
    if (Input::touchCount() == 1) {
        const engine::Touch touch = Input::GetTouch(0);
        switch (touch.phase) {
            case engine::TouchPhase::Began:
                touched_ = true;
                deltaV_ = {0, 0};
                dragged_ = 0;
                // A press on a panel (the top bar, a popup) is not a drag of the map.
                if (engine::EventSystem::IsPointerOverGameObject()) touched_ = false;
                _prevPosition = firstV = touch.position;
                break;
            case engine::TouchPhase::Moved:
                if (touched_) {
                    MoveCamera(_prevPosition, touch.position);
                    deltaV_ = _prevPosition - touch.position;
                    dragged_ += std::hypot(deltaV_.x, deltaV_.y);
                    _prevPosition = touch.position;
                }
                break;
            case engine::TouchPhase::Ended:
            case engine::TouchPhase::Canceled:
                touched_ = false;
                // The release's tap (if any) was routed before this update; the next touch starts afresh.
                dragged_ = 0;
                break;
            default: break;
        }
    } else if (!touched_) {
        // Glide on after a release, slowing down.
        const float dt = engine::Time::deltaTime();
        deltaV_ = deltaV_ - deltaV_ * std::min(1.0f, dt * 10.0f);
        if (std::abs(deltaV_.x) + std::abs(deltaV_.y) < 0.01f) deltaV_ = {0, 0};
        // The map keeps the speed of the last drag step (screen pixels turned into world units) and
        // slows down, so a flick carries it about six steps further.
        const float unitsPerPixel = 2.0f * cam->orthographicSize / static_cast<float>(std::max(1, cam->pixelHeight()));
        const engine::Vector3 p = cam->transform()->position();
        cam->transform()->SetPosition({p.x + deltaV_.x * unitsPerPixel, p.y + deltaV_.y * unitsPerPixel, p.z});
    }
    const engine::Vector3 p = cam->transform()->position();
    SetPosition({p.x, p.y});
}

void MapCamera::SetPosition(Vector2 position) {
    engine::Camera* cam = Camera.get();
    if (!cam) return;
    const Vector2 clamped = ApplyBounds(position);
    const engine::Vector3 p = cam->transform()->position();
    cam->transform()->SetPosition({clamped.x, clamped.y, p.z});
}

void MapCamera::MoveCamera(Vector2 prev, Vector2 cur) {
    engine::Camera* cam = Camera.get();
    if (!cam) return;
    const engine::Vector3 a = cam->ScreenToWorldPoint({prev.x, prev.y, 0});
    const engine::Vector3 b = cam->ScreenToWorldPoint({cur.x, cur.y, 0});
    const engine::Vector3 p = cam->transform()->position();
    SetPosition({p.x + (a.x - b.x), p.y + (a.y - b.y)});
}

Vector2 MapCamera::ApplyBounds(Vector2 position) const {
    const engine::Camera* cam = Camera.get();
    if (!cam) return position;
    const float h = cam->orthographicSize;
    const float w = h * cam->aspect();
    const float minX = Bounds.x + w, maxX = Bounds.x + Bounds.width - w;
    const float minY = Bounds.y + h, maxY = Bounds.y + Bounds.height - h;
    // A map narrower than the view stays centred rather than jumping between its edges.
    const float x = minX > maxX ? Bounds.x + Bounds.width / 2 : std::min(std::max(position.x, minX), maxX);
    const float y = minY > maxY ? Bounds.y + Bounds.height / 2 : std::min(std::max(position.y, minY), maxY);
    return {x, y};
}

}  // namespace Glintfield::Scripts::MapScripts
