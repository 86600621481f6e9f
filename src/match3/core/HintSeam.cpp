#include "match3/core/HintSeam.h"

#include "match3/targets/AI.h"

namespace Glintfield::Scripts::Core {

void StartHintSearch() {
    if (System::AI* ai = System::AI::THIS.get()) ai->CheckPossibleCombines();
}

void AllowHintDisplay(bool allow) {
    if (System::AI* ai = System::AI::THIS.get()) ai->allowShowTip = allow;
}

}  // namespace Glintfield::Scripts::Core
