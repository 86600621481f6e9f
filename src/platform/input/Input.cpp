/*
 * Turns queued pointer and key events into per-frame state that the static Input queries read.
 * Push only stores events; OnInput clears the last frame's edges, then replays the queues in order
 * of arrival. Queries go to the current module and answer false, zero or empty when there is none.
 */
#include "platform/engine/Debug.h"
#include "platform/input/Input.h"

#include <algorithm>

namespace engine {
namespace {
// The newest module takes over. When it is destroyed this becomes null; an older module is not put
// back.
InputModule* current = nullptr;
bool Has(const std::vector<std::string>& v, std::string_view k) { return std::find(v.begin(), v.end(), k) != v.end(); }
}  // namespace

InputModule::InputModule() { current = this; }
InputModule::~InputModule() {
    // An older module may go after a newer one has taken over, and must not clear it.
    if (current == this) current = nullptr;
}
InputModule* InputModule::Current() { return current; }

void InputModule::Push(const PointerEvent& e) { queuedPointer_.push_back(e); }
void InputModule::Push(const KeyEvent& e) { queuedKeys_.push_back(e); }

void InputModule::OnInput() {
    buttonDown_ = buttonUp_ = false;
    downThisFrame_.clear();
    upThisFrame_.clear();
    // Fingers that ended last frame are gone; the rest start the frame stationary.
    std::erase_if(fingers_, [](const Finger& f) { return f.phase == TouchPhase::Ended || f.phase == TouchPhase::Canceled; });
    for (Finger& f : fingers_) {
        // GetTouch measures its delta from here, so several moves in one frame add up: from 10 to
        // 14 to 19 reports 9.
        f.previous = f.position;
        f.phase = TouchPhase::Stationary;
    }
    std::vector<PointerEvent> pointer;
    // Swapping empties the queue, so each event is applied once.
    pointer.swap(queuedPointer_);
    for (const PointerEvent& e : pointer) {
        auto it = std::find_if(fingers_.begin(), fingers_.end(), [&](const Finger& f) { return f.id == e.fingerId; });
        switch (e.action) {
            case PointerAction::Down:
                if (it == fingers_.end()) {
                    fingers_.push_back(Finger{e.fingerId, e.position, e.position, TouchPhase::Began});
                } else {
                    // A finger already listed reuses its entry, which keeps ids unique.
                    it->position = e.position;
                    it->phase = TouchPhase::Began;
                }
                // Finger 0 doubles as mouse button 0.
                if (e.fingerId == 0) {
                    buttonDown_ = true;
                    buttonHeld_ = true;
                }
                break;
            case PointerAction::Move:
                // A move without a listed finger adds no touch, but finger 0 still updates
                // pointer_ below.
                if (it != fingers_.end()) {
                    it->position = e.position;
                    // Began outlasts moves in the same frame, so the start of a touch isn't
                    // hidden.
                    if (it->phase != TouchPhase::Began) it->phase = TouchPhase::Moved;
                }
                break;
            case PointerAction::Up:
                if (it != fingers_.end()) {
                    it->position = e.position;
                    // The entry stays listed until the next OnInput, so the end can be read for
                    // one frame.
                    it->phase = TouchPhase::Ended;
                }
                if (e.fingerId == 0) {
                    buttonUp_ = true;
                    buttonHeld_ = false;
                }
                break;
        }
        if (e.fingerId == 0) pointer_ = e.position;
    }
    std::vector<KeyEvent> keys;
    keys.swap(queuedKeys_);
    for (const KeyEvent& k : keys) {
        if (k.down) {
            // Repeated downs of a held key are ignored, so GetKeyDown reports only the first.
            if (!Has(held_, k.key)) {
                held_.push_back(k.key);
                downThisFrame_.push_back(k.key);
            }
        } else {
            std::erase(held_, k.key);
            upThisFrame_.push_back(k.key);
        }
    }
}

bool Input::GetMouseButtonDown(int button) { return button == 0 && current && current->buttonDown_; }
// A press and release within one frame leaves buttonHeld_ false; testing buttonDown_ too still
// reports the button as held for that frame.
bool Input::GetMouseButton(int button) { return button == 0 && current && (current->buttonHeld_ || current->buttonDown_); }
bool Input::GetMouseButtonUp(int button) { return button == 0 && current && current->buttonUp_; }
Vector3 Input::mousePosition() { return current ? Vector3(current->pointer_) : Vector3{}; }
int Input::touchCount() { return current ? static_cast<int>(current->fingers_.size()) : 0; }

// The index is a place in the list, not a finger id, and shifts when earlier fingers are removed.
Touch Input::GetTouch(int index) {
    if (!current || index < 0 || index >= touchCount()) {
        Debug::LogError("Input.GetTouch: index out of range");
        return {};
    }
    const auto& f = current->fingers_[static_cast<size_t>(index)];
    return Touch{f.id, f.position, f.position - f.previous, f.phase};
}

bool Input::GetKeyDown(std::string_view key) { return current && Has(current->downThisFrame_, key); }
bool Input::GetKey(std::string_view key) { return current && Has(current->held_, key); }
bool Input::GetKeyUp(std::string_view key) { return current && Has(current->upThisFrame_, key); }
bool Input::anyKeyDown() { return current && (!current->downThisFrame_.empty() || current->buttonDown_); }
bool Input::pointerOverInterface() { return current && current->pointerOverInterface_; }

}  // namespace engine
