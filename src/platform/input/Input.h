#pragma once
// The primary pointer (mouse or one finger), touches and keys, as the game reads them each frame.
// Screen positions are pixels with y up (0 at the bottom). Devices and scripts feed the same queue
// (InputModule), so scripted play goes through exactly the path a player's input takes.
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/EngineModule.h"
#include "platform/engine/Math.h"

namespace engine {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
    int fingerId = 0;
    Vector2 position;
    Vector2 deltaPosition;
    TouchPhase phase = TouchPhase::Began;
};

enum class PointerAction { Down, Move, Up };

struct PointerEvent {
    PointerAction action = PointerAction::Down;
    Vector2 position;  // screen pixels, y up
    int fingerId = 0;
};

struct KeyEvent {
    std::string key;  // "Escape", "Space", "A", "F1", ...
    bool down = true;
};

class Input {
public:
    static bool GetMouseButtonDown(int button = 0);
    static bool GetMouseButton(int button = 0);
    static bool GetMouseButtonUp(int button = 0);
    static Vector3 mousePosition();
    static int touchCount();
    static Touch GetTouch(int index);
    static bool GetKeyDown(std::string_view key);
    static bool GetKey(std::string_view key);
    static bool GetKeyUp(std::string_view key);
    static bool anyKeyDown();
    // Set by the interface layer when the pointer is over an interface element this frame.
    static bool pointerOverInterface();
};

class InputModule : public EngineModule {
public:
    InputModule();
    ~InputModule() override;

    // Queued now, applied at the start of the next frame.
    void Push(const PointerEvent& e);
    void Push(const KeyEvent& e);
    void OnInput() override;
    void SetPointerOverInterface(bool over) { pointerOverInterface_ = over; }

    static InputModule* Current();

private:
    friend class Input;
    struct Finger {
        int id;
        Vector2 position;
        Vector2 previous;
        TouchPhase phase;
    };
    std::vector<PointerEvent> queuedPointer_;
    std::vector<KeyEvent> queuedKeys_;
    std::vector<Finger> fingers_;
    std::vector<std::string> held_, downThisFrame_, upThisFrame_;
    bool buttonHeld_ = false, buttonDown_ = false, buttonUp_ = false;
    Vector2 pointer_;
    bool pointerOverInterface_ = false;
};

}  // namespace engine
