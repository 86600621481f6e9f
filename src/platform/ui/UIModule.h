#pragma once
// The interface's frame work: lays out and draws every canvas in the render module's overlay
// pass, and routes the primary pointer. Routing asks the interface first (the topmost graphic
// that catches the pointer, in drawing order), then the world (the topmost collider under the
// pointer through the main camera), and delivers enter, exit, down, up, click and drag calls to
// the hit object or its nearest parent that takes them. A click is a press and a release over
// the same object. Add it after the InputModule, so it reads the frame's pointer.
#include <functional>
#include <optional>
#include <vector>

#include "platform/engine/EngineModule.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Handle.h"
#include "platform/engine/Math.h"
#include "platform/engine/PointerHandlers.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"

namespace engine {

class Graphic;
class RenderBackend;
class RenderModule;

class UIModule : public EngineModule {
public:
    // The object hit in the world at a world point (null for none).
    using WorldPicker = std::function<GameObject*(Vector2 worldPoint)>;
    // Overlay order of the interface in the render module.
    static constexpr int kOverlayOrder = 100;

    UIModule();
    ~UIModule() override;
    UIModule(const UIModule&) = delete;
    UIModule& operator=(const UIModule&) = delete;

    static UIModule* Current();

    // Replaces the world query (by default the topmost 2D collider under the point).
    void SetWorldPicker(WorldPicker picker) { picker_ = std::move(picker); }
    static GameObject* DefaultWorldPick(Vector2 worldPoint);

    // Screen pixels the pointer must travel while pressed before a drag starts.
    float dragThreshold = 10.0f;

    // The pointer was over an interface graphic that catches it, at this frame's routing.
    bool IsPointerOverGameObject() const { return pointerOverInterface_; }

    // Topmost interface graphic catching the pointer at a screen point (layout brought up to date).
    Graphic* RaycastInterface(Vector2 screenPoint);
    // The world object the picker finds under a screen point (null without a main camera).
    GameObject* RaycastWorld(Vector2 screenPoint) const;

    // Routes one frame of pointer state. OnInput feeds it from Input; tools may call it directly.
    // releaseFirst: with both down and up, the release came before the press.
    void ProcessPointer(Vector2 position, bool down, bool up, bool releaseFirst = false);

    // Lays out and draws every canvas (the overlay pass does this each frame).
    void Draw(RenderBackend& backend);
    // Registers the overlay pass (done by itself once a render module is found).
    void AttachTo(RenderModule& render);

    GameObject* hoveredObject() const { return hover_.empty() ? nullptr : hover_.front().get(); }
    GameObject* pressedObject() const { return press_.pressed.get(); }
    bool dragging() const { return press_.dragging; }

    void OnInput() override;
    void OnDraw() override;
    void OnSceneUnloading() override;

private:
    struct Item {
        Graphic* graphic;
        CanvasSpace space;
        float alpha;
        bool blocksRaycasts;
        std::optional<Rect> clip;
    };
    struct Press {
        bool active = false;
        Handle<GameObject> pressed;  // receives up
        Handle<GameObject> click;    // click handler under the press
        Handle<GameObject> drag;
        bool dragging = false;
        bool eligibleForClick = false;
        Vector2 pressPosition;
    };

    void AttachToEngineRenderer();
    void Collect(int screenWidth, int screenHeight);
    void Traverse(Transform& t, const Canvas& canvas, const CanvasSpace& space, CanvasGroup::State state,
                  std::optional<Rect> clip);
    Graphic* Raycast(Vector2 screenPoint) const;
    void UpdateHover(GameObject* hit, const PointerEventData& e);
    // The world object under the pointer is the one hovered last pass.
    bool SameWorldHit(Vector2 position) const;
    void BeginPress(GameObject* hit, const PointerEventData& e);
    void MovePress(const PointerEventData& e);
    void EndPress(GameObject* hit, const PointerEventData& e);

    std::vector<Item> items_;
    std::vector<Canvas*> canvases_;     // reused by each pass
    std::vector<Transform*> children_;  // the pass's stack of children still to visit
    WorldPicker picker_;
    bool pointerOverInterface_ = false;
    std::vector<Handle<GameObject>> hover_;  // hit object first, then its parents
    Press press_;
    Vector2 lastPosition_;
    bool havePosition_ = false;
    // The scene and screen the last pass saw, to skip frames where nothing changed.
    bool passRan_ = false;
    uint64_t seenStamp_ = 0;
    uint64_t seenInterfaceStamp_ = 0;
    int seenWidth_ = 0, seenHeight_ = 0;
    RenderModule* attached_ = nullptr;
    int passId_ = 0;
};

// The usual entry point for game code: EventSystem::current()->IsPointerOverGameObject().
class EventSystem {
public:
    static UIModule* current() { return UIModule::Current(); }
    static bool IsPointerOverGameObject() {
        const UIModule* m = UIModule::Current();
        return m && m->IsPointerOverGameObject();
    }
};

}  // namespace engine
