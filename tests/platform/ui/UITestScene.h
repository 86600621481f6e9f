/*
 * Each gesture helper queues one pointer event and runs one frame, so a test can check the
 * interface's response as soon as the call returns. The scene sets the screen size, which is
 * shared by the whole process, and resets it when destroyed. PointerLog goes on an object in such
 * a scene and keeps the handler calls in the order they arrive.
 */
#pragma once
// A headless engine with input and the interface module, and helpers to tap and drag.
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/PointerHandlers.h"
#include "platform/input/Input.h"
#include "platform/render/Camera.h"
#include "platform/render/Screen.h"
#include "platform/ui/UIModule.h"

namespace uitest {

using namespace engine;

class UIScene {
public:
    // The size is set before the modules are added, so anything they read from Screen while being
    // added is already the test's size.
    explicit UIScene(int width = 720, int height = 1280) : engine_(EngineConfig{}) {
        Screen::SetSize(width, height);
        input = &engine_.AddModule<InputModule>();
        ui = &engine_.AddModule<UIModule>();
    }
    // Puts back the default size, not the one that was set before this scene, since Screen
    // outlives the engine.
    ~UIScene() { Screen::SetSize(720, 1280); }

    Engine& engine() { return engine_; }
    void Frame(int n = 1) { engine_.RunFrames(n); }

    void Down(Vector2 p) { input->Push(PointerEvent{PointerAction::Down, p, 0}); Frame(); }
    void Move(Vector2 p) { input->Push(PointerEvent{PointerAction::Move, p, 0}); Frame(); }
    void Up(Vector2 p) { input->Push(PointerEvent{PointerAction::Up, p, 0}); Frame(); }
    void Tap(Vector2 p) { Down(p); Up(p); }
    // Press at `from`, move in steps to `to`, release there.
    void Drag(Vector2 from, Vector2 to, int steps = 8) {
        // A drag runs steps + 2 frames. With 8 steps the first move is 1/8 of the way and the last
        // lands on `to`, so the release adds no movement. The cast keeps the division from
        // truncating to 0.
        Down(from);
        for (int i = 1; i <= steps; ++i) Move(Vector2::Lerp(from, to, static_cast<float>(i) / steps));
        Up(to);
    }

    // A camera at the origin showing 10 units of height (128 pixels a unit at 720 x 1280).
    Camera* AddCamera() {
        GameObject* o = GameObject::Create("Main Camera");
        o->set_tag("MainCamera");
        auto* cam = o->AddComponent<Camera>();
        cam->orthographicSize = 5;
        return cam;
    }

    // Borrowed from engine_, which owns the modules; not valid once the scene is gone.
    InputModule* input = nullptr;
    UIModule* ui = nullptr;

private:
    Engine engine_;
};

// Records every pointer call it gets, by name.
class PointerLog : public Component,
                   public IPointerDownHandler,
                   public IPointerUpHandler,
                   public IPointerClickHandler,
                   public IPointerEnterHandler,
                   public IPointerExitHandler {
public:
    std::vector<std::string> calls;
    void OnPointerDown(const PointerEventData&) override { calls.push_back("down"); }
    void OnPointerUp(const PointerEventData&) override { calls.push_back("up"); }
    void OnPointerClick(const PointerEventData&) override { calls.push_back("click"); }
    void OnPointerEnter(const PointerEventData&) override { calls.push_back("enter"); }
    void OnPointerExit(const PointerEventData&) override { calls.push_back("exit"); }
    int Count(const std::string& what) const {
        int n = 0;
        for (const auto& c : calls) n += c == what ? 1 : 0;
        return n;
    }
};

}  // namespace uitest
