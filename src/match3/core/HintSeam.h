#pragma once
// The level's idle hint as the turn cycle drives it, kept apart from the board's match record.
namespace Glintfield::Scripts::Core {

// Restarts the idle hint search of the running level, when it has one.
void StartHintSearch();
// Allows or forbids the hint display.
void AllowHintDisplay(bool allow);

}  // namespace Glintfield::Scripts::Core
