/*
 * Plain functions over the AI component and its static THIS; without a live instance the getter
 * answers false and the setter does nothing.
 */
#include "match3/targets/AI.h"
#include "platform/engine/GameObject.h"

namespace gftest {

using Glintfield::Scripts::System::AI;

void AddHintComponent() { engine::GameObject::Create("AI")->AddComponent<AI>(); }
bool HintAllowed() { return AI::THIS.get() && AI::THIS->allowShowTip; }
void SetHintAllowed(bool allow) {
    if (AI* ai = AI::THIS.get()) ai->allowShowTip = allow;
}
float HintSearchDelay() { return AI::kSearchDelay; }

}  // namespace gftest
